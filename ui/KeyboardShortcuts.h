#pragma once

#include <string>
#include <vector>

namespace quillmark {

// One key of a window and what it does, as the shortcuts window and the
// README show it. English: the shortcuts window translates what it shows.
struct Shortcut {
    std::string keys;
    std::string action;
};

struct ShortcutGroup {
    std::string window;
    std::vector<Shortcut> shortcuts;
};

// Every key of the main window, the session launcher and the display, by
// window. The windows bind the keys themselves; this is what the user reads.
const std::vector<ShortcutGroup>& KeyboardShortcuts();

}  // namespace quillmark
