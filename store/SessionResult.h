#pragma once

#include <string>

#include "model/ActivityColour.h"

namespace quillmark {

// One row of the session viewer: one activity visit of a stored session.
struct SessionResult {
    // The activity's current name while it still exists in a list, otherwise
    // the name recorded with the session.
    std::string activityName;
    // Date-time texts of the visit.
    std::string started;
    std::string stopped;
    // Percentage of the activity done, 0 to 100.
    float percentCompleted = 0.0f;

    // What the activity's list holds now, while it still exists: the
    // session stores neither its kind nor its planned time.
    enum class Kind { Unknown, Timer, Reminder };
    Kind kind = Kind::Unknown;
    // A timer's duration in seconds; -1 when unknown or a reminder.
    long long plannedSeconds = -1;
    // The display background of the activity, when it is known.
    bool hasColour = false;
    ActivityColour colour{};
    // Seconds the visit stood paused, and its real seconds, pauses left out
    // (VisitSeconds).
    long long pausedSeconds = 0;
    long long seconds = 0;
};

}  // namespace quillmark
