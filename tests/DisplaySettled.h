#pragma once

#include <gtest/gtest.h>

#include <chrono>

#include "display/WndDisplay.h"
#include "tests/GuiTesting.h"

namespace quillmark::testing {

// Waits for every fade of `display` to end, its frame timer to stop and its
// last frame to be painted: no paint for a tenth of a second. Fails the test
// when either wait passes `timeoutMs`.
inline void WaitDisplaySettled(WndDisplay& display, int timeoutMs) {
    SyncWithServer();
    ASSERT_TRUE(RunEventsUntil(
        [&] { return !display.GetTheme().IsFading() && !display.IsFrameTimerRunning(); },
        timeoutMs));
    int paints = display.GetPaintCount();
    auto quietSince = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunEventsUntil(
        [&] {
            const auto now = std::chrono::steady_clock::now();
            if (display.GetPaintCount() != paints) {
                paints = display.GetPaintCount();
                quietSince = now;
            }
            return now - quietSince > std::chrono::milliseconds(100);
        },
        timeoutMs));
    SyncWithServer();
}

}  // namespace quillmark::testing
