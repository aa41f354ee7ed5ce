#pragma once

#include <cstdint>

namespace quillmark {

// When to read the desktop's idle time where it can only be asked, not
// watched (the X screensaver extension, the screensaver's
// GetSessionIdleTime), and what each reading means. While the user is
// active nothing is read until the moment the idle time would reach the
// threshold, if no input comes first; then it is read again. Once idle, the
// time is read every kWhileIdleMilliseconds, and a reading short of what
// the time since the one before would make it is input: the user is back
// (a reading late, on a busy machine, only makes the idle time longer).
class IdleCheck {
public:
    static constexpr std::int64_t kWhileIdleMilliseconds = 5000;
    // A reading just short of the threshold (a timer a little early, an idle
    // time counted in coarser steps) is read again this much later at least.
    static constexpr std::int64_t kShortestWait = 250;
    // How far short of the expected idle time a reading is still no input:
    // the X server counts in whole milliseconds, a timer fires a little late.
    static constexpr std::int64_t kReadingSlack = 250;

    enum class Change { None, BecameIdle, CameBack };
    struct Step {
        Change change = Change::None;
        // Milliseconds until the next reading.
        std::int64_t nextReading = 0;
    };

    explicit IdleCheck(std::int64_t thresholdMilliseconds);

    // One reading of the idle time, in milliseconds.
    Step Read(std::int64_t idleMilliseconds);
    bool IsIdle() const { return idle_; }

private:
    std::int64_t WaitFor(std::int64_t idleMilliseconds) const;

    std::int64_t threshold_;
    bool idle_ = false;
    // While idle: the idle time the next reading has at least, without input.
    std::int64_t expected_ = 0;
};

}  // namespace quillmark
