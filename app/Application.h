#pragma once

#include <wx/app.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "util/DataLocations.h"
#include "util/Messages.h"
#include "util/ModalDialogRegistry.h"
#include "app/RemoteHost.h"
#include "session/SessionWindows.h"
#include "util/ToolkitMessageBox.h"
#include "model/TaskListManager.h"
#include "session/SteadyClock.h"

class wxSingleInstanceChecker;
class wxTimer;

namespace quillmark {

class Database;
class InstanceLock;
class ListStore;
class RemoteControl;
class RemoteService;
class SessionController;
class Settings;
class SoundPlayer;
class UpdateCheck;
class TimerTicker;
class WndDisplay;
class WndFrame;
class WndSessionViewer;
class WndStatistics;

// The program: creates the stores, the session engine and the three
// long-lived windows, wires them together, and shuts them down in order. It
// is the one place that knows the concrete classes; everything else is handed
// what it needs. It shows and hides the windows for the session commands.
class Application : public wxApp, private SessionWindows, private RemoteHost {
public:
    Application();
    ~Application() override;

    // The list launched once the windows are up (the command line's
    // --launch with no copy running); empty for none.
    void SetStartupLaunch(const std::string& listName) { startupLaunch_ = listName; }

    bool OnInit() override;
    int OnExit() override;

    // Stops a running session (storing it), saves settings and lists, hides
    // the windows, ends every open dialog and message box as its Cancel does,
    // and, once their nested loops have returned, destroys the windows and
    // ends the main loop. Also what SIGTERM, SIGINT, SIGHUP and the end of
    // the desktop session run, from whichever loop is running then.
    void Exit() override;

    static const char* GetProductTitle() { return "Quillmark"; }

private:
    // Start-up steps; false ends the program.
    bool CheckSingleInstance();
    bool OpenStores();
    void CreateWindows();
    void CreateSessionWindows();
    void WatchSignals();
    // Owns the remote interface's bus name once the windows exist.
    void StartRemoteService();
    void RunStartupLaunch();
    // The end of Exit: destroys the windows and ends the main loop once the
    // main loop is the one running, else looks again shortly.
    void FinishExit();
    void ShowBackupDialog();
    void ShowAboutDialog();
    void ShowUpgradeDialog();
    void ShowStatistics();
    void ShowStartupError(const std::string& message, const std::string& detail = std::string());
    void SaveSettings();

    // SessionWindows
    void ShowDisplay(bool show, const std::string& title) override;
    bool IsDisplayShown() const override;
    void UpdateDisplayStatus(const std::string& name, const std::string& statusText,
                             bool canMarkCompleted) override;
    void SetDisplayFont(const std::string& face) override;
    void BringFrameForward() override;
    void UpdateTools() override;
    void RefreshListPanel() override;
    void ShowSessionViewer(bool show) override;
    void SetViewerSession(const std::string& sessionGuid, const std::string& listName,
                          const std::vector<SessionResult>& results) override;
    void ShowNotification(const std::string& title, const std::string& body) override;
    void ShowError(const std::string& message) override;
    void ShowErrorDetail(const std::string& message, const std::string& detail) override;
    std::optional<std::string> ChooseFontFace(const std::string& current,
                                              bool overDisplay) override;

    // RemoteHost
    bool IsModalDialogOpen() const override { return modalDialogs_.HasModalDialog(); }
    bool IsClosing() const override { return exiting_; }
    void SelectList(int index) override;
    void ShowMainWindow() override { BringFrameForward(); }
    void Quit() override;

    // What the session showed while a modal dialog was open: held back so
    // the dialog stays in front with the focus, and shown once it closes.
    struct HeldWindows {
        bool display = false;
        bool frameForward = false;
        bool viewer = false;
        bool Any() const { return display || frameForward || viewer; }
    };
    void ShowHeldWindows();
    // Tells the session whether the frame or the display is shown: with
    // both hidden it sleeps until its next activity change.
    void WatchCountdownWindow(wxWindow& window);
    // The history windows read far into the database; the pages they had
    // cached go back when they are hidden.
    void ReleaseDatabaseMemoryWhenHidden(wxWindow& window);

    HeldWindows held_;
    bool exiting_ = false;
    std::unique_ptr<wxTimer> unwindTimer_;
    // Held for the whole run: one copy per per-user folder.
    std::unique_ptr<InstanceLock> instanceLock_;
    // Only where the per-user folder takes no lock file.
    std::unique_ptr<wxSingleInstanceChecker> instance_;
    std::optional<DataLocations> locations_;
    ModalDialogRegistry modalDialogs_;
    ToolkitMessageBox messageBox_;
    Messages messages_{messageBox_, modalDialogs_};
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Database> database_;
    TaskListManager taskListManager_;
    std::unique_ptr<ListStore> listStore_;
    SteadyClock clock_;
    std::unique_ptr<TimerTicker> ticker_;
    std::unique_ptr<SoundPlayer> soundPlayer_;
    std::unique_ptr<SessionController> sessions_;
    // Asks the web server for a newer release, off the GUI thread.
    std::unique_ptr<UpdateCheck> updateCheck_;
    std::unique_ptr<RemoteControl> remoteControl_;
    std::unique_ptr<RemoteService> remoteService_;
    std::string startupLaunch_;
    WndFrame* frame_ = nullptr;
    WndDisplay* display_ = nullptr;
    WndSessionViewer* sessionViewer_ = nullptr;
    // Made when first asked for; a child of the frame, so it goes with it.
    WndStatistics* statistics_ = nullptr;
};

}  // namespace quillmark
