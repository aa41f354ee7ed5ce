#pragma once

#include "util/WallClock.h"

namespace quillmark {

// Reads std::chrono::system_clock, the system's time of day.
class SystemWallClock : public WallClock {
public:
    std::int64_t UnixMilliseconds() const override;
};

}  // namespace quillmark
