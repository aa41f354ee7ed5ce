/*
 * Checks all seven flags of each case at once, so a command opened by mistake fails the test just
 * as a closed one does.
 */
#include "ui/FrameCommandStates.h"

#include <string>

#include <gtest/gtest.h>

namespace quillmark {
namespace {

// The states as seven digits: add list, list commands, activity commands,
// move up, move down, session tools, display window.
std::string Digits(const FrameCommandStates& s) {
    std::string digits;
    for (bool on : {s.addList, s.listCommands, s.activityCommands, s.moveUp, s.moveDown,
                    s.sessionTools, s.displayWindow}) {
        digits += on ? '1' : '0';
    }
    return digits;
}

// Over rows 0, 1 and 2 of three, the two move digits go 01, 11, 10; an only row is first and last
// at once and gets 00.
TEST(FrameCommandStatesTest, FollowTheSessionAndTheSelection) {
    const struct {
        const char* name;
        bool running;
        int list, row, count;
        const char* states;
    } cases[] = {
        {"no lists at all", false, -1, -1, 0, "1000010"},
        {"a list, no row", false, 0, -1, 3, "1100010"},
        {"first row", false, 0, 0, 3, "1110110"},
        {"middle row", false, 0, 1, 3, "1111110"},
        {"last row", false, 0, 2, 3, "1111010"},
        {"the only row", false, 0, 0, 1, "1110010"},
        {"running, with a row", true, 0, 1, 3, "0000001"},
        {"running, no lists", true, -1, -1, 0, "0000001"},
    };
    for (const auto& c : cases) {
        // Digits returns a std::string, so this compares the text and not the pointer held in
        // `states`.
        EXPECT_EQ(c.states, Digits(FrameCommandStates::Compute(c.running, c.list, c.row, c.count)))
            << c.name;
    }
}

}  // namespace
}  // namespace quillmark
