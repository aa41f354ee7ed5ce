#pragma once

#include "session/Clock.h"

namespace quillmark::testing {

// A clock that moves only when the test says so.
class FakeClock : public Clock {
public:
    std::int64_t NowMilliseconds() override { return now; }
    void Advance(std::int64_t milliseconds) { now += milliseconds; }
    void AdvanceSeconds(std::int64_t seconds) { now += seconds * 1000; }

    std::int64_t now = 1'000'000;
};

}  // namespace quillmark::testing
