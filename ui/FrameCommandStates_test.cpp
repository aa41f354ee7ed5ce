#include "ui/FrameCommandStates.h"

#include <string>

#include <gtest/gtest.h>

namespace quillmark {
namespace {

// The open commands as digits in the order of the Command enum: add list,
// edit, remove and duplicate list, add timer and reminder, edit, duplicate,
// remove and convert activity, move up and down, Quick Timer, backup,
// session results, display window, import list, export list.
std::string Digits(const FrameCommandStates& states) {
    std::string digits;
    for (int i = 0; i < FrameCommandStates::kCommandCount; ++i) {
        digits += states.IsOpen(static_cast<FrameCommandStates::Command>(i)) ? '1' : '0';
    }
    return digits;
}

TEST(FrameCommandStatesTest, FollowTheSessionAndTheSelection) {
    const struct {
        const char* name;
        bool running, launching;
        int list, row, count;
        const char* open;
    } cases[] = {
        {"no lists at all", false, false, -1, -1, 0, "100000000000111010"},
        {"an empty list", false, false, 0, -1, 0, "111111000000111011"},
        // Adding needs no row: without one it adds at the end.
        {"a list, no row", false, false, 0, -1, 3, "111111000000111011"},
        {"first row", false, false, 0, 0, 3, "111111111101111011"},
        {"middle row", false, false, 0, 1, 3, "111111111111111011"},
        {"last row", false, false, 0, 2, 3, "111111111110111011"},
        {"the only row", false, false, 0, 0, 1, "111111111100111011"},
        {"a row past the list's end", false, false, 0, 3, 3, "111111000000111011"},
        {"running, with a row", true, false, 0, 1, 3, "000000000000000100"},
        {"running, no lists", true, false, -1, -1, 0, "000000000000000100"},
        {"the launcher open", false, true, 0, 1, 3, "000000000000000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.open, Digits(FrameCommandStates::Compute(c.running, c.launching, c.list, c.row,
                                                             c.count)))
            << c.name;
    }
}

}  // namespace
}  // namespace quillmark
