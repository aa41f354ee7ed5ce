#include "display/ChartInks.h"

#include <gtest/gtest.h>

#include "display/Contrast.h"

namespace quillmark {
namespace {

// The charts' backgrounds and texts of the themes people run: light, dark
// (GTK 3's Adwaita and the darker GNOME background), high contrast and its
// inverse, and an application whose text hardly differs from its ground.
struct Theme {
    const char* name;
    Rgb background;
    Rgb text;
    bool highContrast;
};
const Theme kThemes[] = {
    {"white", {0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00}, false},
    {"Adwaita window", {0xF6, 0xF5, 0xF4}, {0x2E, 0x34, 0x36}, false},
    {"Adwaita:dark view", {0x2D, 0x2D, 0x2D}, {0xFF, 0xFF, 0xFF}, false},
    {"Adwaita:dark window", {0x35, 0x35, 0x35}, {0xEE, 0xEE, 0xEC}, false},
    {"dark #242424", {0x24, 0x24, 0x24}, {0xFF, 0xFF, 0xFF}, false},
    {"HighContrast", {0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00}, true},
    {"HighContrastInverse", {0x2D, 0x2D, 0x2D}, {0xFF, 0xFF, 0xFF}, true},
    {"grey text on grey", {0x80, 0x80, 0x80}, {0x99, 0x99, 0x99}, false},
};

TEST(ChartInksTest, LabelsAndTheZeroLineReadOnEveryThemesBackground) {
    for (const Theme& t : kThemes) {
        const ChartInks inks = ChartInks::For(t.background, t.text, t.highContrast);
        EXPECT_GE(contrast::Ratio(inks.label, t.background), contrast::kText)
            << t.name << ": label " << inks.label;
        EXPECT_GE(contrast::Ratio(inks.axis, t.background), contrast::kGraphic)
            << t.name << ": axis " << inks.axis;
    }
}

TEST(ChartInksTest, GridAndTrackAreQuietTintsExceptInHighContrast) {
    for (const Theme& t : kThemes) {
        const ChartInks inks = ChartInks::For(t.background, t.text, t.highContrast);
        const double grid = contrast::Ratio(inks.grid, t.background);
        const double track = contrast::Ratio(inks.track, t.background);
        if (t.highContrast) {
            EXPECT_GE(grid, contrast::kGraphic) << t.name << ": grid " << inks.grid;
            EXPECT_GE(contrast::Ratio(inks.trackEdge, t.background), contrast::kGraphic)
                << t.name << ": track edge " << inks.trackEdge;
            continue;
        }
        // Seen, and never the bright bar a light track makes on a dark chart.
        EXPECT_GE(grid, 1.2) << t.name << ": grid " << inks.grid;
        EXPECT_LT(grid, 1.5) << t.name << ": grid " << inks.grid;
        EXPECT_GE(track, 1.1) << t.name << ": track " << inks.track;
        EXPECT_LT(track, 1.3) << t.name << ": track " << inks.track;
        EXPECT_EQ(inks.track, inks.trackEdge) << t.name;
        // The quiet tints stay quieter than the zero line they run beside.
        EXPECT_LT(grid, contrast::Ratio(inks.axis, t.background)) << t.name;
    }
}

TEST(ChartInksTest, ADarkThemeGetsLighterInksThanItsBackground) {
    const Rgb background{0x2D, 0x2D, 0x2D};
    const ChartInks inks = ChartInks::For(background, {0xFF, 0xFF, 0xFF}, false);
    for (Rgb ink : {inks.label, inks.axis, inks.grid, inks.track}) {
        EXPECT_GT(contrast::RelativeLuminance(ink), contrast::RelativeLuminance(background))
            << ink;
    }
}

}  // namespace
}  // namespace quillmark
