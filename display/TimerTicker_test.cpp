/*
 * Drives the ticker from a live event loop, swapping its callback and stopping it inside a tick,
 * and checks the screen size and font face the desktop reports.
 */
#include "display/TimerTicker.h"

#include <gtest/gtest.h>

#include "display/Desktop.h"
#include "tests/GuiTesting.h"

namespace quillmark {
namespace {

using testing::RunEventsFor;
using testing::RunEventsUntil;

TEST(TimerTickerTest, TicksFromTheEventLoopUntilStoppedAndRestartsWithTheNewCallback) {
    TimerTicker ticker;
    int first = 0;
    int second = 0;
    ticker.Start(10, [&] { ++first; });
    EXPECT_TRUE(RunEventsUntil([&] { return first >= 3; }));
    ticker.Start(10, [&] {
        ++second;
        if (second == 2) {
            ticker.Stop();  // from inside its own tick
        }
    });
    const int firstBefore = first;
    EXPECT_TRUE(RunEventsUntil([&] { return second >= 2; }));
    // Lets the loop run on after the second tick: a timer still going would push second past 2, a
    // kept old callback would raise first.
    RunEventsFor(60);
    EXPECT_EQ(firstBefore, first);
    EXPECT_EQ(2, second);
}

TEST(DesktopTest, ReadsTheScreenAndTheInterfaceFont) {
    int width = 0;
    int height = 0;
    Desktop::GetScreenSize(width, height);
    EXPECT_EQ(1280, width);  // the test's own X server
    EXPECT_EQ(1024, height);
    EXPECT_FALSE(Desktop::GetDefaultFontFace().empty());
}

}  // namespace
}  // namespace quillmark
