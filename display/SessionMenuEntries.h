#pragma once

#include <vector>

#include "display/MenuEntry.h"

namespace quillmark {

struct DisplaySession;

// The identifiers one menu gives the session commands; each menu that offers
// them has its own, listed in this order.
struct SessionMenuIds {
    int pause = 0;
    int unpause = 0;
    int previous = 0;
    int restart = 0;
    int markCompleted = 0;
    int next = 0;  // "Next Activity", or "Finish Session" on the last one
    int stop = 0;
    // Show the display window's keys beside the labels.
    bool withKeys = false;
    int addMinute = 0;  // "+1 Minute", offered for a timer; none without an identifier
};

// Appends the session commands that apply to the state of an active session:
// pause or unpause (not on a reminder awaiting completion), previous (not on
// the first activity), restart or mark completed, a minute more for a timer,
// next or finish, and stop.
// The display's menu and the tray's share this, so the two cannot drift.
void AppendSessionMenuEntries(std::vector<MenuEntry>& entries, const SessionMenuIds& ids,
                              const DisplaySession& session);

}  // namespace quillmark
