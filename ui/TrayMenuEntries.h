#pragma once

#include <string>
#include <vector>

#include "display/DisplaySession.h"
#include "display/MenuEntry.h"

namespace quillmark {

// The tray icon's menu commands. Fixed numbers: the tray's menu on the
// desktop and the commands it runs refer to them.
enum TrayMenuId {
    ID_TRAY_MAIN_WINDOW = 8199,
    ID_TRAY_DISPLAY_WINDOW = 8200,
    ID_TRAY_SESSION_HISTORY = 8201,
    ID_TRAY_EXIT = 8202,
    ID_TRAY_PAUSE = 8203,
    ID_TRAY_UNPAUSE = 8204,
    ID_TRAY_RESTART = 8205,
    ID_TRAY_STOP = 8206,
    ID_TRAY_PREVIOUS = 8207,
    ID_TRAY_NEXT = 8208,
    ID_TRAY_MARK_COMPLETED = 8209,
    ID_TRAY_QUICK_TIMER = 8210,
    ID_TRAY_STATISTICS = 8211,
    ID_TRAY_ADD_MINUTE = 8220,
};

// What the tray's menu shows, read at once when the menu is built.
struct TrayState {
    bool modalDialogOpen = false;
    bool frameShown = false;
    bool displayShown = false;
    bool viewerShown = false;
    DisplaySession session;
};

// The tray's menu: the window toggles, the session commands while a session
// runs or the Quick Timer while none does, and exit. While a dialog or message
// box is open the same items are shown greyed out: they would act behind the
// dialog's back, and an empty menu would look broken. The statistics only read the history, so they stay available
// during a session.
std::vector<MenuEntry> TrayMenuEntries(const TrayState& state);

// The icon's tooltip: the product title, and while a session runs the
// current activity with its remaining time, or its overtime said as such.
std::string TrayToolTip(const std::string& productTitle, bool running,
                        const std::string& activityName, const std::string& statusText,
                        bool overtime = false);

// The StatusNotifierItem's title: the product title, and while a session
// runs the current activity. It holds no time: a panel hears of every
// change to it, and it changes only with the activity.
std::string TrayTitle(const std::string& productTitle, bool running,
                      const std::string& activityName);

}  // namespace quillmark
