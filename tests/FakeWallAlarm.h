#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "session/WallAlarm.h"

namespace quillmark::testing {

// An alarm that goes off only when the test rings it; remembers when it is
// set for.
class FakeWallAlarm : public WallAlarm {
public:
    void Set(std::int64_t unixMilliseconds, std::function<void()> ring) override {
        at = unixMilliseconds;
        ring_ = std::move(ring);
        ++sets;
    }
    void Cancel() override {
        at.reset();
        ring_ = nullptr;
    }

    // Goes off as the real one would, at its moment or after the clock was
    // set; false when it was not armed.
    bool Ring() {
        if (!ring_) {
            return false;
        }
        auto ring = std::move(ring_);
        ring_ = nullptr;
        at.reset();
        ring();
        return true;
    }

    std::optional<std::int64_t> at;
    int sets = 0;

private:
    std::function<void()> ring_;
};

}  // namespace quillmark::testing
