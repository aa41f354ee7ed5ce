#include "display/ThemeStandard.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <string>

#include "display/DisplayColours.h"
#include "tests/InkBands.h"
#include "tests/SessionRig.h"

namespace quillmark {
namespace {

using testing::SessionRig;

const ActivityColour kText{250, 250, 250, 255};
const ActivityColour kBackground{20, 60, 120, 255};

bool Same(const wxImage& image, int x, int y, ActivityColour colour) {
    return image.GetRed(x, y) == colour.red && image.GetGreen(x, y) == colour.green &&
           image.GetBlue(x, y) == colour.blue;
}

std::string At(const wxImage& image, int x, int y) {
    return std::to_string(image.GetRed(x, y)) + "," + std::to_string(image.GetGreen(x, y)) + "," +
           std::to_string(image.GetBlue(x, y));
}

// Pixels of `colour` inside the rectangle.
int Count(const wxImage& image, const wxRect& area, ActivityColour colour) {
    int count = 0;
    // An area reaching past the right or bottom of the image is cut off there; its corner must not
    // be negative.
    for (int y = area.y; y < area.GetBottom() && y < image.GetHeight(); ++y) {
        for (int x = area.x; x < area.GetRight() && x < image.GetWidth(); ++x) {
            count += Same(image, x, y, colour) ? 1 : 0;
        }
    }
    return count;
}

// Pixels inside the rectangle that are clearly yellow (the highlight, also
// where antialiased text blends it with the background).
int CountYellowish(const wxImage& image, const wxRect& area) {
    int count = 0;
    // No cut at the image's edge here, so the area has to lie within the image.
    for (int y = area.y; y < area.GetBottom(); ++y) {
        for (int x = area.x; x < area.GetRight(); ++x) {
            const int red = image.GetRed(x, y);
            const int blue = image.GetBlue(x, y);
            // Blue must lie more than 60 below red, which keeps the plain text colour out: at 250,
            // 250, 250 blue would have to be under 190. The background fails earlier, with red at
            // 20.
            count += red > 150 && image.GetGreen(x, y) > 150 && blue < red - 60 ? 1 : 0;
        }
    }
    return count;
}

// The theme painting a real session into a memory bitmap, as the window's
// buffered paint would.
class ThemeStandardTest : public ::testing::Test {
protected:
    ThemeStandardTest() : theme(rig.session, rig.commands, rig.clock) {
        rig.onStatus = [this](const std::string& name, const std::string& status, bool mark) {
            theme.UpdateStatus(name, status, mark);
        };
        rig.Start({SessionRig::Timer("Stretch", 600, kText, kBackground),
                   SessionRig::Timer("Plank", 60)});
    }

    wxImage Render(int width = 800, int height = 600) {
        wxBitmap bitmap(width, height, 24);
        {
            // The inner block ends the device context, which releases the bitmap before it is
            // converted.
            wxMemoryDC dc(bitmap);
            theme.Render(dc, width, height, true);
        }
        return bitmap.ConvertToImage();
    }

    // Declared before the theme, and so built first and destroyed last: the theme refers to the
    // rig's session, commands and clock.
    SessionRig rig;
    ThemeStandard theme;
};

TEST_F(ThemeStandardTest, BackgroundFadesInFromRedToTheActivityColour) {
    wxImage image = Render();
    EXPECT_TRUE(Same(image, 5, 5, {255, 0, 0, 255})) << At(image, 5, 5);
    rig.clock.Advance(400);
    image = Render();
    // Halfway from 255, 0, 0 to 20, 60, 120 is 137.5, 30, 60, and the fraction is cut off.
    EXPECT_TRUE(Same(image, 5, 5, {137, 30, 60, 255})) << At(image, 5, 5);
    rig.clock.Advance(400);
    image = Render();
    EXPECT_TRUE(Same(image, 5, 5, kBackground)) << At(image, 5, 5);
    // The far corner shows that the background rectangle covers its last row and column too.
    EXPECT_TRUE(Same(image, 799, 599, kBackground)) << At(image, 799, 599);
    // The name is drawn in the activity's text colour in the middle band.
    EXPECT_GT(Count(image, wxRect(0, 200, 800, 150), kText), 100);
    EXPECT_FALSE(theme.IsFading());
}

TEST_F(ThemeStandardTest, PausedBackgroundIsIdleGrey) {
    Render();
    // Lets the opening fade finish, so that the one caused by the pause starts from the activity's
    // settled colour.
    rig.clock.Advance(800);
    Render();
    rig.commands.TogglePause();
    Render();
    rig.clock.Advance(200);
    const wxImage image = Render();
    EXPECT_TRUE(Same(image, 5, 5, DisplayColours::kIdleBackground)) << At(image, 5, 5);
    EXPECT_GT(Count(image, wxRect(0, 200, 800, 150), DisplayColours::kIdleForeground), 100);
}

TEST_F(ThemeStandardTest, HoveredButtonIsDrawnInTheHighlight) {
    Render();
    rig.clock.Advance(800);
    Render();
    theme.HandleMouse({330, 410, false}, true);  // over the pause button at (328, 400)
    Render();
    rig.clock.Advance(400);
    const wxImage image = Render();
    const wxRect pause(328, 400, 64, 64);
    // Buttons are 64 wide with a gap of 16: 328 + 64 + 16 = 408.
    const wxRect restart(408, 400, 64, 64);
    EXPECT_GT(Count(image, pause, DisplayColours::kHighlight), 200);
    EXPECT_EQ(0, Count(image, restart, DisplayColours::kHighlight));
    EXPECT_GT(Count(image, restart, kText), 200);
    // The caption under the hovered button is highlighted too.
    EXPECT_GT(CountYellowish(image, wxRect(300, 471, 120, 20)), 5);
    EXPECT_EQ(0, CountYellowish(image, wxRect(380, 471, 120, 20))) << "restart's caption";
}

TEST_F(ThemeStandardTest, SmallLayoutBelowTheThresholds) {
    rig.clock.Advance(800);
    Render(383, 600);
    // Inside the window but over no button, so the controls appear in the plain text colour
    // without a highlight.
    theme.HandleMouse({10, 590, false}, true);
    rig.clock.Advance(400);
    const wxImage image = Render(383, 600);
    // 24-pixel next button at x 235, row 400; nothing where a 64-pixel one would end.
    EXPECT_GT(Count(image, wxRect(235, 400, 24, 24), kText), 50);
    // Starts below the small button, which ends at 424, in rows that a 64-pixel one would still
    // fill down to 464.
    EXPECT_EQ(0, Count(image, wxRect(235, 430, 64, 40), kText)) << "no caption, no large button";
    // The status line is at the top, not near the bottom.
    EXPECT_GT(Count(image, wxRect(0, 0, 383, 24), kText), 20);
    EXPECT_EQ(0, Count(image, wxRect(0, 500, 383, 100), kText));
}

// Painted with the toolkit's fonts at the lowest client areas, before any
// pointer event: the countdown at the top, the name under it where both fit
// and left out where they do not, never one over the other (which would
// make one band of ink).
TEST_F(ThemeStandardTest, LowSizesPaintTheCountdownAloneOrAboveTheName) {
    rig.clock.Advance(800);
    const struct Case {
        int width, height;
        std::size_t lines;
    } cases[] = {{166, 40, 1}, {168, 48, 2}, {200, 60, 2}, {383, 143, 2}};
    for (const Case& c : cases) {
        Render(c.width, c.height);
        const wxImage image = Render(c.width, c.height);
        const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height);
        const std::vector<testing::Band> bands = testing::InkBands(image, 0, c.width, 0, c.height);
        ASSERT_EQ(c.lines, bands.size()) << at;
        EXPECT_LT(bands[0].top, 12) << at << ": the countdown is the top line";
        EXPECT_LT(bands.back().bottom, c.height) << at;
    }
}

}  // namespace
}  // namespace quillmark
