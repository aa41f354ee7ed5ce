#pragma once

#include <wx/app.h>
#include <wx/utils.h>

#include <chrono>
#include <thread>

namespace quillmark::testing {

// Runs the event loop until `done` holds or `timeoutMs` pass; returns `done`.
template <typename Condition>
bool RunEventsUntil(Condition done, int timeoutMs = 2000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Runs the event loop for `ms` milliseconds.
inline void RunEventsFor(int ms) {
    RunEventsUntil([] { return false; }, ms);
}

}  // namespace quillmark::testing
