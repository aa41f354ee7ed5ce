#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "remote/RemoteStatus.h"

namespace quillmark {

class AwayPause;
class ReminderQuestions;
class ReminderWatch;
class RemoteHost;
class SessionCommands;
class SessionManager;
class TaskListManager;
class WallClock;

// The remote interface's methods over the session commands: each runs the
// command the display's, the tray's or the list panel's menu runs, only when
// that menu offers it now, and otherwise says why in a result that the bus
// turns into an error. While a modal dialog or message box is open every
// command is refused, except ShowMainWindow (the frame comes forward once
// the dialog closes) and Quit (which ends the dialog as its Cancel does).
// A command that ran but could not store what it should (a stop on a full
// disk) answers SaveFailed with what the box says, and the box follows the
// answer.
class RemoteControl {
public:
    enum class Error {
        None,
        NotAvailable,  // not offered in the session's present state
        NoSuchList,    // no stored list of that name
        DialogOpen,    // a modal dialog or message box is open
        InvalidArgs,   // an argument no command accepts
        Closing,       // the program is ending
        SaveFailed,    // the command ran, but what it stores could not be stored
    };
    struct Result {
        Error error = Error::None;
        std::string message;  // empty when it succeeded

        bool Succeeded() const { return error == Error::None; }
    };

    // None is owned; all must outlive the control.
    RemoteControl(const SessionManager& session, SessionCommands& commands,
                  const TaskListManager& lists, RemoteHost& host);

    // Runs the first stored list named exactly `listName`, as stored, as
    // the launcher's "Launch Now" does without changes.
    Result Launch(const std::string& listName);
    Result TogglePause();
    Result Next();
    Result Previous();
    Result Restart();
    Result MarkCompleted();
    Result AddMinute();
    Result Stop();
    Result ShowMainWindow();
    Result ShowDisplay(bool shown);
    Result Quit();
    // Answer the reminder asked last, as its buttons "In 5 minutes" (for
    // `minutes`, 1 to 1440) and "Skip today" do; NotAvailable when none is
    // asked.
    Result SnoozeReminder(std::uint32_t minutes);
    Result SkipReminder();

    // The session's state, and the next reminder when a watch is set.
    RemoteStatus GetStatus() const;
    // Not owned; it must outlive the control (or be set back to null).
    void SetReminders(const ReminderWatch* reminders) { reminders_ = reminders; }
    // The same for the pause of the user's absence.
    void SetAway(const AwayPause* away) { away_ = away; }
    // The clock the session's end is read from; without, EndsAt stays 0.
    // The same terms.
    void SetWallClock(const WallClock* wallClock) { wallClock_ = wallClock; }
    // The reminders' questions the answers go to; the same terms.
    void SetQuestions(ReminderQuestions* questions) { questions_ = questions; }

    // A refusal's message as the user reads it: the messages are made, and
    // carried over the bus, in English; this is one of them (about the list
    // `listName`, if any) in the user's language. Any other text comes back
    // as it is.
    static std::string ShownMessage(const std::string& message, const std::string& listName);

    // The bus error name of each error ("org.quillmark.Quillmark1.Error.…");
    // empty for None.
    static const char* ErrorName(Error error);

private:
    // The reason a session command may not run now, or nothing.
    Result CheckSessionCommand() const;
    Result CheckProgram() const;
    // Runs a session command with its error boxes held back (RemoteHost):
    // SaveFailed with their text when there were any.
    Result RunHeld(const std::function<void()>& command);

    const SessionManager& session_;
    SessionCommands& commands_;
    const TaskListManager& lists_;
    RemoteHost& host_;
    const ReminderWatch* reminders_ = nullptr;
    const AwayPause* away_ = nullptr;
    ReminderQuestions* questions_ = nullptr;
    const WallClock* wallClock_ = nullptr;
};

}  // namespace quillmark
