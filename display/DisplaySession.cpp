#include "display/DisplaySession.h"

#include "display/Contrast.h"
#include "display/DisplayColours.h"
#include "session/SessionManager.h"

namespace quillmark {

DisplaySession DisplaySession::From(const SessionManager& session) {
    DisplaySession snapshot;
    snapshot.running = session.IsRunning();
    snapshot.hasCurrentActivity = session.HasCurrentActivity();
    snapshot.paused = session.IsPaused();
    snapshot.changingActivity = session.IsChangingActivity();
    snapshot.endWarned = session.IsEndWarned();
    snapshot.currentIndex = session.GetCurrentIndex();
    snapshot.activityCount = session.GetActivityCount();
    snapshot.canMarkCompleted = session.CanMarkCompleted();
    const auto activity = session.GetCurrentActivity();
    snapshot.timer = activity && activity->GetType() == ActivityType::Timer;
    snapshot.overtime = session.IsInOvertime();
    snapshot.storedList = session.IsRecordingMetrics();
    snapshot.countsOvertime = session.GetCountsOvertime();
    if (activity) {
        snapshot.secondsLeft = session.GetSecondsLeftNow();
        // The time it is given, a minute more included, so that the bar
        // starts full again.
        snapshot.plannedSeconds = static_cast<std::int32_t>(
            std::min<std::int64_t>(session.GetCurrentActivityState()->GivenSeconds(), INT32_MAX));
    }
    snapshot.previousName = session.GetPreviousActivityName();
    snapshot.nextName = session.GetNextActivityName();
    snapshot.activityForeground = session.GetCurrentForegroundColour();
    snapshot.activityBackground = session.GetCurrentBackgroundColour();
    return snapshot;
}

SessionCommandStates DisplaySession::Commands() const {
    return SessionCommandStates::Of(running, currentIndex, activityCount, paused,
                                    canMarkCompleted, timer);
}

ActivityColour DisplaySession::Background() const {
    // A paused activity keeps its own colours in the snapshot; the idle one is chosen here, at
    // each call.
    return hasCurrentActivity && !paused ? Opaque(activityBackground)
                                         : DisplayColours::kIdleBackground;
}

ActivityColour DisplaySession::CountdownColour() const {
    if (!endWarned || !hasCurrentActivity || paused) {
        return Foreground();
    }
    // Amber that reads on the activity's ground: the light one on a dark
    // ground, the deep one on a light ground; on a middling ground, that
    // amber moved toward white or black just as far as it takes to read.
    const ActivityColour ground = Opaque(activityBackground);
    const Rgb rgb{ground.red, ground.green, ground.blue};
    const Rgb light{255, 196, 0};
    const Rgb deep{122, 62, 0};
    const Rgb chosen = contrast::Ratio(rgb, light) >= contrast::Ratio(rgb, deep) ? light : deep;
    const Rgb extreme = contrast::ExtremeAgainst(rgb);
    constexpr int kSteps = 32;
    Rgb ink = chosen;
    for (int step = 1; step <= kSteps && contrast::Ratio(rgb, ink) < contrast::kText; ++step) {
        ink = contrast::Mix(chosen, extreme, double(step) / kSteps);
    }
    return {ink.red, ink.green, ink.blue, 255};
}

ActivityColour DisplaySession::Foreground() const {
    return hasCurrentActivity && !paused ? Opaque(activityForeground)
                                         : DisplayColours::kIdleForeground;
}

}  // namespace quillmark
