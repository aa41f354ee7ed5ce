#include "ui/KeyboardShortcuts.h"

namespace quillmark {

const std::vector<ShortcutGroup>& KeyboardShortcuts() {
    static const std::vector<ShortcutGroup> groups = {
        {"Main window",
         {
             {"Ctrl+N", "Add a timer after the selected activity"},
             {"Ctrl+Shift+N", "Add a reminder after the selected activity"},
             {"Enter, F2", "Edit the selected activity"},
             {"Ctrl+D", "Duplicate the selected activity"},
             {"Delete", "Remove the selected activity (asks first)"},
             {"Alt+Up, Alt+Down", "Move the selected activity up or down"},
             {"Ctrl+T", "Convert the selected activity to a timer or a reminder"},
             {"Menu, Shift+F10", "Open the selected activity's menu"},
             {"Tab, Shift+Tab", "Go between the list chooser, Launch and the activities"},
             {"F10, Alt+letter", "Open the menu bar, or the menu of that letter"},
             {"F1", "Show these keyboard shortcuts"},
             {"Ctrl+Q", "Exit Quillmark"},
         }},
        {"Session launcher",
         {
             {"Ctrl+D", "Duplicate the selected activity"},
             {"Delete", "Remove the selected activity"},
             {"Alt+Up, Alt+Down", "Move the selected activity up or down"},
             {"Menu, Shift+F10", "Open the selected activity's menu"},
             {"Alt+L", "Launch the session"},
             {"Escape", "Close without launching"},
         }},
        {"Display",
         {
             {"Space", "Pause or unpause the session"},
             {"Right", "Next activity (or finish the session)"},
             {"Left", "Previous activity"},
             {"R", "Restart the activity"},
             {"Enter", "Mark the reminder completed"},
             {"F11", "Full screen on or off"},
             {"Escape", "Leave full screen"},
             {"Menu, Shift+F10", "Open the display's menu"},
         }},
    };
    return groups;
}

}  // namespace quillmark
