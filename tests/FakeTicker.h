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
        interval = intervalMilliseconds;
        callback = std::move(onTick);
        ++starts;
    }
    void Stop() override { running = false; }

    // One tick, as the real timer would deliver it while running.
    void Fire() {
        if (running && callback) {
            callback();
        }
    }

    bool running = false;
    int interval = 0;
    int starts = 0;
    std::function<void()> callback;
};

}  // namespace quillmark::testing
