/*
 * Decides whether a remote command may run now, and passes it on to the session commands or the
 * window host if so. Most commands first check the program's state, then the session's, then a
 * condition of their own; the first refusal is returned and nothing has been changed by then. The
 * session is only read here, and changes go through the commands object. Refusals carry an error
 * code for programs and an English sentence for people. Showing the main window and quitting have
 * looser rules, so that they work while a dialog is open.
 */
#include "app/RemoteControl.h"

#include <memory>
#include <vector>

#include "app/RemoteHost.h"
#include "model/TaskListManager.h"
#include "session/SessionCommands.h"
#include "session/SessionManager.h"

namespace quillmark {

namespace {

RemoteControl::Result Fail(RemoteControl::Error error, const std::string& message) {
    return {error, message};
}

const char kNoSession[] = "No session is running.";

}  // namespace

RemoteControl::RemoteControl(const SessionManager& session, SessionCommands& commands,
                             const TaskListManager& lists, RemoteHost& host)
    : session_(session), commands_(commands), lists_(lists), host_(host) {}

// Closing is tested first: a program that is closing with a dialog open reports Closing, since
// answering the dialog would not help the caller. An empty result means success.
RemoteControl::Result RemoteControl::CheckProgram() const {
    if (host_.IsClosing()) {
        return Fail(Error::Closing, "Quillmark is closing.");
    }
    if (host_.IsModalDialogOpen()) {
        return Fail(Error::DialogOpen,
                    "Quillmark has a dialog open: answer or close it, then try again.");
    }
    return {};
}

// The program's state comes before the session's, so a caller blocked by a dialog hears of the
// dialog even when no session runs.
RemoteControl::Result RemoteControl::CheckSessionCommand() const {
    if (Result program = CheckProgram(); !program.Succeeded()) {
        return program;
    }
    if (session_.GetActivityCount() == 0 || !session_.IsActive()) {
        return Fail(Error::NotAvailable, kNoSession);
    }
    return {};
}

RemoteControl::Result RemoteControl::Launch(const std::string& listName) {
    if (listName.empty()) {
        return Fail(Error::InvalidArgs, "No list name was given.");
    }
    if (Result program = CheckProgram(); !program.Succeeded()) {
        return program;
    }
    std::shared_ptr<TaskList> list;
    int index = 0;
    // The name must match exactly, and of several lists with the same name the first is taken. The
    // index stays where the loop stopped, 2 for the third list, and SelectList needs it below.
    for (; index < lists_.GetListCount(); ++index) {
        if (lists_.GetList(index)->GetName() == listName) {
            list = lists_.GetList(index);
            break;
        }
    }
    if (!list) {
        return Fail(Error::NoSuchList, "There is no list named \"" + listName + "\".");
    }
    // A Quick Timer is a session too: the list panel offers "Stop" then.
    if (session_.IsActive()) {
        return Fail(Error::NotAvailable, "A session is already running: stop it first.");
    }
    if (list->GetActivityCount() == 0) {
        return Fail(Error::NotAvailable,
                    "The list \"" + listName + "\" has no activities to launch.");
    }
    std::vector<std::shared_ptr<Activity>> activities;
    for (int i = 0; i < list->GetActivityCount(); ++i) {
        activities.push_back(list->GetActivity(i));
    }
    // The list is selected before the start is tried, and stays selected if the start fails.
    host_.SelectList(index);
    commands_.StartSession(list->GetName(), activities);
    // Whether the start worked is read from the session: it was inactive at the check above, so
    // being active now means it began.
    if (!session_.IsActive()) {
        return Fail(Error::NotAvailable,
                    "Unable to start the session: one of its activities is damaged.");
    }
    return {};
}

RemoteControl::Result RemoteControl::TogglePause() {
    if (Result check = CheckSessionCommand(); !check.Succeeded()) {
        return check;
    }
    // One test serves three commands: while it is true, pausing and restarting are refused; while
    // it is false, marking completed is.
    if (session_.CanMarkCompleted()) {
        return Fail(Error::NotAvailable,
                    "A reminder cannot be paused: mark it completed or move on.");
    }
    commands_.TogglePause();
    return {};
}

RemoteControl::Result RemoteControl::Next() {
    if (Result check = CheckSessionCommand(); !check.Succeeded()) {
        return check;
    }
    commands_.NextActivity();  // on the last activity, finishes the session
    return {};
}

RemoteControl::Result RemoteControl::Previous() {
    if (Result check = CheckSessionCommand(); !check.Succeeded()) {
        return check;
    }
    // Going back needs an index of at least 1. Next has no such limit at the other end.
    if (session_.GetCurrentIndex() == 0) {
        return Fail(Error::NotAvailable, "The first activity has no previous activity.");
    }
    commands_.PreviousActivity();
    return {};
}

RemoteControl::Result RemoteControl::Restart() {
    if (Result check = CheckSessionCommand(); !check.Succeeded()) {
        return check;
    }
    if (session_.CanMarkCompleted()) {
        return Fail(Error::NotAvailable,
                    "A reminder cannot be restarted: mark it completed or move on.");
    }
    commands_.RestartActivity();
    return {};
}

RemoteControl::Result RemoteControl::MarkCompleted() {
    if (Result check = CheckSessionCommand(); !check.Succeeded()) {
        return check;
    }
    if (!session_.CanMarkCompleted()) {
        return Fail(Error::NotAvailable,
                    "Only a reminder not yet completed can be marked completed.");
    }
    commands_.MarkActivityCompleted();
    return {};
}

RemoteControl::Result RemoteControl::Stop() {
    if (Result check = CheckSessionCommand(); !check.Succeeded()) {
        return check;
    }
    commands_.StopSession();
    return {};
}

RemoteControl::Result RemoteControl::ShowDisplay(bool shown) {
    if (Result check = CheckSessionCommand(); !check.Succeeded()) {
        return check;
    }
    commands_.ShowDisplay(shown);
    return {};
}

// Leaves out the dialog and session checks, so the window can be brought up even when a dialog
// holds up other commands.
RemoteControl::Result RemoteControl::ShowMainWindow() {
    if (host_.IsClosing()) {
        return Fail(Error::Closing, "Quillmark is closing.");
    }
    host_.ShowMainWindow();
    return {};
}

RemoteControl::Result RemoteControl::Quit() {
    // A second Quit while the program is closing succeeds without asking the host again.
    if (!host_.IsClosing()) {
        host_.Quit();
    }
    return {};
}

RemoteStatus RemoteControl::GetStatus() const { return RemoteStatus::From(session_); }

// These strings go over the bus, and callers can tell refusals apart by them, so changing one
// changes the interface. The switch has no default, which lets a compiler warn when a new error
// has no name; the last return covers values outside the enum.
const char* RemoteControl::ErrorName(Error error) {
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
    }
    return "";
}

}  // namespace quillmark
