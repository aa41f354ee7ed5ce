#pragma once

#include <algorithm>

namespace quillmark {

// How long to wait before each new attempt to reach a service that went
// away: half a second, doubled after every failed attempt up to half a
// minute, and half a second again once it is reached. A bus that restarts
// is back at once; one that stays away costs a wake every 30 s.
class ReconnectDelay {
public:
    static constexpr int kFirstMilliseconds = 500;
    static constexpr int kLongestMilliseconds = 30'000;

    // The wait before the next attempt; each call counts one attempt.
    int Next() {
        const int delay = next_;
        next_ = std::min(next_ * 2, kLongestMilliseconds);
        return delay;
    }
    // The service was reached: a later loss starts from the first delay.
    void Reset() { next_ = kFirstMilliseconds; }

private:
    int next_ = kFirstMilliseconds;
};

}  // namespace quillmark
