#pragma once

#include "session/Clock.h"

namespace quillmark::testing {

// A clock that moves only when the test says so.
class FakeClock : public Clock {
public:
    std::int64_t NowSeconds() override { return now; }
    void Advance(std::int64_t seconds) { now += seconds; }

    std::int64_t now = 1000;
};

}  // namespace quillmark::testing
