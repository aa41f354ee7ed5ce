#include "session/SessionCommandStates.h"

#include "session/SessionManager.h"

namespace quillmark {

SessionCommandStates SessionCommandStates::Of(bool running, int index, int count, bool paused,
                                              bool canMarkCompleted) {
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
    states.nextFinishes = index + 1 >= count;
    states.stop = true;
    states.showDisplay = true;
    return states;
}

SessionCommandStates SessionCommandStates::From(const SessionManager& session) {
    return Of(session.IsRunning(), session.GetCurrentIndex(), session.GetActivityCount(), session.IsPaused(),
              session.CanMarkCompleted());
}

}  // namespace quillmark
