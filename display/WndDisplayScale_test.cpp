// The display window on a screen of scale 2 (GDK_SCALE=2, which this test's
// executable is run with): its picture buttons are painted with the pixels
// of their SVG drawn at twice their size, not stretched from scale 1.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

#include "display/Artwork.h"
#include "display/ThemeStandard.h"
#include "display/WndDisplay.h"
#include "session/SteadyClock.h"
#include "store/Settings.h"
#include "tests/DialogRig.h"
#include "tests/DisplaySettled.h"
#include "tests/GuiTesting.h"
#include "tests/SessionRig.h"
#include "tests/TempDir.h"

namespace quillmark {
namespace {

using testing::RunEventsUntil;
using testing::SessionRig;
using testing::SyncWithServer;
using L = DisplayLayout;

constexpr int kScale = 2;

// How the screen, from its pixel (left, top), differs from a picture of
// coverage `alpha` (side x side) painted in `tint` over `background`: the
// largest difference in levels of one channel, and the pixels off by more
// than 16 in any channel.
struct Difference {
    int largest = 0;
    int pixelsOff = 0;
};
Difference Compare(const wxImage& screen, int left, int top, const wxImage& alpha,
                   const wxColour& tint, const wxColour& background) {
    Difference difference;
    const int side = alpha.GetWidth();
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const double a = alpha.GetAlpha(x, y) / 255.0;
            const double channels[3][2] = {{static_cast<double>(screen.GetRed(left + x, top + y)),
                                            tint.Red() * a + background.Red() * (1 - a)},
                                           {static_cast<double>(screen.GetGreen(left + x, top + y)),
                                            tint.Green() * a + background.Green() * (1 - a)},
                                           {static_cast<double>(screen.GetBlue(left + x, top + y)),
                                            tint.Blue() * a + background.Blue() * (1 - a)}};
            int pixelOff = 0;
            for (const auto& channel : channels) {
                const int off = static_cast<int>(std::lround(std::abs(channel[0] - channel[1])));
                pixelOff = std::max(pixelOff, off);
            }
            difference.largest = std::max(difference.largest, pixelOff);
            difference.pixelsOff += pixelOff > 16 ? 1 : 0;
        }
    }
    return difference;
}

// `picture` drawn at `side` and then stretched to twice that, each pixel
// made four: what a picture of scale 1 looks like on this screen.
wxImage Stretched(const wxImage& picture) {
    return picture.Scale(picture.GetWidth() * kScale, picture.GetHeight() * kScale,
                         wxIMAGE_QUALITY_NEAREST);
}

class WndDisplayScaleTest : public ::testing::Test {
protected:
    WndDisplayScaleTest() : settings(dir.File("Settings.xml"), 1280, 1024, "Sans", rig.wallClock) {
        // The whole screen of 1280 x 1024 pixels, 640 x 512 at this scale:
        // the least height of the buttons' full size.
        display = new WndDisplay(nullptr, "Display Window", wxPoint(0, 0), wxSize(640, 512),
                                 rig.session, rig.commands, settings, fadeClock,
                                 [](const std::string& message) { ADD_FAILURE() << message; });
        rig.onStatus = [this](const std::string& name, const std::string& status, bool mark) {
            display->UpdateStatus(name, status, mark);
        };
        rig.commands.onShowDisplay = [this](bool show) { display->Show(show); };
    }
    ~WndDisplayScaleTest() override { testing::DestroyNow(display); }

    const DisplayScene& Scene() {
        return static_cast<ThemeStandard&>(display->GetTheme()).GetScene();
    }
    // The pointer at the client point (x, y), in units of the window.
    void MovePointer(int x, int y) {
        GdkDisplay* gdkDisplay = gdk_display_get_default();
        gdk_device_warp(gdk_seat_get_pointer(gdk_display_get_default_seat(gdkDisplay)),
                        gdk_display_get_default_screen(gdkDisplay), x, y);
        SyncWithServer();
    }
    // No fade running and no paint for a tenth of a second.
    void Settle() { testing::WaitDisplaySettled(*display, 10000); }
    // The whole screen in the X server's own pixels.
    wxImage ScreenPixels() {
        const std::string file = dir.File("screen.png");
        const std::string command = "import -window root '" + file + "'";
        if (std::system(command.c_str()) != 0) {
            ADD_FAILURE() << command;
        }
        return wxImage(wxString::FromUTF8(file), wxBITMAP_TYPE_PNG);
    }

    testing::TempDir dir;
    SessionRig rig;
    Settings settings;
    SteadyClock fadeClock;
    WndDisplay* display = nullptr;
};

TEST_F(WndDisplayScaleTest, ButtonsArePaintedFromTheirDrawingAtTwiceTheirSize) {
    rig.Start({SessionRig::Timer("Stretch", 600, {250, 250, 250, 255}, {20, 60, 120, 255}),
               SessionRig::Timer("Plank", 60)});
    rig.commands.ShowDisplay(true);
    ASSERT_TRUE(RunEventsUntil([&] { return display->GetPaintCount() > 0; }, 10000));
    ASSERT_EQ(kScale, display->GetContentScaleFactor()) << "run without GDK_SCALE=2";
    // In the lower half, on no button: the controls show, none hovered.
    MovePointer(20, 500);
    ASSERT_TRUE(RunEventsUntil([&] { return Scene().GetLayout().controlsShown; }, 10000));
    Settle();
    testing::SaveScreenshot("display-scale-2");
    const wxImage screen = ScreenPixels();
    ASSERT_TRUE(screen.IsOk());
    ASSERT_EQ(1280, screen.GetWidth());
    ASSERT_EQ(wxSize(640, 512), display->GetClientSize());

    for (int index : {L::kPause, L::kNext, L::kSettings}) {
        const DisplayButton& button = Scene().GetLayout().buttons[index];
        ASSERT_EQ(64, button.width);
        SCOPED_TRACE(button.picture);
        const int left = button.x * kScale;
        const int top = button.y * kScale;
        // A corner of the picture is clear: the background shows there.
        const wxColour background(screen.GetRed(left, top), screen.GetGreen(left, top),
                                  screen.GetBlue(left, top));
        const wxColour tint(button.colour.red, button.colour.green, button.colour.blue);
        const wxBitmapBundle drawing = GetButtonArtwork(button.picture, wxSize(64, 64));
        const wxImage sharp = drawing.GetBitmap(wxSize(128, 128)).ConvertToImage();
        const wxImage stretched = Stretched(drawing.GetBitmap(wxSize(64, 64)).ConvertToImage());

        const Difference fromSharp = Compare(screen, left, top, sharp, tint, background);
        const Difference fromStretched = Compare(screen, left, top, stretched, tint, background);
        EXPECT_LE(fromSharp.largest, 8);
        EXPECT_EQ(0, fromSharp.pixelsOff);
        // The comparison tells the two apart: stretched, every edge is off.
        EXPECT_GT(fromStretched.pixelsOff, 100);
    }
}

}  // namespace
}  // namespace quillmark
