/*
 * Checks the texts and button states given to assistive technologies. The first test drives a real
 * session through SessionRig and compares the texts after each step, taking a new snapshot
 * whenever the old one no longer matches. The second needs no session: it builds DisplaySession
 * values by hand, makes the menu from them and reads the buttons off that menu. The expected texts
 * are the English ones.
 */
#include "display/DisplayAccessibleState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/DisplayMenuEntries.h"
#include "display/DisplaySession.h"
#include "tests/SessionRig.h"

namespace quillmark {
namespace {

using testing::SessionRig;

// A walk through a session: what an assistive technology is told at each
// step, and whether a status update in between would tell it anew.
TEST(DisplayAccessibleStateTest, TellsTheListTheActivityAndItsState) {
    // The steps build on each other, so their order matters. Before Start there is no session,
    // which the first check covers.
    SessionRig rig;
    EXPECT_EQ("No session running", DisplayAccessibleState::From(rig.session).Name());

    // A timer followed by a reminder covers both kinds of activity, and both endings of the
    // description: one with a next activity and one without.
    rig.Start({SessionRig::Timer("Stretch", 90), SessionRig::Reminder("Water the plants")});
    auto told = DisplayAccessibleState::From(rig.session);
    EXPECT_EQ("Morning: Stretch, running", told.Name());
    EXPECT_EQ("Activity 1 of 2 in Morning: Stretch (timer), running. Next: Water the plants.",
              told.Description());
    EXPECT_EQ("Time left: 00:01:30", DisplayAccessibleState::TimeLeft(rig.session));

    // The countdown moves on; the name stays, the time left follows.
    rig.Run(30);
    // After 30 of the 90 seconds, phase, index and count are as they were told, so nothing needs
    // telling again although 60 seconds now read as 00:01:00.
    EXPECT_TRUE(told.SameAs(rig.session));
    EXPECT_EQ("Time left: 00:01:00", DisplayAccessibleState::TimeLeft(rig.session));

    rig.commands.TogglePause();
    // Only the phase differs here; the index and the count are unchanged.
    EXPECT_FALSE(told.SameAs(rig.session));
    told = DisplayAccessibleState::From(rig.session);
    EXPECT_EQ("Morning: Stretch, paused", told.Name());

    // The snapshot in hand still says paused at index 0, so after both commands it differs in
    // phase and in index.
    rig.commands.TogglePause();
    rig.commands.NextActivity();
    EXPECT_FALSE(told.SameAs(rig.session));
    told = DisplayAccessibleState::From(rig.session);
    EXPECT_EQ("Morning: Water the plants, awaiting completion", told.Name());
    EXPECT_EQ(
        "Activity 2 of 2 in Morning: Water the plants (reminder), awaiting completion. Last "
        "activity.",
        told.Description());
    EXPECT_EQ("Awaiting completion", DisplayAccessibleState::TimeLeft(rig.session));

    // The reminder is the last activity, so completing it ends the session, and the phase alone
    // makes the snapshot outdated.
    rig.commands.MarkActivityCompleted();
    EXPECT_FALSE(told.SameAs(rig.session));
    EXPECT_EQ("No session running", DisplayAccessibleState::From(rig.session).Name());
}

// Which picture buttons can be pressed follows what the display's menu
// offers; the settings button always can.
TEST(DisplayAccessibleStateTest, ButtonsAreEnabledAsTheMenuOffersTheirCommands) {
    // Sets what the menu entries and the "Finish" label depend on. The session is always running
    // with a current activity, and a reminder is expressed solely by canMarkCompleted.
    auto session = [](int index, int count, bool paused, bool reminder) {
        DisplaySession s;
        s.running = true;
        s.hasCurrentActivity = true;
        s.currentIndex = index;
        s.activityCount = count;
        s.paused = paused;
        s.canMarkCompleted = reminder;
        return s;
    };
    struct Case {
        const char* name;
        DisplaySession session;
        std::string expected;  // name:enabled, in the layout's order
    } cases[] = {
        {"first timer running", session(0, 3, false, false),
         "Previous:0 Next:1 Run:0 Pause:1 Reset:1 Complete:0 Settings:1"},
        {"paused in the middle", session(1, 3, true, false),
         "Previous:1 Next:1 Run:1 Pause:0 Reset:1 Complete:0 Settings:1"},
        {"last, a reminder", session(2, 3, false, true),
         "Previous:1 Finish:1 Run:0 Pause:0 Reset:0 Complete:1 Settings:1"},
    };
    for (const Case& c : cases) {
        // The menu and the buttons are given the same session, as DisplayAccessible does; two
        // different ones could disagree about what is offered.
        const auto buttons = DisplayAccessibleState::Buttons(
            DisplayMenuEntries({}, c.session), c.session);
        std::string text;
        for (const AccessibleItem& button : buttons) {
            EXPECT_EQ(AccessibleRole::PushButton, button.role) << c.name;
            EXPECT_TRUE(button.pressable) << c.name;
            // Joins all buttons into one string, such as "Previous:0 Next:1", so a single
            // comparison checks names, order and enabled flags.
            text += (text.empty() ? "" : " ") + button.name + ":" + (button.enabled ? "1" : "0");
        }
        EXPECT_EQ(c.expected, text) << c.name;
    }
    // Buttons count from 0, so 6 is the settings button and 5 the complete button, the last with a
    // command of its own.
    EXPECT_EQ(0, DisplayAccessibleState::ButtonCommand(6));
    EXPECT_EQ(kMenuMarkCompleted, DisplayAccessibleState::ButtonCommand(5));
}

}  // namespace
}  // namespace quillmark
