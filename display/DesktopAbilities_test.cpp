/*
 * Checks the decisions of DesktopAbilities with facts written by hand, so no display is needed.
 * One test runs a table of fact combinations through both the window position and the keep-above
 * decision. The other takes the resulting states to their reasons and checks that the user can
 * tell them apart.
 */
#include "display/DesktopAbilities.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quillmark {
namespace {

using KeepAbove = DesktopAbilities::KeepAbove;

// The facts in each row stand in declaration order: wayland, windowManager, keepAboveListed. A new
// field placed between them would shift the meaning of the rows.
TEST(DesktopAbilitiesTest, DecidesFromTheDesktopsFacts) {
    const struct Case {
        const char* name;
        DesktopAbilities::Facts facts;
        bool tellsPositions;
        KeepAbove keepAbove;
    } cases[] = {
        {"X11, a window manager listing the hint", {false, true, true}, true, KeepAbove::Available},
        {"X11, a window manager without it", {false, true, false}, true,
         KeepAbove::NotByWindowManager},
        {"X11, no window manager", {false, false, false}, true, KeepAbove::NoWindowManager},
        // A hint listed is honoured, even where the redirect was not seen.
        {"X11, the hint listed, no redirect seen", {false, false, true}, true,
         KeepAbove::Available},
        {"Wayland", {true, false, false}, false, KeepAbove::NotOnWayland},
        // Facts of an X server (Xwayland) do not count for a Wayland client.
        {"Wayland, X11 facts too", {true, true, true}, false, KeepAbove::NotOnWayland},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.tellsPositions, DesktopAbilities::TellsWindowPositions(c.facts)) << c.name;
        EXPECT_EQ(c.keepAbove, DesktopAbilities::KeepAboveSupport(c.facts)) << c.name;
    }
}

TEST(DesktopAbilitiesTest, EachReasonIsItsOwnAndAvailableHasNone) {
    EXPECT_EQ("", DesktopAbilities::KeepAboveReason(KeepAbove::Available));
    std::set<std::string> reasons;
    for (const KeepAbove support :
         {KeepAbove::NotOnWayland, KeepAbove::NoWindowManager, KeepAbove::NotByWindowManager}) {
        const std::string reason = DesktopAbilities::KeepAboveReason(support);
        // A scoped enum has no stream output of its own, so a failure shows the state's number.
        EXPECT_FALSE(reason.empty()) << static_cast<int>(support);
        reasons.insert(reason);
    }
    // The set drops duplicates, so a size of three proves that no two states share a text.
    EXPECT_EQ(3u, reasons.size());
}

}  // namespace
}  // namespace quillmark
