#pragma once

#include <cstdint>

namespace quillmark {

// The session's time source, in whole seconds. Only differences between two
// readings mean anything. Abstract so tests can step time by hand; the real
// one is SteadyClock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t NowSeconds() = 0;
};

}  // namespace quillmark
