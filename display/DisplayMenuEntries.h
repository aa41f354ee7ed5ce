#pragma once

#include <string>
#include <vector>

namespace quillmark {

struct DisplaySession;

// The display's context menu as plain values, so which items it offers is
// decided without a toolkit. Identifiers are fixed: other windows and the
// key bindings refer to them.
enum DisplayMenuId {
    kMenuFullscreen = 7199,
    kMenuAlwaysOnTop = 7200,
    kMenuShowBorder = 7202,
    kMenuCustomizeFont = 7203,
    kMenuPauseBetweenActivities = 7204,
    kMenuUnpauseSession = 7205,
    kMenuPauseSession = 7206,
    kMenuPreviousActivity = 7207,
    kMenuRestartActivity = 7208,
    kMenuMarkCompleted = 7209,
    kMenuNextActivity = 7210,
    kMenuStopSession = 7211,
};

struct DisplayMenuEntry {
    enum class Kind { Normal, Check, Separator };

    int id = 0;  // 0 for a separator
    std::string label;
    Kind kind = Kind::Normal;
    bool checked = false;
    std::string accelerator;  // the key that runs it, as the menu shows it
};

// The window options the menu shows checked.
struct DisplayMenuOptions {
    bool fullscreen = false;
    bool alwaysOnTop = false;
    bool showBorder = true;
    bool pauseBetweenActivities = false;
};

// The window and font items, then, while the session is active, the session
// commands that apply to its state.
std::vector<DisplayMenuEntry> DisplayMenuEntries(const DisplayMenuOptions& options,
                                                 bool sessionActive, const DisplaySession& session);

}  // namespace quillmark
