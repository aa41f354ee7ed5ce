/*
 * Checks `RowStripes::For` on light, dark and high-contrast colour pairs, measuring the results
 * with the contrast functions instead of fixing exact stripe colours. One further test pins the
 * grey that black on white yields.
 */
#include "display/RowStripes.h"

#include <gtest/gtest.h>

#include "display/Contrast.h"

namespace quillmark {
namespace {

TEST(RowStripesTest, StripesFollowTheThemeAndKeepTheTextReadable) {
    struct Case {
        const char* name;
        Rgb background;
        Rgb text;
        Rgb expectedText;
    } cases[] = {
        {"Adwaita", {0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}},
        {"Adwaita:dark", {0x2D, 0x2D, 0x2D}, {0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF}},
        {"dark #242424", {0x24, 0x24, 0x24}, {0xEE, 0xEE, 0xEC}, {0xEE, 0xEE, 0xEC}},
        {"HighContrast", {0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}},
        {"HighContrastInverse", {0x2D, 0x2D, 0x2D}, {0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF}},
        // A theme whose list text would not read on its own rows.
        {"dim text", {0x30, 0x30, 0x30}, {0x60, 0x60, 0x60}, {0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        const RowStripes stripes = RowStripes::For(c.background, c.text);
        EXPECT_EQ(c.background, stripes.Row(1)) << c.name;
        EXPECT_EQ(c.expectedText, stripes.text) << c.name;
        const double stripe = contrast::Ratio(stripes.Row(0), c.background);
        // The bounds bracket the 1.09 that `For` aims at, leaving room for rounding to whole
        // colour steps while still failing on an invisible or a heavy stripe.
        EXPECT_GT(stripe, 1.05) << c.name << ": " << stripes.even;
        EXPECT_LT(stripe, 1.2) << c.name << ": " << stripes.even;
        // Rows 0 and 1 stand for all rows, since `Row` looks only at parity. The one text colour
        // has to read on both backgrounds.
        for (long row : {0L, 1L}) {
            EXPECT_GE(contrast::Ratio(stripes.text, stripes.Row(row)), contrast::kText)
                << c.name << ", row " << row;
        }
    }
}

TEST(RowStripesTest, ALightThemeKeepsItsGreyStripe) {
    // The stripe the lists had before they followed the theme.
    const RowStripes stripes = RowStripes::For({0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00});
    // 244 is 0xF4; one step either way is allowed for rounding.
    EXPECT_NEAR(244, stripes.even.red, 1) << stripes.even;
    EXPECT_EQ(stripes.even.red, stripes.even.blue);
}

}  // namespace
}  // namespace quillmark
