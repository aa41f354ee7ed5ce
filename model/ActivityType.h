#pragma once

#include <cstdint>

namespace quillmark {

// The kind of an activity; the numeric values are stored in the database.
enum class ActivityType : std::int32_t {
    Timer = 0,     // a block of time; the duration is its length in seconds
    Reminder = 1,  // a task to tick off; the duration is 0
};

}  // namespace quillmark
