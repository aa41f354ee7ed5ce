/*
 * Checks which items the display's context menu offers for given window options and session state.
 * A test fills in plain values, calls DisplayMenuEntries and compares the list, flattened by
 * MenuText into one line, with a literal. In that line a bar stands between entries, a star marks
 * a checked item, a tilde a disabled one and a lone dash a separator, so order, captions and marks
 * are compared at once.
 */
#include "display/DisplayMenuEntries.h"

#include <gtest/gtest.h>

#include <string>

#include "display/DisplaySession.h"
#include "tests/MenuText.h"

namespace quillmark {
namespace {

using testing::MenuText;

TEST(DisplayMenuEntriesTest, OffersTheCommandsOfTheSessionState) {
    // What default options give whatever the session; the cases below append the session's
    // commands to it.
    const std::string options =
        "F&ullscreen | &Always On Top | *Show &Window Border | - | *Show &End Time | *Show "
        "Pro&gress | *Scale &Text With Window | &Large Countdown | - | &Customize Activity Font... "
        "| "
        "&Pause Session Between Activities";
    // One flag sets both fields: a reminder can be marked completed and is no timer. Its case
    // expects no pause, restart or add-minute item.
    auto session = [](int index, int count, bool paused, bool reminder) {
        DisplaySession s;
        s.running = true;
        s.hasCurrentActivity = true;
        s.currentIndex = index;
        s.activityCount = count;
        s.paused = paused;
        s.canMarkCompleted = reminder;
        s.timer = !reminder;
        return s;
    };
    // Count Overtime hangs on storedList and its check on countsOvertime, so the second of these
    // two sessions expects the item unchecked.
    DisplaySession overtime = session(0, 3, false, false);
    overtime.storedList = true;
    overtime.countsOvertime = true;
    overtime.overtime = true;
    DisplaySession stored = session(0, 3, false, false);
    stored.storedList = true;
    // Session commands that do not apply are left out, not disabled: index 0 of 3 has no Previous
    // Activity. At the last index Finish Session takes the place of Next Activity.
    struct Case {
        const char* name;
        DisplaySession session;
        std::string expected;
    } cases[] = {
        {"no session", DisplaySession{}, options},
        {"first of three", session(0, 3, false, false),
         options + " | - | &Pause Session | - | &Restart Activity | +1 &Minute | &Next Activity | "
                   "- | &Stop Session"},
        {"a stored list's, counting overtime", overtime,
         options + " | *Count &Overtime | - | &Pause Session | - | &Restart Activity | +1 &Minute | "
                   "&Next Activity | - | &Stop Session"},
        {"a stored list's", stored,
         options + " | Count &Overtime | - | &Pause Session | - | &Restart Activity | +1 &Minute | "
                   "&Next Activity | - | &Stop Session"},
        {"paused in the middle", session(1, 3, true, false),
         options + " | - | Un&pause Session | - | P&revious Activity | &Restart Activity | "
                   "+1 &Minute | &Next Activity | - | &Stop Session"},
        {"last", session(2, 3, false, false),
         options + " | - | &Pause Session | - | P&revious Activity | &Restart Activity | "
                   "+1 &Minute | &Finish Session | - | &Stop Session"},
        {"reminder", session(1, 3, false, true),
         options + " | - | P&revious Activity | &Mark Activity Completed | &Next Activity | - | "
                   "&Stop Session"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, MenuText(DisplayMenuEntries({}, c.session))) << c.name;
    }
}

TEST(DisplayMenuEntriesTest, ChecksTheWindowOptions) {
    // showProgress and keepAbove keep their defaults; the other fields are the opposite of theirs,
    // so an item tied to the wrong field shows as a wrong star.
    DisplayMenuOptions options;
    options.fullscreen = true;
    options.alwaysOnTop = true;
    options.showBorder = false;
    options.pauseBetweenActivities = true;
    options.showEndTime = false;
    options.scaleText = false;
    options.largeCountdown = true;
    EXPECT_EQ(
        "*F&ullscreen | *&Always On Top | Show &Window Border | - | Show &End Time | "
        "*Show Pro&gress | Scale &Text With Window | *&Large Countdown | - | "
        "&Customize Activity Font... | *&Pause Session Between Activities",
        MenuText(DisplayMenuEntries(options, DisplaySession{})));
}

TEST(DisplayMenuEntriesTest, AlwaysOnTopIsDisabledAndUncheckedWhereTheDesktopCannotDoIt) {
    using KeepAbove = DesktopAbilities::KeepAbove;
    for (const KeepAbove support :
         {KeepAbove::NotOnWayland, KeepAbove::NoWindowManager, KeepAbove::NotByWindowManager}) {
        DisplayMenuOptions options;
        options.alwaysOnTop = true;  // the stored choice, kept
        options.keepAbove = support;
        const auto entries = DisplayMenuEntries(options, DisplaySession{});
        EXPECT_EQ(
            "F&ullscreen | ~&Always On Top | *Show &Window Border | - | *Show &End Time | *Show "
            "Pro&gress | *Scale &Text With Window | &Large Countdown | - | "
            "&Customize Activity Font... | &Pause Session Between Activities",
            MenuText(entries))
            << static_cast<int>(support);
        // Entry 1 is Always On Top, right after Fullscreen.
        EXPECT_EQ(DesktopAbilities::KeepAboveReason(support), entries[1].help);
    }
}

}  // namespace
}  // namespace quillmark
