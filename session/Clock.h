#pragma once

#include <cstdint>

namespace quillmark {

// The session's time source, in milliseconds. Only differences between two
// readings mean anything. Abstract so tests can step time by hand; the real
// one is SteadyClock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t NowMilliseconds() = 0;
};

}  // namespace quillmark
