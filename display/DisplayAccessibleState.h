#pragma once

#include <string>
#include <vector>

#include "display/AccessibleItem.h"
#include "display/MenuEntry.h"

namespace quillmark {

class SessionManager;
struct DisplaySession;

// What the display tells an assistive technology of the session, as plain
// text: a name and a description that change only when the activity or its
// state does, the time left (read when asked for, never pushed), and the
// picture buttons as push buttons.
struct DisplayAccessibleState {
    enum class Phase { NoSession, Running, Paused, AwaitingCompletion };

    static DisplayAccessibleState From(const SessionManager& session);

    // Whether the two tell the same; reads no text, so it is cheap enough to
    // ask at every status update.
    bool SameAs(const SessionManager& session) const;

    // "<list>: <activity>, <state>", or "No session running"; these texts are
    // in the user's language.
    std::string Name() const;
    // Where the activity stands in the list, its kind, its state and the
    // one that comes next.
    std::string Description() const;
    // The state as the name and description say it, in English (shown as
    // Tr(PhaseText(phase))).
    static const char* PhaseText(Phase phase);

    // "Time left: 00:24:13" for a timer; a reminder waits for completion.
    static std::string TimeLeft(const SessionManager& session);

    // The picture buttons in the layout's order (previous, next, run, pause,
    // reset, complete, settings), enabled when the display's menu offers
    // their command now; `offered` is that menu.
    static std::vector<AccessibleItem> Buttons(const std::vector<MenuEntry>& offered,
                                               const DisplaySession& session);
    // The menu command a button runs; 0 for the settings button, which opens
    // the menu itself.
    static int ButtonCommand(int button);

    Phase phase = Phase::NoSession;
    std::string listName;
    std::string activityName;
    std::string nextName;
    bool reminder = false;
    int index = -1;
    int count = 0;
};

}  // namespace quillmark
