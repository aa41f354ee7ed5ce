#pragma once

#include <functional>
#include <utility>

#include "session/Ticker.h"

namespace quillmark::testing {

// A ticker that fires only when the test calls Fire(); remembers how it was
// started.
class FakeTicker : public Ticker {
public:
    void Start(int intervalMilliseconds, std::function<void()> onTick) override {
        running = true;
        once = false;
        interval = intervalMilliseconds;
        callback = std::move(onTick);
        ++starts;
    }
    void StartOnce(int delayMilliseconds, std::function<void()> onTick) override {
        Start(delayMilliseconds, std::move(onTick));
        once = true;
    }
    void Stop() override { running = false; }

    // One tick, as the real timer would deliver it while running.
    void Fire() {
        if (running && callback) {
            running = !once;
            auto onTick = callback;  // it may start the ticker anew
            onTick();
        }
    }

    bool running = false;
    bool once = false;  // the last start was a single wake
    int interval = 0;  // or the single wake's delay
    int starts = 0;
    std::function<void()> callback;
};

}  // namespace quillmark::testing
