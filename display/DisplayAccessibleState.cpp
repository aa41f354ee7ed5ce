/*
 * Turns the session into the words and button states a screen reader is given. PhaseOf reduces the
 * session to one of four phases, which From stores along with the names and position, and SameAs
 * later compares with the live session. Name and Description work from that stored copy, while
 * TimeLeft asks the session itself. Buttons takes its enabled flags from the menu entries passed
 * in, using ButtonCommand to link a button to its entry, so that buttons and menu agree.
 */
#include "display/DisplayAccessibleState.h"

#include <algorithm>

#include "display/DisplayLayout.h"
#include "display/DisplayMenuEntries.h"
#include "display/DisplaySession.h"
#include "model/Activity.h"
#include "session/SessionManager.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

// The order of the tests decides where several hold: an activity that can be marked completed
// counts as awaiting completion even if the session is also paused.
DisplayAccessibleState::Phase PhaseOf(const SessionManager& session) {
    using Phase = DisplayAccessibleState::Phase;
    if (!session.IsRunning()) {
        return Phase::NoSession;
    }
    if (session.CanMarkCompleted()) {
        return Phase::AwaitingCompletion;
    }
    return session.IsPaused() ? Phase::Paused : Phase::Running;
}

// Searches submenus too, at any depth. An enabled entry is found even under a disabled parent,
// since only the entry's own flag is tested.
bool Offers(const std::vector<MenuEntry>& entries, int id) {
    return std::any_of(entries.begin(), entries.end(), [id](const MenuEntry& entry) {
        return (entry.id == id && entry.enabled) || Offers(entry.items, id);
    });
}

}  // namespace

DisplayAccessibleState DisplayAccessibleState::From(const SessionManager& session) {
    DisplayAccessibleState state;
    state.phase = PhaseOf(session);
    // The names stay empty, the index -1 and the count 0; no current activity is asked for when
    // nothing runs.
    if (state.phase == Phase::NoSession) {
        return state;
    }
    state.listName = session.GetListName();
    state.activityName = session.GetCurrentActivityName();
    state.nextName = session.GetNextActivityName();
    const auto activity = session.GetCurrentActivity();
    state.reminder = activity && activity->GetType() == ActivityType::Reminder;
    state.index = session.GetCurrentIndex();
    state.count = session.GetActivityCount();
    return state;
}

// The phase alone is not enough: going from one running timer to the next keeps Running but moves
// the index. Without a session the position means nothing and is left out.
bool DisplayAccessibleState::SameAs(const SessionManager& session) const {
    const Phase now = PhaseOf(session);
    return now == phase &&
           (now == Phase::NoSession ||
            (index == session.GetCurrentIndex() && count == session.GetActivityCount()));
}

const char* DisplayAccessibleState::PhaseText(Phase phase) {
    switch (phase) {
        // TRANSLATORS: the state a screen reader reads after the activity, as in
        // "Morning: Stretch, running".
        case Phase::NoSession:
            return TrLater("no session");
        case Phase::Running:
            return TrLater("running");
        case Phase::Paused:
            return TrLater("paused");
        case Phase::AwaitingCompletion:
            return TrLater("awaiting completion");
    }
    // Reached only by a value outside the enumeration. The switch has no default, so compilers can
    // warn when a new phase lacks a text.
    return "";
}

std::string DisplayAccessibleState::Name() const {
    if (phase == Phase::NoSession) {
        return Tr("No session running");
    }
    // TRANSLATORS: the display's name for a screen reader: list, activity and its state,
    // as in "Morning: Stretch, running".
    return FormatText(Tr("%s: %s, %s"), listName, activityName, Tr(PhaseText(phase)));
}

// The stored index counts from 0 and the text from 1, so index 0 of 2 reads as "Activity 1 of 2".
// The numbered placeholders let a translation change the word order. An empty next name is what
// marks the last activity.
std::string DisplayAccessibleState::Description() const {
    if (phase == Phase::NoSession) {
        return Tr("No session running.");
    }
    // TRANSLATORS: read by a screen reader; %3$s is the list, %4$s the activity, %5$s
    // "reminder" or "timer", %6$s its state ("running", "paused"...).
    std::string text = FormatText(Tr("Activity %1$d of %2$d in %3$s: %4$s (%5$s), %6$s."),
                                  index + 1, count, listName, activityName,
                                  reminder ? Tr("reminder") : Tr("timer"), Tr(PhaseText(phase)));
    // TRANSLATORS: read by a screen reader after the activity when it is the list's last one.
    text += " " + (nextName.empty() ? Tr("Last activity.")
                                    // TRANSLATORS: read by a screen reader; %s is the next
                                    // activity's name.
                                    : FormatText(Tr("Next: %s."), nextName));
    return text;
}

std::string DisplayAccessibleState::TimeLeft(const SessionManager& session) {
    switch (PhaseOf(session)) {
        case Phase::NoSession:
            return Tr("No session running");
        case Phase::AwaitingCompletion:
            return Tr("Awaiting completion");
        default:
            break;
    }
    // Only Running and Paused get this far. A reminder has no countdown to read in either, so its
    // kind is tested as well as the phase.
    const auto activity = session.GetCurrentActivity();
    if (activity && activity->GetType() == ActivityType::Reminder) {
        return Tr("Awaiting completion");
    }
    // TRANSLATORS: read by a screen reader; %s is the time left as 00:24:13.
    return FormatText(Tr("Time left: %s"), session.GetCurrentStatusText());
}

// These commands must be the ids the display's menu uses, because Buttons looks them up in its
// entries. The 0 of the default case stands for opening the menu.
int DisplayAccessibleState::ButtonCommand(int button) {
    switch (button) {
        case DisplayLayout::kPrevious:
            return kMenuPreviousActivity;
        case DisplayLayout::kNext:
            return kMenuNextActivity;
        case DisplayLayout::kPlay:
            return kMenuUnpauseSession;
        case DisplayLayout::kPause:
            return kMenuPauseSession;
        case DisplayLayout::kRestart:
            return kMenuRestartActivity;
        case DisplayLayout::kCompleted:
            return kMenuMarkCompleted;
        default:
            return 0;
    }
}

std::vector<AccessibleItem> DisplayAccessibleState::Buttons(const std::vector<MenuEntry>& offered,
                                                            const DisplaySession& session) {
    // With three activities, index 2 gives 3 >= 3 and the second button reads "Finish"; index 1
    // gives 2 >= 3 and it stays "Next".
    const bool last = session.currentIndex + 1 >= session.activityCount;
    // The position in this array is the button's number, so the order must match the layout's
    // constants and the cases of ButtonCommand.
    const char* names[DisplayLayout::kButtonCount] = {
        TrLater("Previous"), last ? TrLater("Finish") : TrLater("Next"),
        TrLater("Run"),      TrLater("Pause"),
        TrLater("Reset"),    TrLater("Complete"),
        TrLater("Settings")};
    std::vector<AccessibleItem> buttons;
    for (int button = 0; button < DisplayLayout::kButtonCount; ++button) {
        AccessibleItem item;
        item.role = AccessibleRole::PushButton;
        // Translated on each call, as the array holds only the English source texts.
        item.name = Tr(names[button]);
        item.pressable = true;
        const int command = ButtonCommand(button);
        // Command 0 is no menu entry to look up, so the settings button is enabled whatever the
        // menu offers.
        item.enabled = command == 0 || Offers(offered, command);
        buttons.push_back(item);
    }
    return buttons;
}

}  // namespace quillmark
