#include "display/DisplayAccessibleState.h"

#include <algorithm>

#include "display/DisplayLayout.h"
#include "display/DisplayMenuEntries.h"
#include "display/DisplaySession.h"
#include "model/Activity.h"
#include "session/SessionManager.h"

namespace quillmark {

namespace {

DisplayAccessibleState::Phase PhaseOf(const SessionManager& session) {
    using Phase = DisplayAccessibleState::Phase;
    if (!session.IsActive() || !session.HasCurrentActivity()) {
        return Phase::NoSession;
    }
    if (session.CanMarkCompleted()) {
        return Phase::AwaitingCompletion;
    }
    return session.IsPaused() ? Phase::Paused : Phase::Running;
}

bool Offers(const std::vector<MenuEntry>& entries, int id) {
    return std::any_of(entries.begin(), entries.end(), [id](const MenuEntry& entry) {
        return (entry.id == id && entry.enabled) || Offers(entry.items, id);
    });
}

}  // namespace

DisplayAccessibleState DisplayAccessibleState::From(const SessionManager& session) {
    DisplayAccessibleState state;
    state.phase = PhaseOf(session);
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

bool DisplayAccessibleState::SameAs(const SessionManager& session) const {
    const Phase now = PhaseOf(session);
    return now == phase &&
           (now == Phase::NoSession ||
            (index == session.GetCurrentIndex() && count == session.GetActivityCount()));
}

const char* DisplayAccessibleState::PhaseText(Phase phase) {
    switch (phase) {
        case Phase::NoSession:
            return "no session";
        case Phase::Running:
            return "running";
        case Phase::Paused:
            return "paused";
        case Phase::AwaitingCompletion:
            return "awaiting completion";
    }
    return "";
}

std::string DisplayAccessibleState::Name() const {
    if (phase == Phase::NoSession) {
        return "No session running";
    }
    return listName + ": " + activityName + ", " + PhaseText(phase);
}

std::string DisplayAccessibleState::Description() const {
    if (phase == Phase::NoSession) {
        return "No session running.";
    }
    std::string text = "Activity " + std::to_string(index + 1) + " of " + std::to_string(count) +
                       " in " + listName + ": " + activityName + " (" +
                       (reminder ? "reminder" : "timer") + "), " + PhaseText(phase) + ".";
    text += nextName.empty() ? " Last activity." : " Next: " + nextName + ".";
    return text;
}

std::string DisplayAccessibleState::TimeLeft(const SessionManager& session) {
    switch (PhaseOf(session)) {
        case Phase::NoSession:
            return "No session running";
        case Phase::AwaitingCompletion:
            return "Awaiting completion";
        default:
            break;
    }
    const auto activity = session.GetCurrentActivity();
    if (activity && activity->GetType() == ActivityType::Reminder) {
        return "Awaiting completion";
    }
    return "Time left: " + session.GetCurrentStatusText();
}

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
    const bool last = session.currentIndex + 1 >= session.activityCount;
    const char* names[DisplayLayout::kButtonCount] = {
        "Previous", last ? "Finish" : "Next", "Run", "Pause", "Reset", "Complete", "Settings"};
    std::vector<AccessibleItem> buttons;
    for (int button = 0; button < DisplayLayout::kButtonCount; ++button) {
        AccessibleItem item;
        item.role = AccessibleRole::PushButton;
        item.name = names[button];
        item.pressable = true;
        const int command = ButtonCommand(button);
        item.enabled = command == 0 || Offers(offered, command);
        buttons.push_back(item);
    }
    return buttons;
}

}  // namespace quillmark
