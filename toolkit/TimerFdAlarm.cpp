/*
 * Calls one stored callback on the main loop when a wall-clock moment comes. The constructor opens
 * the timer descriptor and has GLib watch it; Set stores the callback and arms the timer, and
 * OnReadable, run by the loop, disarms it and calls the callback. There is a single slot, so a
 * later Set replaces the earlier callback and moment.
 */
#include "toolkit/TimerFdAlarm.h"

#include <glib-unix.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <utility>

namespace quillmark {

TimerFdAlarm::TimerFdAlarm() {
    fd_ = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd_ >= 0) {
        source_ = g_unix_fd_add(
            fd_, G_IO_IN,
            [](gint fd, GIOCondition condition, gpointer self) -> gboolean {
                return OnReadable(fd, condition, self);
            },
            this);
    }
}

TimerFdAlarm::~TimerFdAlarm() {
    if (source_ != 0) {
        // The watch is removed before the descriptor is closed, so the loop never polls a closed
        // or reused number.
        g_source_remove(source_);
    }
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void TimerFdAlarm::Set(std::int64_t unixMilliseconds, std::function<void()> ring) {
    ring_ = std::move(ring);
    if (fd_ < 0) {
        return;
    }
    // Never 0, which would disarm it: a moment at or before 1970 rings at once.
    const std::int64_t at = unixMilliseconds > 0 ? unixMilliseconds : 1;
    itimerspec when{};
    when.it_value.tv_sec = static_cast<time_t>(at / 1000);
    // 1500 ms becomes 1 s and 500,000,000 ns; the remainder stays below the billion at which the
    // kernel refuses the value.
    when.it_value.tv_nsec = static_cast<long>(at % 1000 * 1'000'000);
    ::timerfd_settime(fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &when, nullptr);
}

void TimerFdAlarm::Cancel() {
    ring_ = nullptr;
    Disarm();
}

void TimerFdAlarm::Disarm() {
    if (fd_ >= 0) {
        const itimerspec never{};
        ::timerfd_settime(fd_, 0, &never, nullptr);
    }
}

int TimerFdAlarm::OnReadable(int fd, unsigned, void* self) {
    auto& alarm = *static_cast<TimerFdAlarm*>(self);
    // Gone off (the count of expiries) or cancelled by a clock set
    // (ECANCELED): either way it rings, once.
    std::uint64_t expiries = 0;
    // Nothing to read, as when Set armed the timer anew after the loop had seen the old expiry:
    // keep waiting for the new moment.
    if (::read(fd, &expiries, sizeof expiries) < 0 && errno == EAGAIN) {
        return G_SOURCE_CONTINUE;
    }
    alarm.Disarm();
    // The callback leaves its slot before it runs, so it may call Set itself: the new callback and
    // moment are then not wiped here.
    if (auto ring = std::move(alarm.ring_)) {
        alarm.ring_ = nullptr;
        ring();
    }
    return G_SOURCE_CONTINUE;
}

}  // namespace quillmark
