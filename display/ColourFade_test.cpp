/*
 * Checks fades at chosen clock values, with no real clock involved. Each case runs one Step on a
 * fresh fade, and IsRunning must agree with what Step returned.
 */
#include "display/ColourFade.h"

#include <gtest/gtest.h>

namespace quillmark {
namespace {

TEST(ColourFadeTest, StepsLinearlyAndEndsOnTheTargetAcrossTheClockWrap) {
    const ActivityColour from{0, 100, 255, 10};
    const ActivityColour to{255, 0, 55, 255};
    struct Case {
        const char* name;
        std::uint32_t startMs;
        std::uint32_t nowMs;
        bool running;
        ActivityColour expected;
    } cases[] = {
        {"at the start", 1000, 1000, true, {0, 100, 255, 10}},
        // Truncated toward zero: 100 - 100 * 0.25 = 75, 255 - 200 * 0.25 = 205.
        {"a quarter in", 1000, 1200, true, {63, 75, 205, 10}},
        {"half way", 1000, 1400, true, {127, 50, 155, 10}},
        {"one ms before the end", 1000, 1799, true, {254, 0, 55, 10}},
        {"at the end", 1000, 1800, false, {255, 0, 55, 255}},
        {"long after", 1000, 90000, false, {255, 0, 55, 255}},
        {"half way across the wrap", 0xFFFFFF00u, 0xFFFFFF00u + 400u, true, {127, 50, 155, 10}},
        {"over across the wrap", 0xFFFFFF00u, 0x00000300u, false, {255, 0, 55, 255}},
    };
    for (const Case& c : cases) {
        ColourFade fade;
        // Start does not set `current`, so the alpha of 10 expected during the fade comes from
        // here.
        fade.current = from;
        // With 800 ms, the case at 1799 has t = 799 / 800: red is 254.68, cut to 254. In the wrap
        // cases 0xFFFFFF00 + 400 becomes 0x90, still 400 ms after the start.
        fade.Start(from, to, c.startMs, 800);
        EXPECT_EQ(c.running, fade.Step(c.nowMs)) << c.name;
        EXPECT_EQ(c.running, fade.IsRunning(c.nowMs)) << c.name;
        EXPECT_EQ(c.expected, fade.current) << c.name << ": " << fade.current.ToText();
    }
}

TEST(ColourFadeTest, ZeroDurationTakesTheTargetAtOnce) {
    ColourFade fade;
    // No time has passed and none is needed: 0 >= 0 ends the fade on the first Step.
    fade.Start({1, 2, 3, 4}, {9, 8, 7, 255}, 500, 0);
    EXPECT_FALSE(fade.Step(500));
    EXPECT_EQ((ActivityColour{9, 8, 7, 255}), fade.current);
}

}  // namespace
}  // namespace quillmark
