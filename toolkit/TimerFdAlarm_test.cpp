#include "toolkit/TimerFdAlarm.h"

#include <glib.h>

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "util/SystemWallClock.h"

namespace quillmark {
namespace {

// Runs the main loop until `done` or a generous limit.
bool RunUntil(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < limit) {
        g_main_context_iteration(nullptr, TRUE);
    }
    return done();
}

// A wake-up of the loop now and then, so RunUntil looks at its limit.
class Heartbeat {
public:
    Heartbeat() : source_(g_timeout_add(200, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr)) {}
    ~Heartbeat() { g_source_remove(source_); }

private:
    guint source_;
};

TEST(TimerFdAlarmTest, RingsOnceAtItsMomentOfTheWallClock) {
    const Heartbeat heartbeat;
    const SystemWallClock clock;
    TimerFdAlarm alarm;
    std::vector<std::string> rung;
    std::int64_t rungAt = 0;

    const std::int64_t moment = clock.UnixMilliseconds() + 300;
    alarm.Set(moment, [&] {
        rung.push_back("first");
        rungAt = clock.UnixMilliseconds();
    });
    ASSERT_TRUE(RunUntil([&] { return !rung.empty(); }));
    EXPECT_GE(rungAt, moment);

    // Re-armed from its own ring, for a moment already past: at once.
    alarm.Set(moment - 60'000, [&] { rung.push_back("past"); });
    ASSERT_TRUE(RunUntil([&] { return rung.size() == 2; }));

    // A cancelled alarm stays quiet; a later one rings, and only it.
    alarm.Set(clock.UnixMilliseconds() + 100, [&] { rung.push_back("cancelled"); });
    alarm.Cancel();
    alarm.Set(clock.UnixMilliseconds() + 400, [&] { rung.push_back("replaced"); });
    alarm.Set(clock.UnixMilliseconds() + 500, [&] { rung.push_back("last"); });
    ASSERT_TRUE(RunUntil([&] { return rung.size() == 3; }));
    EXPECT_EQ((std::vector<std::string>{"first", "past", "last"}), rung);
}

}  // namespace
}  // namespace quillmark
