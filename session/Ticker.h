#pragma once

#include <functional>

namespace quillmark {

// A repeating timer that calls back on the GUI thread. Abstract so the core
// needs no toolkit and tests can fire ticks themselves; the program's one is a
// toolkit timer.
class Ticker {
public:
    virtual ~Ticker() = default;
    // Starts (or restarts) calling `onTick` every `intervalMilliseconds`.
    virtual void Start(int intervalMilliseconds, std::function<void()> onTick) = 0;
    virtual void Stop() = 0;
};

}  // namespace quillmark
