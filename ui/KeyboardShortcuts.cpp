/*
 * Holds the fixed table of keys shown to the user, grouped by window, and hands it out through one
 * accessor. It binds no keys, so a key changed in a window's own code must be changed here by hand
 * as well. The test looks up each entry's exact words in the README, so an edit to the wording
 * here needs the same edit there.
 */
#include "ui/KeyboardShortcuts.h"

#include "util/Translation.h"

namespace quillmark {

// The table is built at the first call and shared by later ones. A key that works in two windows
// is listed under both: Ctrl+D and Delete stand under the main window and the session launcher,
// and only the main window's Delete says that it asks first.
const std::vector<ShortcutGroup>& KeyboardShortcuts() {
    // The windows' names and the actions are English here, for the README;
    // the shortcuts window shows them in the user's language.
    static const std::vector<ShortcutGroup> groups = {
        {TrLater("Main window"),
         {
             {"Ctrl+N", TrLater("Add a timer after the selected activity")},
             {"Ctrl+Shift+N", TrLater("Add a reminder after the selected activity")},
             {"Enter, F2", TrLater("Edit the selected activity")},
             {"Ctrl+D", TrLater("Duplicate the selected activity")},
             {"Delete", TrLater("Remove the selected activity (asks first)")},
             {"Alt+Up, Alt+Down", TrLater("Move the selected activity up or down")},
             {"Ctrl+T", TrLater("Convert the selected activity to a timer or a reminder")},
             {"Menu, Shift+F10", TrLater("Open the selected activity's menu")},
             {"Tab, Shift+Tab", TrLater("Go between the list chooser, Launch and the activities")},
             {"F10, Alt+letter", TrLater("Open the menu bar, or the menu of that letter")},
             {"F1", TrLater("Show these keyboard shortcuts")},
             {"Ctrl+Q", TrLater("Exit Quillmark")},
         }},
        {TrLater("Session launcher"),
         {
             {"Ctrl+D", TrLater("Duplicate the selected activity")},
             {"Delete", TrLater("Remove the selected activity")},
             {"Alt+Up, Alt+Down", TrLater("Move the selected activity up or down")},
             {"Menu, Shift+F10", TrLater("Open the selected activity's menu")},
             {"Alt+L", TrLater("Launch the session")},
             {"Escape", TrLater("Close without launching")},
         }},
        // TRANSLATORS: the session's display window, a heading of the
        // keyboard shortcuts window.
        {TrLater("Display"),
         {
             {"Space", TrLater("Pause or unpause the session")},
             {"Right", TrLater("Next activity (or finish the session)")},
             {"Left", TrLater("Previous activity")},
             {"R", TrLater("Restart the activity")},
             {"Enter", TrLater("Mark the reminder completed")},
             {"+, Keypad +", TrLater("Give the timer one minute more")},
             {"F11", TrLater("Full screen on or off")},
             {"Escape", TrLater("Leave full screen")},
             {"Menu, Shift+F10", TrLater("Open the display's menu")},
         }},
    };
    // A reference to the static table: it stays valid until the program exits, so callers need not
    // copy it.
    return groups;
}

}  // namespace quillmark
