#pragma once

#include <cstdint>
#include <functional>

namespace quillmark {

// One alarm at a moment of the wall clock (WallClock), not after a delay: it
// goes off at that reading of the clock however long the machine slept
// before it, at once on waking when the moment passed during the sleep.
// When the clock is set (by hand, by the network time service) while it is
// armed, it calls back at once instead, so the moment can be worked out
// again. Abstract so the core needs no toolkit and tests go off by hand; the
// program's one is a timerfd watched by the toolkit's main loop.
class WallAlarm {
public:
    virtual ~WallAlarm() = default;
    // Arms (or re-arms) the one alarm; `ring` is called once, on the GUI
    // thread, at `unixMilliseconds` or when the clock is set before then.
    virtual void Set(std::int64_t unixMilliseconds, std::function<void()> ring) = 0;
    virtual void Cancel() = 0;
};

}  // namespace quillmark
