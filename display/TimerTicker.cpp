#include "display/TimerTicker.h"

#include <utility>

namespace quillmark {

void TimerTicker::Start(int intervalMilliseconds, std::function<void()> onTick) {
    onTick_ = std::move(onTick);
    wxTimer::Start(intervalMilliseconds, wxTIMER_CONTINUOUS);
}

void TimerTicker::StartOnce(int delayMilliseconds, std::function<void()> onTick) {
    onTick_ = std::move(onTick);
    wxTimer::Start(delayMilliseconds, wxTIMER_ONE_SHOT);
}

void TimerTicker::Stop() { wxTimer::Stop(); }

void TimerTicker::Notify() {
    if (onTick_) {
        // A copy: the callback may restart the ticker with a new one.
        auto onTick = onTick_;
        onTick();
    }
}

}  // namespace quillmark
