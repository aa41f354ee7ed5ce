#pragma once

#include "session/Clock.h"

namespace quillmark {

// Reads std::chrono::steady_clock, which never jumps: setting the system clock
// or a daylight-saving shift neither adds nor removes time from a timer.
class SteadyClock : public Clock {
public:
    std::int64_t NowMilliseconds() override;
};

}  // namespace quillmark
