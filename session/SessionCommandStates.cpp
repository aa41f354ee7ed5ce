#include "session/SessionCommandStates.h"

#include "model/Activity.h"
#include "session/SessionManager.h"

namespace quillmark {

SessionCommandStates SessionCommandStates::Of(bool running, int index, int count, bool paused,
                                              bool canMarkCompleted, bool timer) {
    SessionCommandStates states;
    if (!running) {
        return states;
    }
    // A reminder waiting to be marked runs even in a paused session, and
    // has no time to pause or to run again.
    states.pause = !canMarkCompleted && !paused;
    states.unpause = !canMarkCompleted && paused;
    states.previous = index > 0;
    states.restart = !canMarkCompleted;
    states.markCompleted = canMarkCompleted;
    states.next = true;
    // A reminder has no time to add to.
    states.addMinute = timer;
    states.nextFinishes = index + 1 >= count;
    states.stop = true;
    states.showDisplay = true;
    return states;
}

SessionCommandStates SessionCommandStates::From(const SessionManager& session) {
    const auto activity = session.GetCurrentActivity();
    return Of(session.IsRunning(), session.GetCurrentIndex(), session.GetActivityCount(),
              session.IsPaused(), session.CanMarkCompleted(),
              activity && activity->GetType() == ActivityType::Timer);
}

}  // namespace quillmark
