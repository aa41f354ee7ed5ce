#pragma once

#include <wx/timer.h>

#include <functional>

#include "session/Ticker.h"

namespace quillmark {

// The session's ticker over a toolkit timer: ticks arrive on the GUI thread
// from the event loop.
class TimerTicker : public Ticker, private wxTimer {
public:
    TimerTicker() = default;
    ~TimerTicker() override { wxTimer::Stop(); }

    void Start(int intervalMilliseconds, std::function<void()> onTick) override;
    void StartOnce(int delayMilliseconds, std::function<void()> onTick) override;
    void Stop() override;

private:
    void Notify() override;

    std::function<void()> onTick_;
};

}  // namespace quillmark
