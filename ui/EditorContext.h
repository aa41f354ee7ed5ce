#pragma once

#include <functional>

#include "ui/ReminderTexts.h"

class wxDialog;

namespace quillmark {

class ListStore;
class Messages;
class SessionCommands;
class SessionManager;
class Settings;
class TaskListManager;

// What the main frame and its list panel work with, handed in by the
// application object. Nothing is owned; all of it outlives the windows.
struct EditorContext {
    // Shows a dialog modally and returns how it ended. Replaced in tests, so
    // a test fills in and answers the dialog without a nested loop.
    using DialogRunner = std::function<int(wxDialog& dialog)>;

    Settings& settings;
    TaskListManager& lists;
    ListStore& store;
    const SessionManager& session;
    SessionCommands& commands;
    Messages& messages;
    // Null: each dialog runs modally, registered in the messages' registry.
    DialogRunner runDialog;
    // How the editors show a time of day.
    ClockForm clockForm = ClockForm::TwentyFourHour;

    int RunDialog(wxDialog& dialog) const;
    // Writes Settings.xml; tells the user when it cannot.
    void SaveSettings() const;
};

}  // namespace quillmark
