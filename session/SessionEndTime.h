#pragma once

#include <cstdint>
#include <string>

#include "util/TimeOfDayText.h"

namespace quillmark {

class SessionManager;
class TimeZone;
class WallClock;

// When the running session is done if each activity from now on runs its
// planned time: now, plus the current timer's time left as the engine
// counts it (never below 0), plus the planned lengths of the timers after
// it. A reminder counts no time. A paused session is counted as if resumed
// now, so its end moves on with the clock while it stays paused.
class SessionEndTime {
public:
    // The seconds still to run; 0 without a running session.
    static std::int64_t SecondsToRun(const SessionManager& session);
    // Unix seconds; 0 without a running session.
    static std::int64_t EndsAt(const SessionManager& session, const WallClock& wallClock);

    // The display's line under the countdown: "Done at 07:42", paused
    // "Paused — done at 07:48 if resumed now", in the user's language and
    // clock; empty for an end of 0.
    static std::string Line(std::int64_t endsAt, bool paused, const TimeZone& zone, ClockForm form);

    // The end, held steady: the wall clock's seconds and the countdown's
    // ticks do not turn over together, so now plus the time left wavers by
    // a second as a session runs to plan. An end within a second of the one
    // held keeps the one held.
    std::int64_t Steady(std::int64_t endsAt);

private:
    std::int64_t held_ = 0;
};

}  // namespace quillmark
