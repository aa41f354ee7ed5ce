/*
 * Builds the display's menu as a list of entries from the current options and session state. The
 * option entries are there in every case; a running session adds its own commands after them,
 * behind a separator.
 */
#include "display/DisplayMenuEntries.h"

#include "display/DisplaySession.h"
#include "display/SessionMenuEntries.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

// The values are matched to the members of SessionMenuIds by position, so their order must follow
// that type; two swapped ids would put a command on the wrong entry.
constexpr SessionMenuIds kSessionIds{
    kMenuPauseSession,  kMenuUnpauseSession, kMenuPreviousActivity, kMenuRestartActivity,
    kMenuMarkCompleted, kMenuNextActivity,   kMenuStopSession,      true,
    kMenuAddMinute};

}  // namespace

std::vector<DisplayMenuEntry> DisplayMenuEntries(const DisplayMenuOptions& options,
                                                 const DisplaySession& session) {
    const bool keepsAbove = options.keepAbove == DesktopAbilities::KeepAbove::Available;
    // Where the desktop cannot keep a window above others, the entry stays in the menu but is
    // greyed and unchecked, even if the option is on.
    MenuEntry alwaysOnTop =
        MenuEntry::Check(kMenuAlwaysOnTop, Tr("&Always On Top"), keepsAbove && options.alwaysOnTop);
    alwaysOnTop.enabled = keepsAbove;
    alwaysOnTop.help = DesktopAbilities::KeepAboveReason(options.keepAbove);
    std::vector<DisplayMenuEntry> entries = {
        MenuEntry::Check(kMenuFullscreen, Tr("F&ullscreen"), options.fullscreen, "F11"),
        alwaysOnTop,
        MenuEntry::Check(kMenuShowBorder, Tr("Show &Window Border"), options.showBorder),
        MenuEntry::Separator(),
        MenuEntry::Check(kMenuShowEndTime, Tr("Show &End Time"), options.showEndTime),
        MenuEntry::Check(kMenuShowProgress, Tr("Show Pro&gress"), options.showProgress),
        MenuEntry::Check(kMenuScaleText, Tr("Scale &Text With Window"), options.scaleText),
        MenuEntry::Check(kMenuLargeCountdown, Tr("&Large Countdown"), options.largeCountdown),
        MenuEntry::Separator(),
        MenuEntry::Item(kMenuCustomizeFont, Tr("&Customize Activity Font...")),
        MenuEntry::Check(kMenuPauseBetweenActivities, Tr("&Pause Session Between Activities"),
                         options.pauseBetweenActivities),
    };
    // Returning here keeps the menu from ending in a separator with nothing below it.
    if (!session.running) {
        return entries;
    }
    // Added before the separator, so it joins the group of the pause option.
    if (session.storedList) {
        entries.push_back(
            MenuEntry::Check(kMenuCountOvertime, Tr("Count &Overtime"), session.countsOvertime));
    }
    entries.push_back(MenuEntry::Separator());
    AppendSessionMenuEntries(entries, kSessionIds, session);
    return entries;
}

}  // namespace quillmark
