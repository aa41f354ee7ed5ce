#include "display/DisplaySession.h"

#include "display/DisplayColours.h"
#include "session/SessionManager.h"

namespace quillmark {

DisplaySession DisplaySession::From(const SessionManager& session) {
    DisplaySession snapshot;
    snapshot.running = session.IsRunning();
    snapshot.hasCurrentActivity = session.HasCurrentActivity();
    snapshot.paused = session.IsPaused();
    snapshot.changingActivity = session.IsChangingActivity();
    snapshot.currentIndex = session.GetCurrentIndex();
    snapshot.activityCount = session.GetActivityCount();
    snapshot.canMarkCompleted = session.CanMarkCompleted();
    if (const auto activity = session.GetCurrentActivity()) {
        snapshot.timer = activity->GetType() == ActivityType::Timer;
        snapshot.secondsLeft = session.GetSecondsLeftNow();
        snapshot.plannedSeconds = session.GetCurrentActivityState()->durationSeconds;
    }
    snapshot.previousName = session.GetPreviousActivityName();
    snapshot.nextName = session.GetNextActivityName();
    snapshot.activityForeground = session.GetCurrentForegroundColour();
    snapshot.activityBackground = session.GetCurrentBackgroundColour();
    return snapshot;
}

SessionCommandStates DisplaySession::Commands() const {
    return SessionCommandStates::Of(running, currentIndex, activityCount, paused,
                                    canMarkCompleted);
}

ActivityColour DisplaySession::Background() const {
    return hasCurrentActivity && !paused ? Opaque(activityBackground)
                                         : DisplayColours::kIdleBackground;
}

ActivityColour DisplaySession::Foreground() const {
    return hasCurrentActivity && !paused ? Opaque(activityForeground)
                                         : DisplayColours::kIdleForeground;
}

}  // namespace quillmark
