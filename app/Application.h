#pragma once

#include <wx/app.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/DesktopExitNotices.h"
#include "model/TaskListManager.h"
#include "remote/RemoteHost.h"
#include "session/AwayPause.h"
#include "session/SteadyClock.h"
#include "toolkit/Messages.h"
#include "toolkit/ModalDialogRegistry.h"
#include "toolkit/ToolkitMessageBox.h"
#include "ui/FrameActions.h"
#include "util/DataLocations.h"
#include "util/SystemTimeZone.h"
#include "util/SystemWallClock.h"
#include "ui/ReminderTexts.h"
#include "ui/WndReminder.h"

class wxSingleInstanceChecker;

namespace quillmark {

class AwayNotice;
class DesktopNotifications;
class AwayPause;
class Database;
class DesktopAwaySignals;
class DesktopIdleMonitor;
class TimeZoneSignals;
class InstanceLock;
class ListStore;
class OrderlyExit;
class ProgramWindows;
class ReminderNotices;
class ReminderQuestions;
class ReminderWatch;
class TaskList;
class RemoteControl;
class RemoteService;
class SessionController;
class Settings;
class SoundPlayer;
class UpdateCheck;
class TimerTicker;
class TimerFdAlarm;

// The program: creates the stores, the session engine and the windows,
// wires them together, and shuts them down in order. It is the one place
// that knows the concrete classes; everything else is handed what it needs.
// Each part is made once what it needs exists, in the order of the members
// below, and ends before what it was handed.
class Application : public wxApp, private RemoteHost, private FrameActions {
public:
    Application();
    ~Application() override;

    // The list launched once the windows are up (the command line's
    // --launch with no copy running); empty for none.
    void SetStartupLaunch(const std::string& listName) { startupLaunch_ = listName; }
    // Starts with no window shown (--hidden, as at login): the tray icon
    // brings the main window, or the frame waits minimised where there is
    // no tray. A copy already running is then left as it is, unasked.
    void SetStartHidden(bool hidden) { startHidden_ = hidden; }

    bool OnInit() override;
    // The main loop's status, or 1 when the exit could not store everything.
    int OnRun() override;
    int OnExit() override;

    // The orderly exit (see OrderlyExit): also what the end of the desktop
    // session runs.
    void Exit() override;

    static const char* GetProductTitle() { return "Quillmark"; }

private:
    // Start-up steps; false ends the program.
    bool CheckSingleInstance();
    bool OpenStores();
    // The windows, the session engine they show, the update check and the
    // exit that ends them all; no window is made yet.
    void CreateProgramParts();
    void CreateWindows();
    // Owns the remote interface's bus name once the windows exist.
    void StartRemoteService();
    void RunStartupLaunch();
    void ShowUpgradeDialog();
    // The next reminder, on the frame's line and the bus.
    void ShowNextReminder();
    // A reminder's question answered from its notification or window.
    void AnswerReminder(const std::shared_ptr<TaskList>& list, WndReminder::Answer answer);
    void LaunchFromReminder(const std::shared_ptr<TaskList>& list);
    // Tells the questions when a session starts or ends.
    void WatchSessionForReminders();
    // An "Application Error" box, also before any window is up.
    void ShowError(const std::string& message, const std::string& detail = std::string());

    // RemoteHost
    bool IsModalDialogOpen() const override { return modalDialogs_.HasModalDialog(); }
    bool IsClosing() const override;
    void SelectList(int index) override;
    void ShowMainWindow() override;
    void Quit() override;
    void HoldErrors() override;
    std::vector<ErrorReport> ReleaseErrors() override;

    // FrameActions
    void StartQuickTimer(const std::shared_ptr<Activity>& activity) override;
    void ExitProgram() override;
    void ShowBackup() override;
    void ShowAbout() override;
    void ShowStatistics() override;
    void ShowSounds() override;
    void ShowSessionViewer(bool show) override;
    bool StartsAtLogin() const override;
    void SetStartAtLogin(bool start) override;
    std::string AwayUnavailableReason() const override;
    std::string IdleUnavailableReason() const override;
    void WatchIdle(int minutes) override;
    void SetEndWarning(int seconds) override;

    // The desktop's signals of the user going away, from the first view on.
    void StartAwaySignals();
    // The notice and the idle monitor over the away signals' session bus,
    // made again whenever that connection changes.
    void UseSessionBusForAway();
    // `sinceMilliseconds`: how long ago the cause began.
    void OnAway(AwayCause cause, bool away, std::int64_t sinceMilliseconds = 0);
    // The system's time zone changed: local times are worked out anew.
    void TimeZoneChanged();
    // Coming back to a session paused while away.
    void TellBack(std::int64_t awayMilliseconds);

    // Held for the whole run: one copy per per-user folder.
    // The time of day every stored time and date is read from.
    SystemWallClock wallClock_;
    std::unique_ptr<InstanceLock> instanceLock_;
    // Only where the per-user folder takes no lock file.
    std::unique_ptr<wxSingleInstanceChecker> instance_;
    std::optional<DataLocations> locations_;
    ModalDialogRegistry modalDialogs_;
    ToolkitMessageBox messageBox_;
    Messages messages_{messageBox_, modalDialogs_};
    DesktopExitNotices exitNotices_;
    TaskListManager taskListManager_;
    SteadyClock clock_;
    std::string startupLaunch_;
    bool startHidden_ = false;
    // OpenStores
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Database> database_;
    std::unique_ptr<ListStore> listStore_;
    std::unique_ptr<SoundPlayer> soundPlayer_;
    std::unique_ptr<TimerTicker> ticker_;
    // Repeats a completion sound while the session waits for the user.
    std::unique_ptr<TimerTicker> alertTicker_;
    // CreateProgramParts. Every desktop notification goes through
    // `notifications_`, which outlives all that sends them. The windows stay
    // until the toolkit has destroyed the frame, whose handlers reach them;
    // the rest ends with the main loop.
    std::unique_ptr<DesktopNotifications> notifications_;
    std::unique_ptr<ProgramWindows> windows_;
    std::unique_ptr<SessionController> sessions_;
    // Asks the web server for a newer release, off the GUI thread.
    std::unique_ptr<UpdateCheck> updateCheck_;
    std::unique_ptr<OrderlyExit> exit_;
    // The lists' next reminder and the one alarm it waits with.
    SystemTimeZone timeZone_;
    ClockForm clockForm_ = ClockForm::TwentyFourHour;
    std::unique_ptr<TimerFdAlarm> reminderAlarm_;
    std::unique_ptr<ReminderWatch> reminders_;
    // What is asked at a reminder, the alarm its snoozes wait with, and the
    // one a list that starts by itself waits for its notice's end with.
    std::unique_ptr<TimerFdAlarm> snoozeAlarm_;
    std::unique_ptr<TimerFdAlarm> startAlarm_;
    std::unique_ptr<ReminderNotices> reminderNotices_;
    std::unique_ptr<ReminderQuestions> questions_;
    bool sessionWasRunning_ = false;
    // Where the questions keep what outlives a restart; written only once it
    // was read back at the start, so nothing earlier writes over it.
    std::string reminderMemoryPath_;
    bool reminderMemoryRead_ = false;
    // StartRemoteService, once the frame is on screen.
    std::unique_ptr<RemoteControl> remoteControl_;
    std::unique_ptr<RemoteService> remoteService_;
    // The pause while the user is away, the desktop's signals of it and the
    // notice on coming back.
    std::unique_ptr<AwayPause> away_;
    std::unique_ptr<DesktopAwaySignals> awaySignals_;
    std::unique_ptr<DesktopIdleMonitor> idleMonitor_;
    std::unique_ptr<TimeZoneSignals> timeZoneSignals_;
    std::unique_ptr<AwayNotice> awayNotice_;
};

}  // namespace quillmark
