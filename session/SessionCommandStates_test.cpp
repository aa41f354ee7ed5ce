#include "session/SessionCommandStates.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/SessionRig.h"

namespace quillmark {
namespace {

using testing::SessionRig;

// The states as nine digits: pause, unpause, previous, restart, mark
// completed, next, next finishes, stop, show display.
std::string Digits(const SessionCommandStates& s) {
    std::string digits;
    for (bool on : {s.pause, s.unpause, s.previous, s.restart, s.markCompleted, s.next,
                    s.nextFinishes, s.stop, s.showDisplay}) {
        digits += on ? '1' : '0';
    }
    return digits;
}

TEST(SessionCommandStatesTest, FollowTheSessionsState) {
    const struct {
        const char* name;
        bool running;
        int index, count;
        bool paused, reminder;
        const char* states;
    } cases[] = {
        {"no session", false, -1, 0, false, false, "000000000"},
        {"first timer of three", true, 0, 3, false, false, "100101011"},
        {"middle timer, paused", true, 1, 3, true, false, "011101011"},
        {"last timer", true, 2, 3, false, false, "101101111"},
        {"a one-timer Quick Timer", true, 0, 1, false, false, "100101111"},
        {"reminder waiting, first", true, 0, 2, false, true, "000011011"},
        {"reminder waiting, last", true, 1, 2, false, true, "001011111"},
        {"reminder waiting in a paused session", true, 1, 3, true, true, "001011011"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.states, Digits(SessionCommandStates::Of(c.running, c.index, c.count, c.paused,
                                                            c.reminder)))
            << c.name;
    }
}

TEST(SessionCommandStatesTest, ReadTheSessionManager) {
    SessionRig rig;
    EXPECT_EQ("000000000", Digits(SessionCommandStates::From(rig.session)));
    rig.Start({SessionRig::Timer("Stretch", 60), SessionRig::Reminder("Water"),
               SessionRig::Timer("Plank", 60)});
    EXPECT_EQ("100101011", Digits(SessionCommandStates::From(rig.session))) << "first timer";
    rig.commands.TogglePause();
    EXPECT_EQ("010101011", Digits(SessionCommandStates::From(rig.session))) << "paused";
    rig.commands.NextActivity();
    EXPECT_EQ("001011011", Digits(SessionCommandStates::From(rig.session))) << "reminder";
    rig.commands.MarkActivityCompleted();
    ASSERT_EQ(2, rig.session.GetCurrentIndex());
    EXPECT_EQ("101101111", Digits(SessionCommandStates::From(rig.session))) << "last timer";
    rig.commands.StopSession();
    EXPECT_EQ("000000000", Digits(SessionCommandStates::From(rig.session))) << "stopped";
}

}  // namespace
}  // namespace quillmark
