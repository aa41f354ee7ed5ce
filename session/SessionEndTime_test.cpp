#include "session/SessionEndTime.h"

#include <gtest/gtest.h>

#include "tests/ScopedTimeZone.h"
#include "tests/SessionRig.h"
#include "util/SystemTimeZone.h"

namespace quillmark {
namespace {

using testing::SessionRig;

class SessionEndTimeTest : public ::testing::Test {
protected:
    // Time passing as it does for the program: both clocks move on.
    void Live(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            rig.wallClock.AdvanceSeconds(1);
            rig.Run(1);
        }
    }
    std::int64_t Now() const { return rig.wallClock.now / 1000; }
    std::int64_t EndsAt() const { return SessionEndTime::EndsAt(rig.session, rig.wallClock); }

    SessionRig rig;
};

TEST_F(SessionEndTimeTest, NowPlusTheTimeLeftPlusThePlannedTimersAfterIt) {
    EXPECT_EQ(0, EndsAt());  // no session
    rig.Start({SessionRig::Timer("Stretch", 300), SessionRig::Reminder("Water"),
               SessionRig::Timer("Read", 600)});
    const std::int64_t start = Now();
    EXPECT_EQ(start + 900, EndsAt());

    // Run to plan, the end stays where it was.
    Live(125);
    EXPECT_EQ(start + 900, EndsAt());

    // The reminder counts nothing, however long it waits.
    Live(175);
    ASSERT_EQ(1, rig.session.GetCurrentIndex());
    Live(40);
    EXPECT_EQ(Now() + 600, EndsAt());

    rig.commands.MarkActivityCompleted();
    if (rig.session.GetCurrentIndex() == 1) {
        rig.commands.NextActivity();
    }
    ASSERT_EQ(2, rig.session.GetCurrentIndex());
    EXPECT_EQ(Now() + 600, EndsAt());

    rig.commands.StopSession();
    EXPECT_EQ(0, EndsAt());
}

TEST_F(SessionEndTimeTest, APausedSessionEndsAsIfResumedNow) {
    rig.Start({SessionRig::Timer("Stretch", 300), SessionRig::Timer("Read", 600)});
    const std::int64_t start = Now();
    Live(100);
    rig.commands.TogglePause();
    Live(60);
    EXPECT_EQ(start + 960, EndsAt());
    Live(30);
    EXPECT_EQ(start + 990, EndsAt());

    // Resumed, it keeps the end of the moment it was resumed.
    rig.commands.TogglePause();
    Live(50);
    EXPECT_EQ(start + 990, EndsAt());
}

TEST_F(SessionEndTimeTest, ATimerAtItsEndAddsNoTimeOfItsOwn) {
    // A timer of no length never ends by itself: it stands at 00:00:00.
    rig.Start({SessionRig::Timer("Open", 0), SessionRig::Timer("Read", 600)});
    Live(30);
    ASSERT_EQ(0, rig.session.GetCurrentIndex());
    EXPECT_EQ(600, SessionEndTime::SecondsToRun(rig.session));
    EXPECT_EQ(Now() + 600, EndsAt());
}

TEST_F(SessionEndTimeTest, TheLineInEitherClockAcrossTheSpringChange) {
    testing::ScopedTimeZone zone("Europe/Berlin");
    const SystemTimeZone berlin;
    // 01:50 winter time on the night the clocks go from 02:00 to 03:00.
    ASSERT_TRUE(rig.wallClock.SetLocal("2027-03-28 01:50:00"));
    rig.Start({SessionRig::Timer("Stretch", 1200), SessionRig::Reminder("Water"),
               SessionRig::Timer("Read", 600)});
    const std::int64_t end = EndsAt();
    EXPECT_EQ("Done at 03:20", SessionEndTime::Line(end, false, berlin, ClockForm::TwentyFourHour));
    EXPECT_EQ("Done at 3:20 AM", SessionEndTime::Line(end, false, berlin, ClockForm::TwelveHour));

    // Paused past the change, a minute's pause is a minute later.
    Live(300);
    rig.commands.TogglePause();
    Live(60);
    EXPECT_EQ("Paused \u2014 done at 03:21 if resumed now",
              SessionEndTime::Line(EndsAt(), true, berlin, ClockForm::TwentyFourHour));
    EXPECT_EQ("", SessionEndTime::Line(0, false, berlin, ClockForm::TwentyFourHour));
}

TEST(SessionEndTimeSteadyTest, AWaverOfASecondKeepsTheEndHeld) {
    SessionEndTime end;
    const struct {
        std::int64_t given;
        std::int64_t held;
    } steps[] = {
        {1000, 1000}, {999, 1000},  {1001, 1000}, {1000, 1000},  // running to plan
        {1002, 1002}, {1004, 1004},                              // paused: it moves on
        {0, 0},       {999, 999},                                // a new session
    };
    for (const auto& step : steps) {
        EXPECT_EQ(step.held, end.Steady(step.given)) << step.given;
    }
}

}  // namespace
}  // namespace quillmark
