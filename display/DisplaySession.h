#pragma once

#include <cstdint>
#include <string>

#include "model/ActivityColour.h"
#include "session/SessionCommandStates.h"

namespace quillmark {

class SessionManager;

// What the display's layout reads of the running session, taken at once so
// the layout is plain arithmetic over values.
struct DisplaySession {
    static DisplaySession From(const SessionManager& session);

    // The colours the display heads for: the activity's own while it runs,
    // the idle ones while paused or without a current activity; opaque.
    ActivityColour Background() const;
    ActivityColour Foreground() const;
    // The countdown's colour: the foreground, and once the running timer is
    // about to end, an amber of its own that reads on the activity's colour.
    ActivityColour CountdownColour() const;
    // The session commands this state offers, as every menu, button and key
    // of the display and the tray offers them.
    SessionCommandStates Commands() const;

    // SessionManager::IsRunning: whether the session commands are offered.
    bool running = false;
    bool hasCurrentActivity = false;
    bool paused = false;
    bool changingActivity = false;
    // The running timer is about to end (SessionManager::IsEndWarned).
    bool endWarned = false;
    int currentIndex = -1;
    int activityCount = 0;
    bool canMarkCompleted = false;
    bool timer = false;     // the current activity is a timer
    bool overtime = false;  // SessionManager::IsInOvertime
    // A session of a stored list (not a Quick Timer), and whether it counts
    // overtime (SessionManager::GetCountsOvertime).
    bool storedList = false;
    bool countsOvertime = false;
    // The current timer's time left now (never below 0) and the time it is
    // given (its planned length, with any minute more).
    std::int32_t secondsLeft = 0;
    std::int32_t plannedSeconds = 0;
    std::string previousName;
    std::string nextName;
    ActivityColour activityForeground;
    ActivityColour activityBackground;
};

}  // namespace quillmark
