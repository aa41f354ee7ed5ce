/*
 * Turns the commands a session currently offers into menu entries, appended in a fixed order to
 * the caller's list. The session is asked once for its command states, and those states decide
 * which optional entries appear, while the next-or-finish entry and the stop entry are added in
 * every case.
 */
#include "display/SessionMenuEntries.h"

#include "display/DisplaySession.h"
#include "util/Translation.h"

namespace quillmark {

void AppendSessionMenuEntries(std::vector<MenuEntry>& entries, const SessionMenuIds& ids,
                              const DisplaySession& session) {
    const auto key = [&ids](const char* name) { return ids.withKeys ? name : ""; };
    // Called for a running session only.
    const SessionCommandStates offered = session.Commands();
    // Unpause is tested first and wins if both states are set. With neither, the separator is left
    // out as well, so the group leaves no stray line behind.
    if (offered.unpause) {
        entries.push_back(MenuEntry::Item(ids.unpause, Tr("Un&pause Session"), key("Space")));
        entries.push_back(MenuEntry::Separator());
    } else if (offered.pause) {
        entries.push_back(MenuEntry::Item(ids.pause, Tr("&Pause Session"), key("Space")));
        entries.push_back(MenuEntry::Separator());
    }
    if (offered.previous) {
        entries.push_back(MenuEntry::Item(ids.previous, Tr("P&revious Activity"), key("Left")));
    }
    if (offered.restart) {
        entries.push_back(MenuEntry::Item(ids.restart, Tr("&Restart Activity"), key("R")));
    }
    if (offered.markCompleted) {
        entries.push_back(
            MenuEntry::Item(ids.markCompleted, Tr("&Mark Activity Completed"), key("Enter")));
    }
    if (offered.addMinute && ids.addMinute != 0) {
        // TRANSLATORS: a session command: gives the running timer one minute more.
        entries.push_back(MenuEntry::Item(ids.addMinute, Tr("+1 &Minute"), key("+")));
    }
    // Only the label depends on nextFinishes: identifier and key stay the same, so a command's
    // identifier alone does not tell next from finish.
    entries.push_back(MenuEntry::Item(
        ids.next, !offered.nextFinishes ? Tr("&Next Activity") : Tr("&Finish Session"),
        key("Right")));
    entries.push_back(MenuEntry::Separator());
    entries.push_back(MenuEntry::Item(ids.stop, Tr("&Stop Session")));
}

}  // namespace quillmark
