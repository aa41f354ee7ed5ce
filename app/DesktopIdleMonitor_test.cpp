#include "app/DesktopIdleMonitor.h"

#include <glib.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quillmark {
namespace {

// Runs the main loop until `done` or `seconds` have passed.
bool RunUntil(const std::function<bool()>& done, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        // Woken by the monitor's own timer at the latest: it reads at least
        // every IdleCheck::kWhileIdleMilliseconds while idle.
        bool woken = false;
        const guint wake = g_timeout_add(
            200,
            [](gpointer flag) {
                *static_cast<bool*>(flag) = true;
                return G_SOURCE_REMOVE;
            },
            &woken);
        g_main_context_iteration(nullptr, TRUE);
        if (!woken) {
            g_source_remove(wake);
        }
    }
    return true;
}

// Input as a user gives it, through the X server (the test's private one).
void MoveThePointer(int x) {
    const std::string command = "xdotool mousemove " + std::to_string(x) + " 300";
    ASSERT_EQ(0, std::system(command.c_str()));
}

// With no idle monitor on a session bus, the X screensaver extension tells:
// idle once the threshold has passed without input, back at the next input,
// idle again once the threshold passes anew.
TEST(DesktopIdleMonitorTest, TheXServersIdleTimeTellsIdleAndBack) {
    std::vector<std::int64_t> idle;
    int back = 0;
    DesktopIdleMonitor monitor(
        nullptr, [&idle](std::int64_t milliseconds) { idle.push_back(milliseconds); },
        [&back] { ++back; });
    ASSERT_TRUE(monitor.HasSource()) << "Xvfb has the MIT-SCREEN-SAVER extension";

    MoveThePointer(100);
    monitor.WatchFor(1500);
    ASSERT_TRUE(RunUntil([&] { return !idle.empty(); }, 60));
    EXPECT_GE(idle[0], 1500);
    EXPECT_EQ(0, back);

    MoveThePointer(400);
    ASSERT_TRUE(RunUntil([&] { return back == 1; }, 60)) << "the input was not noticed";
    EXPECT_EQ(1u, idle.size());

    ASSERT_TRUE(RunUntil([&] { return idle.size() == 2; }, 60));
    EXPECT_GE(idle[1], 1500);

    // Watching no more ends the idleness told of.
    monitor.Watch(0);
    EXPECT_EQ(2, back);
}

}  // namespace
}  // namespace quillmark
