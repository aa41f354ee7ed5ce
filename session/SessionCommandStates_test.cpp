/*
 * Compares the flags of SessionCommandStates, written out as digits, with expected strings for
 * different moments of a session. The first test feeds plain values to Of and needs no session;
 * the second drives the rig's session by commands and reads the flags with From after each step.
 * Both go through Digits, whose field order is the key to the expected strings.
 */
#include "session/SessionCommandStates.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/SessionRig.h"

namespace quillmark {
namespace {

using testing::SessionRig;

// The states as ten digits: pause, unpause, previous, restart, mark
// completed, next, next finishes, stop, show display, add a minute.
std::string Digits(const SessionCommandStates& s) {
    std::string digits;
    // Reordering this list would change the meaning of the expected strings below: "0010110110",
    // for instance, says that previous, mark completed, next, stop and show display are on.
    for (bool on : {s.pause, s.unpause, s.previous, s.restart, s.markCompleted, s.next,
                    s.nextFinishes, s.stop, s.showDisplay, s.addMinute}) {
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
        {"no session", false, -1, 0, false, false, "0000000000"},
        {"first timer of three", true, 0, 3, false, false, "1001010111"},
        {"middle timer, paused", true, 1, 3, true, false, "0111010111"},
        {"last timer", true, 2, 3, false, false, "1011011111"},
        {"a one-timer Quick Timer", true, 0, 1, false, false, "1001011111"},
        {"reminder waiting, first", true, 0, 2, false, true, "0000110110"},
        {"reminder waiting, last", true, 1, 2, false, true, "0010111110"},
        {"reminder waiting in a paused session", true, 1, 3, true, true, "0010110110"},
    };
    for (const auto& c : cases) {
        // The last argument holds for a running session that is not on a waiting reminder, so the
        // last digit, addMinute, is 1 in exactly those rows.
        EXPECT_EQ(c.states, Digits(SessionCommandStates::Of(c.running, c.index, c.count, c.paused,
                                                            c.reminder, c.running && !c.reminder)))
            << c.name;
    }
}

TEST(SessionCommandStatesTest, ReadTheSessionManager) {
    SessionRig rig;
    EXPECT_EQ("0000000000", Digits(SessionCommandStates::From(rig.session)));
    rig.Start({SessionRig::Timer("Stretch", 60), SessionRig::Reminder("Water"),
               SessionRig::Timer("Plank", 60)});
    EXPECT_EQ("1001010111", Digits(SessionCommandStates::From(rig.session))) << "first timer";
    rig.commands.TogglePause();
    EXPECT_EQ("0101010111", Digits(SessionCommandStates::From(rig.session))) << "paused";
    rig.commands.NextActivity();
    EXPECT_EQ("0010110110", Digits(SessionCommandStates::From(rig.session))) << "reminder";
    // Marking the reminder moves on to the last timer and also ends the pause, so pause is offered
    // again in place of unpause.
    rig.commands.MarkActivityCompleted();
    ASSERT_EQ(2, rig.session.GetCurrentIndex());
    EXPECT_EQ("1011011111", Digits(SessionCommandStates::From(rig.session))) << "last timer";
    rig.commands.StopSession();
    EXPECT_EQ("0000000000", Digits(SessionCommandStates::From(rig.session))) << "stopped";
}

}  // namespace
}  // namespace quillmark
