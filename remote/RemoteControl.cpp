/*
 * Answers a remote request in stages: the argument is checked first, then whether the program is
 * closing or shows a dialog, then whether the session offers the command now. Session commands
 * that pass go through RunHeld, which gathers the error reports raised while they run and turns
 * them into the answer. Reminder answers go to the questions object instead, and window and quit
 * requests to the host. Status is put together from the session plus whichever optional sources
 * have been set, so a null source leaves its fields as they were.
 */
#include "remote/RemoteControl.h"

#include <memory>
#include <vector>

#include "model/TaskListManager.h"
#include "remote/RemoteHost.h"
#include "session/AwayPause.h"
#include "session/ReminderQuestions.h"
#include "session/ReminderWatch.h"
#include "session/SessionCommandStates.h"
#include "session/SessionCommands.h"
#include "session/SessionEndTime.h"
#include "session/SessionManager.h"
#include "util/SaveFailures.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

RemoteControl::Result Fail(RemoteControl::Error error, const std::string& message) {
    return {error, message};
}

// The bus carries the messages in English; the command line shows them
// translated (ShownMessage).
constexpr const char* kNoSession = TrLater("No session is running.");
constexpr const char* kClosing = TrLater("Quillmark is closing.");
constexpr const char* kNoReminderAsked = TrLater("No reminder is waiting for an answer.");
// TRANSLATORS: the reason a command to the running Quillmark was refused; %s is a list's name.
constexpr const char* kNoSuchList = TrLater("There is no list named \"%s\".");
// TRANSLATORS: the reason a command to the running Quillmark was refused; %s is a list's name.
constexpr const char* kEmptyList = TrLater("The list \"%s\" has no activities to launch.");

}  // namespace

RemoteControl::RemoteControl(const SessionManager& session, SessionCommands& commands,
                             const TaskListManager& lists, RemoteHost& host)
    : session_(session), commands_(commands), lists_(lists), host_(host) {}

// Closing is tested before the dialog, so a program that is ending with a dialog still open
// answers Closing.
RemoteControl::Result RemoteControl::CheckProgram() const {
    if (host_.IsClosing()) {
        return Fail(Error::Closing, kClosing);
    }
    if (host_.IsModalDialogOpen()) {
        return Fail(Error::DialogOpen,
                    TrLater("Quillmark has a dialog open: answer or close it, then try again."));
    }
    return {};
}

RemoteControl::Result RemoteControl::CheckSessionCommand() const {
    if (Result program = CheckProgram(); !program.Succeeded()) {
        return program;
    }
    // Whether stop is offered stands for whether there is a session at all, so later tests of
    // other flags can assume one.
    if (!SessionCommandStates::From(session_).stop) {
        return Fail(Error::NotAvailable, kNoSession);
    }
    return {};
}

RemoteControl::Result RemoteControl::Launch(const std::string& listName) {
    // Tested before the program's state, so an empty name gives InvalidArgs even while a dialog is
    // open.
    if (listName.empty()) {
        return Fail(Error::InvalidArgs, TrLater("No list name was given."));
    }
    if (Result program = CheckProgram(); !program.Succeeded()) {
        return program;
    }
    std::shared_ptr<TaskList> list;
    int index = 0;
    // The index outlives the loop because SelectList needs it below. The break keeps the first of
    // several lists with the same name, and a search without a match leaves `list` null.
    for (; index < lists_.GetListCount(); ++index) {
        if (lists_.GetList(index)->GetName() == listName) {
            list = lists_.GetList(index);
            break;
        }
    }
    if (!list) {
        return Fail(Error::NoSuchList, FormatText(kNoSuchList, listName));
    }
    // A Quick Timer is a session too: the list panel offers "Stop" then.
    if (session_.IsRunning()) {
        return Fail(Error::NotAvailable, TrLater("A session is already running: stop it first."));
    }
    // Comes after the running check, so naming an empty list during a session is answered with the
    // running session, not with the empty list.
    if (list->GetActivityCount() == 0) {
        return Fail(Error::NotAvailable, FormatText(kEmptyList, listName));
    }
    std::vector<std::shared_ptr<Activity>> activities;
    for (int i = 0; i < list->GetActivityCount(); ++i) {
        activities.push_back(list->GetActivity(i));
    }
    // Placed after the refusals above, so a launch turned down by them leaves the host's selection
    // alone.
    host_.SelectList(index);
    const Result started = RunHeld([&] { commands_.StartSession(list->GetName(), activities); });
    // The session itself shows whether the start worked. This test comes before `started` is
    // returned, so a start that left nothing running answers NotAvailable even if errors were held
    // as well.
    if (!session_.IsRunning()) {
        return Fail(Error::NotAvailable,
                    TrLater("Unable to start the session: one of its activities is damaged."));
    }
    return started;
}

// The command runs to its end between hold and release, so the reports collected belong to this
// one call. That also lets callers pass lambdas that capture by reference.
RemoteControl::Result RemoteControl::RunHeld(const std::function<void()>& command) {
    host_.HoldErrors();
    command();
    const SaveFailures failures(host_.ReleaseErrors());
    if (failures.Empty()) {
        return {};
    }
    // In the user's language already, as the box that follows says it.
    return Fail(Error::SaveFailed, failures.Listing());
}

RemoteControl::Result RemoteControl::SnoozeReminder(std::uint32_t minutes) {
    // Accepts 1 to 1440, a full day, so 0 and 1441 are refused. The upper limit also keeps the
    // later cast to int lossless.
    if (minutes == 0 || minutes > 24 * 60) {
        return Fail(Error::InvalidArgs, TrLater("A reminder is put off by 1 to 1440 minutes."));
    }
    if (Result program = CheckProgram(); !program.Succeeded()) {
        return program;
    }
    // The null test must come first, and a list with at least one entry is what back() below
    // requires.
    if (questions_ == nullptr || questions_->Asking().empty()) {
        return Fail(Error::NotAvailable, kNoReminderAsked);
    }
    questions_->Snooze(*questions_->Asking().back().list, static_cast<int>(minutes));
    return {};
}

RemoteControl::Result RemoteControl::SkipReminder() {
    if (Result program = CheckProgram(); !program.Succeeded()) {
        return program;
    }
    if (questions_ == nullptr || questions_->Asking().empty()) {
        return Fail(Error::NotAvailable, kNoReminderAsked);
    }
    // The last entry is the reminder asked most recently; once it is answered, an older one still
    // waiting becomes the next to answer.
    questions_->Skip(*questions_->Asking().back().list);
    return {};
}

RemoteControl::Result RemoteControl::TogglePause() {
    if (Result check = CheckSessionCommand(); !check.Succeeded()) {
        return check;
    }
    const SessionCommandStates offered = SessionCommandStates::From(session_);
    // One command serves both directions, so it is refused only when neither pausing nor resuming
    // is offered.
    if (!offered.pause && !offered.unpause) {
        return Fail(Error::NotAvailable,
                    TrLater("A reminder cannot be paused: mark it completed or move on."));
    }
    return RunHeld([&] { commands_.TogglePause(); });
}

RemoteControl::Result RemoteControl::Next() {
    if (Result check = CheckSessionCommand(); !check.Succeeded()) {
        return check;
    }
    // On the last activity, finishes the session.
    return RunHeld([&] { commands_.NextActivity(); });
}

RemoteControl::Result RemoteControl::Previous() {
    if (Result check = CheckSessionCommand(); !check.Succeeded()) {
        return check;
    }
    // A running session is already certain here, so a missing `previous` can be explained by the
    // position in the list.
    if (!SessionCommandStates::From(session_).previous) {
        return Fail(Error::NotAvailable, TrLater("The first activity has no previous activity."));
    }
    return RunHeld([&] { commands_.PreviousActivity(); });
}

RemoteControl::Result RemoteControl::Restart() {
    if (Result check = CheckSessionCommand(); !check.Succeeded()) {
        return check;
    }
    if (!SessionCommandStates::From(session_).restart) {
        return Fail(Error::NotAvailable,
                    TrLater("A reminder cannot be restarted: mark it completed or move on."));
    }
    return RunHeld([&] { commands_.RestartActivity(); });
}

RemoteControl::Result RemoteControl::MarkCompleted() {
    if (Result check = CheckSessionCommand(); !check.Succeeded()) {
        return check;
    }
    if (!SessionCommandStates::From(session_).markCompleted) {
        return Fail(Error::NotAvailable,
                    TrLater("Only a reminder not yet completed can be marked completed."));
    }
    return RunHeld([&] { commands_.MarkActivityCompleted(); });
}

RemoteControl::Result RemoteControl::AddMinute() {
    if (Result check = CheckSessionCommand(); !check.Succeeded()) {
        return check;
    }
    if (!SessionCommandStates::From(session_).addMinute) {
        return Fail(Error::NotAvailable,
                    TrLater("A reminder has no time to add to: mark it completed or move on."));
    }
    return RunHeld([&] { commands_.AddMinute(); });
}

RemoteControl::Result RemoteControl::Stop() {
    if (Result check = CheckSessionCommand(); !check.Succeeded()) {
        return check;
    }
    // Needs no flag of its own, since CheckSessionCommand has already tested `stop`.
    return RunHeld([&] { commands_.StopSession(); });
}

RemoteControl::Result RemoteControl::ShowDisplay(bool shown) {
    if (Result check = CheckSessionCommand(); !check.Succeeded()) {
        return check;
    }
    return RunHeld([&] { commands_.ShowDisplay(shown); });
}

RemoteControl::Result RemoteControl::ShowMainWindow() {
    // Tests closing alone, because CheckProgram would also refuse while a dialog is open.
    if (host_.IsClosing()) {
        return Fail(Error::Closing, kClosing);
    }
    host_.ShowMainWindow();
    return {};
}

RemoteControl::Result RemoteControl::Quit() {
    // A repeated request succeeds without reaching the host again once it reports that it is
    // closing.
    if (!host_.IsClosing()) {
        host_.Quit();
    }
    return {};
}

RemoteStatus RemoteControl::GetStatus() const {
    RemoteStatus status = RemoteStatus::From(session_);
    // The reason is filled in only for a pause caused by absence, so a pause made by the user
    // keeps `pausedWhileAway` and `awayReason` as the session's status gave them.
    if (away_ != nullptr && away_->IsPausedWhileAway()) {
        status.pausedWhileAway = true;
        switch (away_->GetPauseCause()) {
            case AwayCause::ScreenLocked:
                status.awayReason = "screen-locked";
                break;
            case AwayCause::Suspended:
                status.awayReason = "suspended";
                break;
            case AwayCause::Idle:
                status.awayReason = "idle";
                break;
        }
    }
    if (reminders_ != nullptr && reminders_->Next()) {
        const ListReminder& next = *reminders_->Next();
        status.nextReminderList = next.list->GetName();
        status.nextReminderTime = RemoteStatus::ReminderTimeText(next.reminder.unixSeconds);
    }
    // Read from the session and the wall clock at each call, so the end moves on while a session
    // is paused.
    if (wallClock_ != nullptr) {
        status.endsAt = SessionEndTime::EndsAt(session_, *wallClock_);
    }
    return status;
}

std::string RemoteControl::ShownMessage(const std::string& message, const std::string& listName) {
    // The catalog knows the patterns, not the finished sentences, so each pattern is filled with
    // the name and compared. For the list "Work", the English sentence about "Work" matches and
    // the translated pattern is filled instead. A message about another list matches neither and
    // goes to Tr whole. A further message containing a list's name would need its pattern here to
    // be translated.
    for (const char* pattern : {kNoSuchList, kEmptyList}) {
        if (message == FormatText(pattern, listName)) {
            return FormatText(Tr(pattern), listName);
        }
    }
    return Tr(message.c_str());
}

const char* RemoteControl::ErrorName(Error error) {
    // There is no default case, so compilers that check enum switches can point out an error added
    // without a name. The return after the switch covers values outside the enum.
    switch (error) {
        case Error::None:
            return "";
        case Error::NotAvailable:
            return "org.quillmark.Quillmark1.Error.NotAvailable";
        case Error::NoSuchList:
            return "org.quillmark.Quillmark1.Error.NoSuchList";
        case Error::DialogOpen:
            return "org.quillmark.Quillmark1.Error.DialogOpen";
        case Error::InvalidArgs:
            return "org.quillmark.Quillmark1.Error.InvalidArgs";
        case Error::Closing:
            return "org.quillmark.Quillmark1.Error.Closing";
        case Error::SaveFailed:
            return "org.quillmark.Quillmark1.Error.SaveFailed";
    }
    return "";
}

}  // namespace quillmark
