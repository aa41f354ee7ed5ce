#pragma once

#include <gtk/gtk.h>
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

// Runs the event loop for `ms` milliseconds: only for checking that nothing
// happens over a while. To wait for something, wait for it (RunEventsUntil).
inline void RunEventsFor(int ms) {
    RunEventsUntil([] { return false; }, ms);
}

// Waits until the X server has handled every request sent so far (drawing,
// pointer moves, simulated input), then handles every event that came of
// them, twice over for the events those handlers caused in turn.
inline void SyncWithServer() {
    for (int round = 0; round < 2; ++round) {
        gdk_display_sync(gdk_display_get_default());
        wxYield();
    }
}

}  // namespace quillmark::testing
