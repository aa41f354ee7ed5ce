/*
 * Turns each idle time into a change of state and a wait until the next reading. Read stores idle_
 * and expected_ for the call after it, so readings must come in order.
 */
#include "session/IdleCheck.h"

#include <algorithm>

namespace quillmark {

IdleCheck::IdleCheck(std::int64_t thresholdMilliseconds)
    : threshold_(std::max<std::int64_t>(thresholdMilliseconds, kShortestWait)) {}

IdleCheck::Step IdleCheck::Read(std::int64_t idleMilliseconds) {
    const std::int64_t idle = std::max<std::int64_t>(idleMilliseconds, 0);
    Step step;
    if (!idle_) {
        if (idle >= threshold_) {
            idle_ = true;
            step.change = Change::BecameIdle;
        }
    } else if (idle + kReadingSlack < expected_) {
        // After a reading of 2100, 7100 is expected: 6850 is still idle, 6849 is input.
        idle_ = false;
        step.change = Change::CameBack;
    }
    step.nextReading = idle_ ? kWhileIdleMilliseconds : WaitFor(idle);
    expected_ = idle + step.nextReading;
    return step;
}

std::int64_t IdleCheck::WaitFor(std::int64_t idleMilliseconds) const {
    return std::max(threshold_ - idleMilliseconds, kShortestWait);
}

}  // namespace quillmark
