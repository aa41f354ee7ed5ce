#pragma once

#include <functional>

#include "session/WallAlarm.h"

namespace quillmark {

// The wall-clock alarm as the kernel keeps it: a timerfd on CLOCK_REALTIME
// set for an absolute moment and cancelled when the clock is set
// (TFD_TIMER_CANCEL_ON_SET), watched by the toolkit's main loop. It costs no
// wake-up while it waits, goes off on waking from a sleep that passed its
// moment, and rings at once after the clock is set.
class TimerFdAlarm : public WallAlarm {
public:
    TimerFdAlarm();
    ~TimerFdAlarm() override;
    TimerFdAlarm(const TimerFdAlarm&) = delete;
    TimerFdAlarm& operator=(const TimerFdAlarm&) = delete;

    void Set(std::int64_t unixMilliseconds, std::function<void()> ring) override;
    void Cancel() override;

private:
    static int OnReadable(int fd, unsigned condition, void* self);
    void Disarm();

    int fd_ = -1;
    unsigned source_ = 0;
    std::function<void()> ring_;
};

}  // namespace quillmark
