#pragma once

#include <string>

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
};

}  // namespace quillmark
