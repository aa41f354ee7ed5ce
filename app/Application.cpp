#include "app/Application.h"

#include <wx/image.h>
#include <wx/snglinst.h>
#include <wx/stdpaths.h>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>

#include "app/AwayNotice.h"
#include "app/DesktopNotifications.h"
#include "app/DesktopAwaySignals.h"
#include "app/DesktopIdleMonitor.h"
#include "app/OrderlyExit.h"
#include "app/ProgramWindows.h"
#include "app/RemoteClient.h"
#include "app/ReminderNotices.h"
#include "app/RemoteService.h"
#include "app/TimeZoneSignals.h"
#include "display/Desktop.h"
#include "display/TimerTicker.h"
#include "maintenance/UpdateCheck.h"
#include "maintenance/WndAbout.h"
#include "maintenance/WndBackup.h"
#include "maintenance/WndUpgrade.h"
#include "remote/RemoteControl.h"
#include "session/CanberraSoundBackend.h"
#include "session/ReminderMemory.h"
#include "session/ReminderQuestions.h"
#include "session/ReminderWatch.h"
#include "session/SessionController.h"
#include "session/SoundPlayer.h"
#include "store/Database.h"
#include "store/ListStore.h"
#include "store/Settings.h"
#include "toolkit/DesktopClock.h"
#include "toolkit/TimerFdAlarm.h"
#include "ui/EditorContext.h"
#include "ui/SystemTray.h"
#include "ui/WndFrame.h"
#include "ui/WndMainList.h"
#include "ui/WndSounds.h"
#include "util/AutostartEntry.h"
#include "util/DetailedError.h"
#include "util/FileUtility.h"
#include "util/InstanceLock.h"
#include "util/SaveFailures.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

constexpr const char* kErrorCaption = TrLater("Application Error");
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

}  // namespace

Application::Application() = default;

Application::~Application() = default;

bool Application::OnInit() {
    std::srand(static_cast<unsigned>(UnixSecondsOf(wallClock_.UnixMilliseconds())));
    // Before anything is written to the per-user folder: a second copy
    // changes nothing of the first one's files.
    if (!CheckSingleInstance()) {
        return false;
    }
    locations_ = DataLocations::FromEnvironment();
    if (const std::string missing = locations_->FindMissingDataFile(); !missing.empty()) {
        // TRANSLATORS: %s is the program's name, Quillmark.
        ShowError(FormatText(Tr("%s is unable to locate the required data files to continue.  "
                                "Please ensure the application is installed correctly with the "
                                "associated /data/ directory."),
                             GetProductTitle()),
                  FileFailureDetail(JoinPath(locations_->GetDataDir(), missing),
                                    // TRANSLATORS: the reason under "File: %s".
                                    Tr("No such file")));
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
    CreateProgramParts();
    // Before the first window shows: a signal from then on ends the program
    // the orderly way (it is handled once the main loop runs), and so, as
    // far as it can, does the loss of the display.
    exit_->WatchSignals();
    exit_->WatchDisplay();
    CreateWindows();
    Bind(wxEVT_END_SESSION, [this](wxCloseEvent&) { Exit(); });
    // Once the frame is on screen: the bus costs the start-up nothing.
    CallAfter([this] {
        StartRemoteService();
        StartAwaySignals();
        if (!exit_->IsUnderway()) {
            timeZoneSignals_ = std::make_unique<TimeZoneSignals>([this] { TimeZoneChanged(); });
        }
    });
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
    if (anotherRunning && startHidden_) {
        return false;  // a start at login finds the program running: nothing to do
    }
    if (anotherRunning) {
        // TRANSLATORS: %s is the program's name, Quillmark.
        ShowError(FormatText(Tr("%s is already running.  Only one instance may be run at a time."),
                             GetProductTitle()));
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
                                               Desktop::GetDefaultFontFace(), wallClock_);
        database_ = std::make_unique<Database>(JoinPath(folder, "Content.sdb"), wallClock_);
    } catch (const std::exception& error) {
        ShowError(Tr(error.what()), DetailOf(error));
        return false;
    }
    listStore_ =
        std::make_unique<ListStore>(*database_, JoinPath(folder, "Content.sdb"), taskListManager_,
                                    wallClock_, [this](const std::string& message) {
                                        ShowError(message, listStore_->GetLastErrorDetail());
                                    });
    database_->SetMadeAgainHandler([this] {
        if (listStore_) {
            listStore_->DatabaseMadeAgain();
        }
    });
    // The rest of the activities once the frame is on screen (CreateWindows).
    listStore_->LoadFirst(settings_->GetListLastSelected());
    try {
        soundPlayer_ =
            std::make_unique<SoundPlayer>(locations_->GetDataDir(),
                                          CanberraSoundBackend::Create(Desktop::GetSoundThemeName()));
    } catch (const std::exception&) {
        ShowError(Tr("Unable to initialize sound player."));
        return false;
    }
    ticker_ = std::make_unique<TimerTicker>();
    alertTicker_ = std::make_unique<TimerTicker>();
    return true;
}

void Application::CreateProgramParts() {
    notifications_ = std::make_unique<DesktopNotifications>();
    windows_ = std::make_unique<ProgramWindows>(
        *settings_, *database_, taskListManager_, modalDialogs_, messages_, clock_, wallClock_,
        [this] {
            // The remote interface comes once the frame is on screen.
            if (remoteService_) {
                remoteService_->NotifyStatus();
            }
            // Resumed, moved on or stopped otherwise: the notice has no more to say.
            if (awayNotice_ && away_ && !away_->IsPausedWhileAway()) {
                awayNotice_->Close();
            }
            if (awaySignals_ && sessions_) {
                awaySignals_->HoldSleep(sessions_->GetSessionManager().IsRunning());
            }
            // Out of the engine's step: a session started while away pauses.
            if (away_ && away_->IsAway()) {
                CallAfter([this] {
                    if (away_ && !exit_->IsUnderway()) {
                        away_->SessionChanged();
                    }
                });
            }
            WatchSessionForReminders();
        },
        *notifications_);
    modalDialogs_.AddChangeHandler([this] {
        if (!modalDialogs_.HasModalDialog() && windows_->HasHeldWindows()) {
            CallAfter([this] { windows_->ShowHeldWindows(); });
        }
    });
    sessions_ = std::make_unique<SessionController>(clock_, wallClock_, *ticker_, *alertTicker_,
                                                    *soundPlayer_, *settings_, *database_,
                                                    *windows_);
    sessions_->SetLists(&taskListManager_, listStore_.get());
    sessions_->SetAddMinute([this] { sessions_->AddMinute(); });
    away_ = std::make_unique<AwayPause>(
        sessions_->GetSessionManager(), *sessions_, *settings_, clock_, wallClock_,
        [this](std::int64_t awayMilliseconds) { TellBack(awayMilliseconds); });
    updateCheck_ =
        std::make_unique<UpdateCheck>(UpdateSource::Built(), [this] { ShowUpgradeDialog(); });
    exit_ = std::make_unique<OrderlyExit>(
        *this, modalDialogs_, messages_, exitNotices_,
        OrderlyExit::Parts{*updateCheck_, *sessions_, *windows_, *settings_, *listStore_});
    clockForm_ =
        DesktopUsesTwelveHourClock() ? ClockForm::TwelveHour : ClockForm::TwentyFourHour;
    windows_->SetTimeOfDay(timeZone_, clockForm_);
    reminderAlarm_ = std::make_unique<TimerFdAlarm>();
    reminders_ = std::make_unique<ReminderWatch>(taskListManager_, wallClock_, timeZone_,
                                                 *reminderAlarm_);
    reminders_->SetChangeHandler([this] { ShowNextReminder(); });
    snoozeAlarm_ = std::make_unique<TimerFdAlarm>();
    reminderNotices_ = std::make_unique<ReminderNotices>(
        *notifications_, timeZone_, clockForm_,
        [this](const std::shared_ptr<TaskList>& list, WndReminder::Answer answer) {
            AnswerReminder(list, answer);
        });
    questions_ = std::make_unique<ReminderQuestions>(wallClock_, timeZone_, *snoozeAlarm_,
                                                     *reminderNotices_);
    // Every list's reminders since the last look: a sleep through several
    // misses none.
    reminders_->SetDueHandler([this](const ListReminder&) { questions_->CatchUp(taskListManager_); });
    startAlarm_ = std::make_unique<TimerFdAlarm>();
    questions_->SetStarter(*startAlarm_, [this](const std::shared_ptr<TaskList>& list) {
        LaunchFromReminder(list);
    });
    reminderMemoryPath_ = JoinPath(locations_->GetUserDataDir(), "Reminders.state");
    questions_->SetChangeHandler([this] {
        if (reminderMemoryRead_) {
            WriteReminderMemory(reminderMemoryPath_, questions_->Memory());
        }
        ShowNextReminder();
    });
    // Every edit of the lists is saved at once: each save looks again.
    listStore_->SetSavedHandler([this] {
        if (reminders_) {
            reminders_->Refresh();
        }
        if (questions_) {
            questions_->ForgetRemoved(taskListManager_);
            if (reminderMemoryRead_) {
                // Running, the program saw all up to now: a rule added for
                // earlier today was not missed.
                questions_->Watched();
            }
        }
    });
}

void Application::ShowNextReminder() {
    if (WndFrame* frame = windows_ ? windows_->GetFrame() : nullptr; frame != nullptr) {
        const auto& next = reminders_->Next();
        const std::int64_t now = UnixSecondsOf(wallClock_.UnixMilliseconds());
        frame->GetListPanel()->SetNextReminderLine(
            RemindersLine(questions_ ? questions_->Missed() : std::vector<MissedReminder>{}, next,
                          now, timeZone_, clockForm_));
    }
    if (remoteService_) {
        remoteService_->NotifyStatus();
    }
}

void Application::AnswerReminder(const std::shared_ptr<TaskList>& list,
                                 WndReminder::Answer answer) {
    switch (answer) {
        case WndReminder::Answer::Start:
            questions_->Started(*list);
            LaunchFromReminder(list);
            break;
        case WndReminder::Answer::Cancel:
            questions_->Cancel(*list);
            break;
        case WndReminder::Answer::Snooze:
            questions_->Snooze(*list, 5);
            break;
        case WndReminder::Answer::Skip:
            questions_->Skip(*list);
            break;
    }
}

void Application::LaunchFromReminder(const std::shared_ptr<TaskList>& list) {
    // As the launcher's Launch Now does, with the list as stored.
    if (remoteControl_) {
        const auto result = remoteControl_->Launch(list->GetName());
        if (!result.Succeeded()) {
            ShowError(RemoteControl::ShownMessage(result.message, list->GetName()));
        }
    }
}

void Application::WatchSessionForReminders() {
    if (!questions_ || !sessions_) {
        return;
    }
    const SessionManager& session = sessions_->GetSessionManager();
    const bool running = session.IsRunning();
    if (running == sessionWasRunning_) {
        return;
    }
    sessionWasRunning_ = running;
    if (running) {
        std::shared_ptr<TaskList> list;
        for (int index = 0; index < taskListManager_.GetListCount() && !list; ++index) {
            if (taskListManager_.GetList(index)->GetName() == session.GetListName()) {
                list = taskListManager_.GetList(index);
            }
        }
        questions_->SessionStarted(list);
    } else {
        // Once the session's end has been shown.
        CallAfter([this] {
            if (questions_ && !exit_->IsUnderway()) {
                questions_->SessionEnded();
            }
        });
    }
}

void Application::CreateWindows() {
    const EditorContext context{*settings_,
                                taskListManager_,
                                *listStore_,
                                sessions_->GetSessionManager(),
                                *sessions_,
                                messages_,
                                nullptr,
                                clockForm_};
    WndFrame& frame = windows_->CreateFrame(GetProductTitle(), context,
                                            static_cast<FrameActions&>(*this), *sessions_);
    SetTopWindow(&frame);
    if (!startHidden_) {
        frame.Show();
    } else if (SystemTray& tray = frame.GetTray(); !tray.UsesIndicator() && !tray.IsIconShown()) {
        // No tray to come back from: waiting minimised, the frame is one
        // click away in the task bar.
        frame.Iconize(true);
        frame.Show();
    }
    sessions_->SetWindowsCreated(true);
    reminders_->Refresh();
    ShowNextReminder();
    // First of all that follows: until the rest is read, only the list shown
    // is whole. The start-up is over then: what it read and built only once
    // goes back.
    CallAfter([this] {
        listStore_->LoadRest();
        reminders_->Refresh();  // the lengths of the lists read now
        if (const auto memory = ReadReminderMemory(reminderMemoryPath_)) {
            questions_->Restore(*memory, taskListManager_);
        }
        reminderMemoryRead_ = true;
        questions_->AskMissed(taskListManager_);
        database_->ReleaseMemory();
        malloc_trim(0);
    });
}

void Application::StartRemoteService() {
    if (exit_->IsUnderway()) {
        return;
    }
    remoteControl_ =
        std::make_unique<RemoteControl>(sessions_->GetSessionManager(), *sessions_,
                                        taskListManager_, static_cast<RemoteHost&>(*this));
    remoteControl_->SetReminders(reminders_.get());
    remoteControl_->SetAway(away_.get());
    remoteControl_->SetQuestions(questions_.get());
    remoteControl_->SetWallClock(&wallClock_);
    remoteService_ = std::make_unique<RemoteService>(*remoteControl_, kRemoteInterfaceXml);
    if (!startupLaunch_.empty()) {
        CallAfter([this] { RunStartupLaunch(); });
    }
}

void Application::TimeZoneChanged() {
    // The C library reads /etc/localtime again only when told to.
    tzset();
    if (reminders_) {
        reminders_->Refresh();
    }
    ShowNextReminder();
}

void Application::StartAwaySignals() {
    if (exit_->IsUnderway()) {
        return;
    }
    awaySignals_ = std::make_unique<DesktopAwaySignals>(
        [this](AwayCause cause, bool away) { OnAway(cause, away); },
        [this] { UseSessionBusForAway(); });
    UseSessionBusForAway();
}

void Application::UseSessionBusForAway() {
    // The old connection's users go first; the new one's may tell at once.
    awayNotice_.reset();
    idleMonitor_.reset();
    GDBusConnection* bus = awaySignals_->SessionConnection();
    idleMonitor_ = std::make_unique<DesktopIdleMonitor>(
        bus,
        [this](std::int64_t idleMilliseconds) { OnAway(AwayCause::Idle, true, idleMilliseconds); },
        [this] { OnAway(AwayCause::Idle, false); });
    idleMonitor_->Watch(settings_->GetPauseWhenIdleMinutes());
    awayNotice_ = std::make_unique<AwayNotice>(
        *notifications_, [this](const std::string& action) {
            if (exit_->IsUnderway() || modalDialogs_.HasModalDialog()) {
                return;  // as the remote commands: nothing behind a dialog's back
            }
            if (action == "resume") {
                away_->Resume();
            } else if (action == "stop") {
                away_->Stop();
            }
        });
}

void Application::OnAway(AwayCause cause, bool away, std::int64_t sinceMilliseconds) {
    if (exit_->IsUnderway()) {
        return;
    }
    if (away) {
        away_->Away(cause, sinceMilliseconds);
    } else {
        away_->Back(cause);
    }
    if (remoteService_) {
        remoteService_->NotifyStatus();
    }
}

void Application::TellBack(std::int64_t awayMilliseconds) {
    const SessionManager& session = sessions_->GetSessionManager();
    // TRANSLATORS: the notification on coming back to a session paused while the screen was
    // locked, the computer asleep or the desk idle; %d is the minutes away.
    const std::string title = FormatText(Tr("Paused while you were away (%d min)"),
                                         AwayPause::MinutesAway(awayMilliseconds));
    // TRANSLATORS: the body of that notification: %1$s the list, %2$s the activity paused,
    // %3$s its time left as 00:24:13.
    const std::string body =
        FormatText(Tr("%1$s: %2$s, %3$s left"), session.GetListName(),
                   session.GetCurrentActivityName(), session.GetCurrentStatusTextNow());
    // The display shows the pause, even where it was hidden (and is all
    // there is without a notification server).
    sessions_->ShowDisplay(true);
    if (awayNotice_) {
        awayNotice_->Show(title, body);
    }
}

void Application::SetEndWarning(int seconds) { sessions_->SetEndWarning(seconds); }

std::string Application::AwayUnavailableReason() const {
    if (awaySignals_ && awaySignals_->HasLockSource()) {
        return std::string();
    }
    // TRANSLATORS: why "Pause When the Screen Locks" is disabled.
    return Tr("This desktop does not tell when the screen locks.");
}

std::string Application::IdleUnavailableReason() const {
    if (!idleMonitor_ || idleMonitor_->HasSource()) {
        return std::string();  // not known yet: offered until the desktop says otherwise
    }
    // TRANSLATORS: why "Pause After Being Idle For" is disabled.
    return Tr("This desktop does not tell how long it has been idle.");
}

void Application::WatchIdle(int minutes) {
    if (idleMonitor_) {
        idleMonitor_->Watch(minutes);
    }
}

void Application::RunStartupLaunch() {
    const auto result = remoteControl_->Launch(startupLaunch_);
    if (!result.Succeeded()) {
        // The command line that started the program is still attached.
        const std::string message = RemoteControl::ShownMessage(result.message, startupLaunch_);
        std::fprintf(stderr, "%s\n", message.c_str());
        ShowError(message);
    }
}

void Application::SelectList(int index) {
    if (WndFrame* frame = windows_->GetFrame(); frame != nullptr) {
        frame->GetListPanel()->RefreshList(index, -1);
    }
}

void Application::ShowMainWindow() { windows_->BringFrameForward(); }

void Application::Quit() {
    // The caller hears its answer before the program ends.
    CallAfter([this] { Exit(); });
}

void Application::HoldErrors() { messages_.HoldErrors(); }

std::vector<ErrorReport> Application::ReleaseErrors() {
    std::vector<ErrorReport> errors = messages_.TakeHeldErrors();
    if (!errors.empty()) {
        // After the remote caller's answer, which goes out first.
        CallAfter([this, errors] {
            if (!exit_->IsUnderway()) {
                const SaveFailures failures(errors);
                ShowError(failures.BoxMessage(), failures.BoxDetail());
            }
        });
    }
    return errors;
}

bool Application::IsClosing() const { return exit_->IsUnderway(); }

void Application::Exit() { exit_->Run(OrderlyExit::Request::Asked); }

int Application::OnRun() {
    const int status = wxApp::OnRun();
    return exit_->StoredEverything() ? status : EXIT_FAILURE;
}

int Application::OnExit() {
    // What holds the toolkit's timers goes before the toolkit, the last made
    // first; the windows wait for the frame (see the members).
    awayNotice_.reset();
    idleMonitor_.reset();
    awaySignals_.reset();
    timeZoneSignals_.reset();
    remoteService_.reset();
    remoteControl_.reset();
    away_.reset();
    questions_.reset();
    startAlarm_.reset();
    reminderNotices_.reset();
    snoozeAlarm_.reset();
    reminders_.reset();
    reminderAlarm_.reset();
    exit_.reset();
    updateCheck_.reset();
    sessions_.reset();
    alertTicker_.reset();
    ticker_.reset();
    soundPlayer_.reset();
    return wxApp::OnExit();
}

void Application::StartQuickTimer(const std::shared_ptr<Activity>& activity) {
    sessions_->StartQuickTimer(activity);
}

void Application::ExitProgram() { exit_->Run(OrderlyExit::Request::Chosen); }

void Application::ShowStatistics() { windows_->ShowStatistics(); }

void Application::ShowSessionViewer(bool show) { windows_->ShowSessionViewer(show); }

bool Application::StartsAtLogin() const {
    return AutostartEntry(AutostartEntry::DefaultPath()).IsOn();
}

void Application::SetStartAtLogin(bool start) {
    const AutostartEntry entry(AutostartEntry::DefaultPath());
    std::string reason;
    bool done = false;
    if (entry.GetPath().empty()) {
        // TRANSLATORS: why the entry that starts the program at login has no place.
        reason = Tr("Neither HOME nor XDG_CONFIG_HOME names a folder.");
    } else if (start) {
        // The program as it runs now, wherever it was started from.
        done = entry.TurnOn(wxStandardPaths::Get().GetExecutablePath().utf8_string(), reason);
    } else {
        done = entry.TurnOff(reason);
    }
    if (!done) {
        ShowError(start ? Tr("Unable to set Quillmark to start when you log in.")
                        : Tr("Unable to stop Quillmark from starting when you log in."),
                  FileFailureDetail(entry.GetPath(), reason));
    }
}

void Application::ShowBackup() {
    WndBackup backup(windows_->GetFrame(), JoinPath(locations_->GetUserDataDir(), "Content.sdb"),
                     messages_, *settings_, wallClock_);
    modalDialogs_.ShowModal(backup);
}

void Application::ShowSounds() {
    WndSounds sounds(windows_->GetFrame(), *settings_, *soundPlayer_, messages_);
    if (modalDialogs_.ShowModal(sounds) == wxID_OK && !settings_->Save()) {
        ShowError(Tr("Unable to save application settings."), settings_->GetLastErrorDetail());
    }
}

void Application::ShowAbout() {
    WndAbout about(windows_->GetFrame(), locations_->GetDataDir());
    modalDialogs_.ShowModal(about);
}

void Application::ShowUpgradeDialog() {
    WndFrame* frame = windows_->GetFrame();
    if (frame == nullptr || exit_->IsUnderway()) {
        return;
    }
    WndUpgrade upgrade(frame, UpdateSource::Built());
    modalDialogs_.ShowModal(upgrade);
}

void Application::ShowError(const std::string& message, const std::string& detail) {
    // Registered like every other box, though no window may be up yet.
    messages_.ShowError(Tr(kErrorCaption), message, detail);
}

}  // namespace quillmark
