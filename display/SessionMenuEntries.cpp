/*
 * Turns a session snapshot into menu entries, added after whatever the list already holds. A
 * reminder awaiting completion loses the pause group with its separator and gets the completion
 * entry in place of restart.
 */
#include "display/SessionMenuEntries.h"

#include "display/DisplaySession.h"
#include "util/Translation.h"

namespace quillmark {

void AppendSessionMenuEntries(std::vector<MenuEntry>& entries, const SessionMenuIds& ids,
                              const DisplaySession& session) {
    // Without keys the accelerator is empty, the same as MenuEntry's default.
    const auto key = [&ids](const char* name) { return ids.withKeys ? name : ""; };
    if (!session.canMarkCompleted) {
        entries.push_back(session.paused
                              ? MenuEntry::Item(ids.unpause, Tr("Un&pause Session"), key("Space"))
                              : MenuEntry::Item(ids.pause, Tr("&Pause Session"), key("Space")));
        entries.push_back(MenuEntry::Separator());
    }
    if (session.currentIndex != 0) {
        entries.push_back(MenuEntry::Item(ids.previous, Tr("P&revious Activity"), key("Left")));
    }
    if (!session.canMarkCompleted) {
        entries.push_back(MenuEntry::Item(ids.restart, Tr("&Restart Activity"), key("R")));
    } else {
        entries.push_back(
            MenuEntry::Item(ids.markCompleted, Tr("&Mark Activity Completed"), key("Enter")));
    }
    // With three activities, index 1 gives 2 < 3 and offers the next one; index 2 gives 3 < 3,
    // which is false, and offers to finish.
    const bool hasNext = session.currentIndex + 1 < session.activityCount;
    entries.push_back(MenuEntry::Item(
        ids.next, hasNext ? Tr("&Next Activity") : Tr("&Finish Session"), key("Right")));
    entries.push_back(MenuEntry::Separator());
    entries.push_back(MenuEntry::Item(ids.stop, Tr("&Stop Session")));
}

}  // namespace quillmark
