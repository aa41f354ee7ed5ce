#include "display/Contrast.h"

#include <gtest/gtest.h>

namespace quillmark {
namespace {

TEST(ContrastTest, RatiosMatchTheGuidelinesFigures) {
    struct Case {
        Rgb a;
        Rgb b;
        double ratio;
    } cases[] = {
        {{0, 0, 0}, {255, 255, 255}, 21.0},
        {{255, 255, 255}, {0, 0, 0}, 21.0},
        {{0x77, 0x77, 0x77}, {255, 255, 255}, 4.48},  // the grey just short of 4.5:1
        {{0x5F, 0x63, 0x68}, {0x2D, 0x2D, 0x2D}, 2.28},  // the old label on a dark chart
        {{0x80, 0x80, 0x80}, {0x80, 0x80, 0x80}, 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.ratio, contrast::Ratio(c.a, c.b), 0.01) << c.a << " on " << c.b;
    }
}

TEST(ContrastTest, TintReachingStopsAtTheFirstColourThatReachesTheRatio) {
    struct Case {
        Rgb ground;
        Rgb ink;
        double ratio;
    } cases[] = {
        {{255, 255, 255}, {0, 0, 0}, 4.5},
        {{0x2D, 0x2D, 0x2D}, {255, 255, 255}, 3.0},
        {{0x24, 0x24, 0x24}, {255, 255, 255}, 1.25},
        {{0xF6, 0xF5, 0xF4}, {0x2E, 0x34, 0x36}, 7.0},
        {{255, 255, 255}, {0x3c, 0x40, 0xc4}, 3.0},  // channels moving unevenly
    };
    for (const Case& c : cases) {
        const Rgb tint = contrast::TintReaching(c.ground, c.ink, c.ratio);
        EXPECT_GE(contrast::Ratio(c.ground, tint), c.ratio) << tint << " on " << c.ground;
        // No more than it takes: the tint is as quiet as the ratio allows.
        EXPECT_LT(contrast::Ratio(c.ground, tint), c.ratio * 1.05) << tint << " on " << c.ground;
    }
    // Out of reach: the ink itself.
    const Rgb grey{0x90, 0x90, 0x90};
    EXPECT_EQ(grey, contrast::TintReaching({255, 255, 255}, grey, 4.5));
}

TEST(ContrastTest, ExtremeAgainstTakesTheFartherOfBlackAndWhite) {
    EXPECT_EQ((Rgb{0, 0, 0}), contrast::ExtremeAgainst({0xF6, 0xF5, 0xF4}));
    EXPECT_EQ((Rgb{255, 255, 255}), contrast::ExtremeAgainst({0x2D, 0x2D, 0x2D}));
    EXPECT_EQ((Rgb{0, 0, 0}), contrast::ExtremeAgainst({0x35, 0x84, 0xE4}));
}

}  // namespace
}  // namespace quillmark
