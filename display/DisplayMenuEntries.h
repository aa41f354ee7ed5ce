#pragma once

#include <vector>

#include "display/DesktopAbilities.h"
#include "display/MenuEntry.h"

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
    kMenuAddMinute = 7230,
    kMenuCountOvertime = 7231,
    kMenuShowEndTime = 7240,
    kMenuShowProgress = 7241,
    kMenuScaleText = 7242,
    kMenuLargeCountdown = 7243,
};

using DisplayMenuEntry = MenuEntry;

// The window options the menu shows checked, and whether the desktop can
// keep the window on top: where it cannot, the item is disabled, unchecked
// (the window is not kept on top, whatever the stored choice) and says why.
struct DisplayMenuOptions {
    bool fullscreen = false;
    bool alwaysOnTop = false;
    DesktopAbilities::KeepAbove keepAbove = DesktopAbilities::KeepAbove::Available;
    bool showBorder = true;
    bool pauseBetweenActivities = false;
    bool showEndTime = true;
    bool showProgress = true;
    bool scaleText = true;
    bool largeCountdown = false;
};

// "Count Overtime" is an option of the running session's list: offered
// while a session of a stored list runs, checked as that list has it.

// The window and font items, then, while the session runs, the session
// commands that apply to its state.
std::vector<DisplayMenuEntry> DisplayMenuEntries(const DisplayMenuOptions& options,
                                                 const DisplaySession& session);

}  // namespace quillmark
