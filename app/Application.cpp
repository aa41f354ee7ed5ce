#include "app/Application.h"

#include <glib-unix.h>
#include <wx/evtloop.h>
#include <wx/fontdlg.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/snglinst.h>
#include <wx/timer.h>

#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>

#include "util/DetailedError.h"
#include "util/FileUtility.h"
#include "util/InstanceLock.h"
#include "store/ListStore.h"
#include "app/RemoteClient.h"
#include "app/RemoteControl.h"
#include "app/RemoteService.h"
#include "app/SessionController.h"
#include "display/Desktop.h"
#include "display/TimerTicker.h"
#include "display/WndDisplay.h"
#include "maintenance/UpdateCheck.h"
#include "maintenance/WndAbout.h"
#include "maintenance/WndBackup.h"
#include "maintenance/WndUpgrade.h"
#include "session/CanberraSoundBackend.h"
#include "session/SoundPlayer.h"
#include "store/Database.h"
#include "store/Settings.h"
#include "ui/EditorContext.h"
#include "ui/SystemTray.h"
#include "ui/WndFrame.h"
#include "ui/WndMainList.h"
#include "ui/WndSessionViewer.h"
#include "ui/WndStatistics.h"

namespace quillmark {

namespace {

const char kErrorCaption[] = "Application Error";
// How often the exit looks whether the dialogs' loops have returned.
constexpr int kUnwindPollMilliseconds = 20;
// The remote interface's introspection, built in from
// app/org.quillmark.Quillmark1.xml.
const char kRemoteInterfaceXml[] =
#include "RemoteInterfaceXml.inc"
    ;
const char kInstanceLockName[] = "quillmark-76BC23F8-B2D3-4460-8901-6FAA0B9E0A62.lock";

// Where the toolkit's single-instance marker lives when the per-user folder
// takes no lock file: the session's runtime folder, else (empty) the home
// folder.
std::string InstanceLockFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime != nullptr && runtime[0] == '/' ? runtime : "";
}

// Runs on the main loop (GLib turns the signal into a source), never inside
// the signal handler itself.
gboolean OnTerminationSignal(gpointer app) {
    static_cast<Application*>(app)->CallAfter([app] { static_cast<Application*>(app)->Exit(); });
    return G_SOURCE_CONTINUE;
}

}  // namespace

Application::Application() = default;

Application::~Application() = default;

bool Application::OnInit() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // Before anything is written to the per-user folder: a second copy
    // changes nothing of the first one's files.
    if (!CheckSingleInstance()) {
        return false;
    }
    locations_ = DataLocations::FromEnvironment();
    if (const std::string missing = locations_->FindMissingDataFile(); !missing.empty()) {
        ShowStartupError(
            std::string(GetProductTitle()) +
                " is unable to locate the required data files to continue.  Please "
                "ensure the application is installed correctly with the associated "
                "/data/ directory.",
            FileFailureDetail(JoinPath(locations_->GetDataDir(), missing), "No such file"));
        return false;
    }
    if (!wxApp::OnInit()) {
        return false;
    }
    wxInitAllImageHandlers();
    // No window takes update-UI events (menus and tools are set where the
    // state changes), so none is sent to every window after every event.
    wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);
    if (!OpenStores()) {
        return false;
    }
    // Before the first window shows: a signal from then on ends the program
    // the orderly way (it is handled once the main loop runs).
    WatchSignals();
    CreateWindows();
    modalDialogs_.AddChangeHandler([this] {
        if (!modalDialogs_.HasModalDialog() && held_.Any()) {
            CallAfter([this] { ShowHeldWindows(); });
        }
    });
    Bind(wxEVT_END_SESSION, [this](wxCloseEvent&) { Exit(); });
    // Once the frame is on screen: the bus costs the start-up nothing.
    CallAfter([this] { StartRemoteService(); });
    updateCheck_ =
        std::make_unique<UpdateCheck>(UpdateSource::Built(), [this] { ShowUpgradeDialog(); });
    updateCheck_->RunStartupUpdateCheck(settings_->GetCheckUpdates());
    return true;
}

bool Application::CheckSingleInstance() {
    std::string folder;
    FindUserDataFolder(folder);
    instanceLock_ = std::make_unique<InstanceLock>(folder);
    bool anotherRunning = instanceLock_->GetResult() == InstanceLock::Result::HeldElsewhere;
    if (instanceLock_->GetResult() == InstanceLock::Result::Unavailable) {
        // A folder where no lock file can be made: at least the copies of
        // this desktop session see each other.
        instance_ = std::make_unique<wxSingleInstanceChecker>();
        anotherRunning =
            instance_->Create(kInstanceLockName, wxString::FromUTF8(InstanceLockFolder())) &&
            instance_->IsAnotherRunning();
    }
    if (anotherRunning) {
        ShowStartupError(std::string(GetProductTitle()) +
                         " is already running.  Only one instance may be run at a time.");
        // The copy that runs comes forward instead.
        std::string ignored;
        RemoteClient().Call("ShowMainWindow", "", ignored);
        return false;
    }
    return true;
}

bool Application::OpenStores() {
    const std::string& folder = locations_->GetUserDataDir();
    try {
        int width = 0;
        int height = 0;
        Desktop::GetScreenSize(width, height);
        settings_ = std::make_unique<Settings>(JoinPath(folder, "Settings.xml"), width, height,
                                               Desktop::GetDefaultFontFace());
        database_ = std::make_unique<Database>(JoinPath(folder, "Content.sdb"));
    } catch (const std::exception& error) {
        ShowStartupError(error.what(), DetailOf(error));
        return false;
    }
    listStore_ =
        std::make_unique<ListStore>(*database_, JoinPath(folder, "Content.sdb"), taskListManager_,
                                    [this](const std::string& message) {
                                        ShowErrorDetail(message, listStore_->GetLastErrorDetail());
                                    });
    // The rest of the activities once the frame is on screen (CreateWindows).
    listStore_->LoadFirst(settings_->GetListLastSelected());
    try {
        soundPlayer_ =
            std::make_unique<SoundPlayer>(locations_->GetDataDir(), CanberraSoundBackend::Create());
    } catch (const std::exception&) {
        ShowStartupError("Unable to initialize sound player.");
        return false;
    }
    ticker_ = std::make_unique<TimerTicker>();
    sessions_ =
        std::make_unique<SessionController>(clock_, *ticker_, *soundPlayer_, *settings_, *database_,
                                            static_cast<SessionWindows&>(*this));
    return true;
}

void Application::CreateWindows() {
    Settings& settings = *settings_;
    const EditorContext context{
        settings,   taskListManager_, *listStore_, sessions_->GetSessionManager(),
        *sessions_, messages_,        nullptr};
    long style = wxDEFAULT_FRAME_STYLE | wxBORDER_SUNKEN;
    if (settings.GetMainWindowMaximized()) {
        style |= wxMAXIMIZE;
    }
    frame_ = new WndFrame(
        GetProductTitle(), wxPoint(settings.GetMainWindowPosX(), settings.GetMainWindowPosY()),
        wxSize(settings.GetMainWindowSizeX(), settings.GetMainWindowSizeY()), style, context,
        {[this](const std::shared_ptr<Activity>& activity) {
             sessions_->StartQuickTimer(activity);
         },
         [this] { Exit(); }, [this] { ShowBackupDialog(); }, [this] { ShowAboutDialog(); },
         [this] { ShowStatistics(); }, [this](bool show) { ShowSessionViewer(show); }});
    messages_.SetDefaultParent(frame_);
    SetTopWindow(frame_);
    WatchCountdownWindow(*frame_);
    frame_->Show();
    sessions_->SetWindowsCreated(true);
    // First of all that follows: until the rest is read, only the list shown
    // is whole. The start-up is over then: what it read and built only once
    // goes back.
    CallAfter([this] {
        listStore_->LoadRest();
        database_->ReleaseMemory();
        malloc_trim(0);
    });
    // The display and the session viewer are made at their first use: many
    // starts never show them, and they hold fonts and pages of their own.
}

void Application::CreateSessionWindows() {
    if (frame_ == nullptr || display_ != nullptr || exiting_) {
        return;
    }
    Settings& settings = *settings_;
    display_ = new WndDisplay(
        frame_, "Display Window",
        wxPoint(settings.GetDisplayWindowPosX(), settings.GetDisplayWindowPosY()),
        wxSize(settings.GetDisplayWindowSizeX(), settings.GetDisplayWindowSizeY()),
        sessions_->GetSessionManager(), *sessions_, settings, clock_, locations_->GetDataDir(),
        // The display's only failures are saves of the settings.
        [this](const std::string& message) {
            ShowErrorDetail(message, settings_->GetLastErrorDetail());
        });
    display_->SetThemeFont(settings.GetDisplayFont());
    WatchCountdownWindow(*display_);
    // Made at a session's launch, the display has missed the first status.
    const SessionManager& session = sessions_->GetSessionManager();
    if (session.IsActive()) {
        display_->UpdateStatus(session.GetCurrentActivityName(), session.GetCurrentStatusText(),
                               session.CanMarkCompleted());
    }

    sessionViewer_ = new WndSessionViewer(
        frame_, wxPoint(settings.GetSessionWindowPosX(), settings.GetSessionWindowPosY()),
        wxSize(settings.GetSessionWindowSizeX(), settings.GetSessionWindowSizeY()),
        WndSessionViewer::StyleFor(settings.GetSessionWindowMaximized()), settings, *database_,
        messages_, *sessions_, *frame_);
    ReleaseDatabaseMemoryWhenHidden(*sessionViewer_);

    frame_->SetSessionWindows(sessionViewer_, display_);
    frame_->UpdateTools();
}

void Application::WatchSignals() {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        g_unix_signal_add(signal, &OnTerminationSignal, this);
    }
}

void Application::StartRemoteService() {
    if (exiting_ || !sessions_) {
        return;
    }
    remoteControl_ =
        std::make_unique<RemoteControl>(sessions_->GetSessionManager(), *sessions_,
                                        taskListManager_, static_cast<RemoteHost&>(*this));
    remoteService_ = std::make_unique<RemoteService>(*remoteControl_, kRemoteInterfaceXml);
    if (!startupLaunch_.empty()) {
        CallAfter([this] { RunStartupLaunch(); });
    }
}

void Application::RunStartupLaunch() {
    const auto result = remoteControl_->Launch(startupLaunch_);
    if (!result.Succeeded()) {
        // The command line that started the program is still attached.
        std::fprintf(stderr, "%s\n", result.message.c_str());
        ShowError(result.message);
    }
}

void Application::SelectList(int index) {
    if (frame_ != nullptr) {
        frame_->GetListPanel()->RefreshList(index, -1);
    }
}

void Application::Quit() {
    // The caller hears its answer before the program ends.
    CallAfter([this] { Exit(); });
}

void Application::Exit() {
    if (exiting_) {
        return;
    }
    exiting_ = true;
    updateCheck_.reset();  // cancels a request still waiting
    if (sessions_) {
        sessions_->StopForExit();
        sessions_->RetryUnsavedSessions();
    }
    if (frame_ != nullptr) {
        frame_->FlushGeometry();
    }
    if (sessionViewer_ != nullptr) {
        sessionViewer_->FlushGeometry();
    }
    if (statistics_ != nullptr) {
        statistics_->FlushGeometry();
    }
    if (settings_) {
        SaveSettings();
    }
    if (listStore_) {
        listStore_->Save();
    }
    if (sessions_) {
        sessions_->SetWindowsCreated(false);
    }
    if (frame_ != nullptr) {
        frame_->Hide();
        frame_->UpdateTools();
    }
    ShowDisplay(false, "");
    if (sessionViewer_ != nullptr) {
        sessionViewer_->Hide();
    }
    if (statistics_ != nullptr) {
        statistics_->Hide();
    }
    // The windows go only once every dialog's nested loop has returned: a
    // dialog on a caller's stack must not be deleted with its parent frame
    // while that caller still runs.
    modalDialogs_.CloseAll();
    FinishExit();
}

void Application::FinishExit() {
    const wxEventLoopBase* active = wxEventLoopBase::GetActive();
    if (modalDialogs_.HasModalDialog() || (active != nullptr && active != GetMainLoop())) {
        if (!unwindTimer_) {
            unwindTimer_ = std::make_unique<wxTimer>();
            unwindTimer_->Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
                modalDialogs_.CloseAll();  // ends what an unregistered dialog held back
                FinishExit();
            });
        }
        unwindTimer_->StartOnce(kUnwindPollMilliseconds);
        return;
    }
    if (frame_ != nullptr) {
        frame_->Destroy();  // with the display and the viewer, its children
        frame_ = nullptr;
        display_ = nullptr;
        sessionViewer_ = nullptr;
        statistics_ = nullptr;
    }
    ExitMainLoop();
}

int Application::OnExit() {
    unwindTimer_.reset();
    remoteService_.reset();
    remoteControl_.reset();
    sessions_.reset();
    ticker_.reset();
    soundPlayer_.reset();
    return wxApp::OnExit();
}

void Application::ShowBackupDialog() {
    WndBackup backup(frame_, JoinPath(locations_->GetUserDataDir(), "Content.sdb"), messages_);
    modalDialogs_.ShowModal(backup);
}

void Application::ShowAboutDialog() {
    WndAbout about(frame_, locations_->GetDataDir());
    modalDialogs_.ShowModal(about);
}

void Application::ShowStatistics() {
    if (frame_ == nullptr || exiting_) {
        return;
    }
    if (statistics_ == nullptr) {
        statistics_ = new WndStatistics(frame_, *database_, taskListManager_, nullptr,
                                        settings_.get(), &messages_);
        ReleaseDatabaseMemoryWhenHidden(*statistics_);
    }
    statistics_->Show();
    if (statistics_->IsIconized()) {
        statistics_->Restore();
    }
    statistics_->Raise();
}

void Application::ShowUpgradeDialog() {
    if (frame_ == nullptr || exiting_) {
        return;
    }
    WndUpgrade upgrade(frame_, UpdateSource::Built());
    modalDialogs_.ShowModal(upgrade);
}

void Application::ShowStartupError(const std::string& message, const std::string& detail) {
    // Registered like every other box, though no window is up yet.
    messages_.ShowError(kErrorCaption, message, detail);
}

void Application::SaveSettings() {
    if (!settings_->Save()) {
        ShowErrorDetail("Unable to save application settings.", settings_->GetLastErrorDetail());
    }
}

void Application::ShowDisplay(bool show, const std::string& title) {
    if (show) {
        CreateSessionWindows();
    }
    if (display_ == nullptr) {
        return;
    }
    if (!title.empty()) {
        display_->SetTitle(wxString::FromUTF8(title));
    }
    held_.display = show && modalDialogs_.HasModalDialog();
    if (held_.display) {
        return;
    }
    display_->Show(show);
    if (show) {
        display_->SetAlwaysOnTop(settings_->GetDisplayAlwaysOnTop());
        display_->SetShowBorder(!settings_->GetDisplayHideBorder());
        if (display_->IsIconized()) {
            display_->Restore();
        }
        display_->SetFullscreen(settings_->GetDisplayFullscreen());
    }
}

void Application::ShowHeldWindows() {
    if (exiting_ || modalDialogs_.HasModalDialog()) {
        return;  // a dialog opened meanwhile holds them on
    }
    const HeldWindows held = held_;
    held_ = HeldWindows();
    if (held.display && sessions_->GetSessionManager().IsActive()) {
        ShowDisplay(true, "");
    }
    if (held.frameForward) {
        BringFrameForward();
    }
    if (held.viewer) {
        ShowSessionViewer(true);
    }
    UpdateTools();
}

void Application::WatchCountdownWindow(wxWindow& window) {
    window.Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        if (sessions_) {
            sessions_->GetSessionManager().SetCountdownShown(
                (frame_ != nullptr && frame_->IsShown()) || IsDisplayShown());
        }
    });
}

void Application::ReleaseDatabaseMemoryWhenHidden(wxWindow& window) {
    window.Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        if (!event.IsShown() && database_) {
            database_->ReleaseMemory();
        }
    });
}

bool Application::IsDisplayShown() const { return display_ != nullptr && display_->IsShown(); }

void Application::UpdateDisplayStatus(const std::string& name, const std::string& statusText,
                                      bool canMarkCompleted) {
    if (display_ != nullptr) {
        display_->UpdateStatus(name, statusText, canMarkCompleted);
    }
    if (frame_ != nullptr) {
        frame_->GetTray().OnSessionStatus();
    }
    if (remoteService_) {
        remoteService_->NotifyStatus();
    }
}

void Application::SetDisplayFont(const std::string& face) {
    if (display_ != nullptr) {
        display_->SetThemeFont(face);
        if (display_->IsShown()) {
            display_->Refresh();
        }
    }
}

void Application::BringFrameForward() {
    if (frame_ == nullptr) {
        return;
    }
    if (modalDialogs_.HasModalDialog()) {
        held_.frameForward = true;  // the dialog keeps the front and the focus
        return;
    }
    frame_->Show();
    if (frame_->IsIconized()) {
        frame_->Restore();
    }
    frame_->SetFocus();
    frame_->Raise();
}

void Application::UpdateTools() {
    if (frame_ != nullptr) {
        frame_->UpdateTools();
    }
    if (remoteService_) {
        remoteService_->NotifyStatus();
    }
}

void Application::RefreshListPanel() {
    if (frame_ != nullptr) {
        frame_->GetListPanel()->RefreshList(-1, -1);
    }
}

void Application::ShowSessionViewer(bool show) {
    held_.viewer = show && modalDialogs_.HasModalDialog();
    if (held_.viewer) {
        return;
    }
    if (show) {
        CreateSessionWindows();
    }
    if (sessionViewer_ == nullptr) {
        return;
    }
    sessionViewer_->Show(show);
    if (show && sessionViewer_->IsIconized()) {
        sessionViewer_->Restore();
    }
}

void Application::SetViewerSession(const std::string& sessionGuid, const std::string& listName,
                                   const std::vector<SessionResult>& results) {
    CreateSessionWindows();
    if (sessionViewer_ != nullptr) {
        sessionViewer_->SetSession(sessionGuid, listName, results);
    }
}

void Application::ShowNotification(const std::string& title, const std::string& body) {
    if (frame_ != nullptr) {
        frame_->ShowNotification(title, body);
    }
}

void Application::ShowError(const std::string& message) {
    messages_.ShowError(kErrorCaption, message);
}

void Application::ShowErrorDetail(const std::string& message, const std::string& detail) {
    messages_.ShowError(kErrorCaption, message, detail);
}

std::optional<std::string> Application::ChooseFontFace(const std::string& current,
                                                       bool overDisplay) {
    wxWindow* parent = overDisplay && display_ != nullptr ? static_cast<wxWindow*>(display_)
                                                          : static_cast<wxWindow*>(frame_);
    wxFontData data;
    data.SetInitialFont(wxFont(wxFontInfo().FaceName(wxString::FromUTF8(current))));
    wxFontDialog dialog(parent, data);
    if (modalDialogs_.ShowModal(dialog) != wxID_OK) {
        return std::nullopt;
    }
    return dialog.GetFontData().GetChosenFont().GetFaceName().utf8_string();
}

}  // namespace quillmark
