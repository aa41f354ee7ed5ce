#pragma once

#include <functional>

namespace quillmark {

// A timer that calls back on the GUI thread, repeating or once. Abstract so
// the core needs no toolkit and tests can fire ticks themselves; the
// program's one is a toolkit timer.
class Ticker {
public:
    virtual ~Ticker() = default;
    // Starts (or restarts) calling `onTick` every `intervalMilliseconds`.
    virtual void Start(int intervalMilliseconds, std::function<void()> onTick) = 0;
    // Starts (or restarts) calling `onTick` once, `delayMilliseconds` from
    // now; a repeating start before then replaces it.
    virtual void StartOnce(int delayMilliseconds, std::function<void()> onTick) = 0;
    virtual void Stop() = 0;
};

}  // namespace quillmark
