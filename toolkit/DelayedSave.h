#pragma once

#include <wx/timer.h>

#include <functional>

namespace quillmark {

// Writes once after a burst of changes settles: each Schedule() restarts the
// wait, so an interactive drag that moves a window dozens of times a second
// writes the settings file once, a moment after it ends. Flush() writes a
// pending change at once (on hiding the window, at exit).
class DelayedSave : private wxTimer {
public:
    static constexpr int kDelayMilliseconds = 500;

    explicit DelayedSave(std::function<void()> save) : save_(std::move(save)) {}
    ~DelayedSave() override { wxTimer::Stop(); }

    void Schedule() { StartOnce(kDelayMilliseconds); }
    void Flush() {
        if (IsPending()) {
            wxTimer::Stop();
            save_();
        }
    }
    bool IsPending() const { return IsRunning(); }

private:
    void Notify() override { save_(); }

    std::function<void()> save_;
};

}  // namespace quillmark
