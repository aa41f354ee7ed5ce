/*
 * Builds the tray icon's menu, tooltip and title as plain data from the state handed in. The menu
 * is put together from top to bottom in display order, and its middle part depends on whether a
 * session runs: the shared session commands under the tray's own ids, or the tools submenu.
 * Greying out for an open dialog is applied last, over the finished list.
 */
#include "ui/TrayMenuEntries.h"

#include "display/SessionMenuEntries.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

// Filled by position, so the order has to follow the fields of SessionMenuIds, not the numbering
// of TrayMenuId.
constexpr SessionMenuIds kSessionIds{
    ID_TRAY_PAUSE,          ID_TRAY_UNPAUSE, ID_TRAY_PREVIOUS, ID_TRAY_RESTART,
    ID_TRAY_MARK_COMPLETED, ID_TRAY_NEXT,    ID_TRAY_STOP,     false,
    ID_TRAY_ADD_MINUTE};

// Recurses so that the items inside a submenu are greyed out too, not just the line that opens it.
void DisableAll(std::vector<MenuEntry>& entries) {
    for (MenuEntry& entry : entries) {
        entry.enabled = false;
        DisableAll(entry.items);
    }
}

}  // namespace

std::vector<MenuEntry> TrayMenuEntries(const TrayState& state) {
    std::vector<MenuEntry> entries;
    entries.push_back(MenuEntry::Check(ID_TRAY_MAIN_WINDOW, Tr("&Main Window"), state.frameShown));
    if (state.session.running) {
        // With no activities the item is there but unchecked, even if displayShown is set.
        entries.push_back(MenuEntry::Check(ID_TRAY_DISPLAY_WINDOW, Tr("&Display Window"),
                                           state.session.activityCount > 0 && state.displayShown));
    }
    MenuEntry history =
        MenuEntry::Check(ID_TRAY_SESSION_HISTORY, Tr("&Session History"), state.viewerShown);
    history.enabled = !state.session.running;
    entries.push_back(history);
    entries.push_back(MenuEntry::Item(ID_TRAY_STATISTICS, Tr("S&tatistics")));
    if (state.session.running) {
        entries.push_back(MenuEntry::Separator());
        AppendSessionMenuEntries(entries, kSessionIds, state.session);
    } else {
        // TRANSLATORS: the tray menu's submenu of tools, holding "Quick Timer".
        const std::string tools = Tr("Tools");
        entries.push_back(
            MenuEntry::Submenu(tools, {MenuEntry::Item(ID_TRAY_QUICK_TIMER, Tr("Quick Timer"))}));
    }
    entries.push_back(MenuEntry::Separator());
    entries.push_back(MenuEntry::Item(ID_TRAY_EXIT, Tr("E&xit")));
    // Has to stay after the last push_back, or entries added later would remain enabled.
    if (state.modalDialogOpen) {
        DisableAll(entries);
    }
    return entries;
}

std::string TrayToolTip(const std::string& productTitle, bool running,
                        const std::string& activityName, const std::string& statusText,
                        bool overtime) {
    if (!running || activityName.empty()) {
        return productTitle;
    }
    // TRANSLATORS: the tray icon's tooltip for a timer run past its time;
    // %s is the time since, as "+00:37".
    const std::string time = overtime ? FormatText(Tr("overtime %s"), statusText) : statusText;
    // The escaped bytes are an em dash in UTF-8. "Stretch" with "00:04:59" puts "Stretch —
    // 00:04:59" on the second line.
    return productTitle + "\n" + activityName + " \xE2\x80\x94 " + time;
}

std::string TrayTitle(const std::string& productTitle, bool running,
                      const std::string& activityName) {
    if (!running || activityName.empty()) {
        return productTitle;
    }
    return productTitle + " \xE2\x80\x94 " + activityName;
}

}  // namespace quillmark
