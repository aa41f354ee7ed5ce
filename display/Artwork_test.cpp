#include "display/Artwork.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <string>
#include <vector>

#include "display/ButtonPictures.h"
#include "display/Contrast.h"

namespace quillmark {
namespace {

// Opaque pixels of `bitmap`: zero when the SVG did not parse or draws nothing.
int OpaquePixels(const wxBitmap& bitmap) {
    const wxImage image = bitmap.ConvertToImage();
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            // The whole `||` test is the condition of `?:`, so an image without alpha counts in
            // full; an alpha of 128 itself does not count.
            count += !image.HasAlpha() || image.GetAlpha(x, y) > 128 ? 1 : 0;
        }
    }
    return count;
}

TEST(ArtworkTest, EveryPictureDrawsSharplyAtEachScale) {
    for (Artwork picture : {Artwork::Duplicate, Artwork::Remove, Artwork::MoveUp, Artwork::MoveDown,
                            Artwork::TimerKind, Artwork::ReminderKind, Artwork::AppIcon}) {
        const wxBitmapBundle bundle = GetArtwork(picture, wxSize(16, 16));
        ASSERT_TRUE(bundle.IsOk()) << static_cast<int>(picture);
        for (int side : {16, 32}) {
            const wxBitmap bitmap = bundle.GetBitmap(wxSize(side, side));
            ASSERT_TRUE(bitmap.IsOk()) << static_cast<int>(picture);
            EXPECT_EQ(wxSize(side, side), bitmap.GetSize());
            // Drawn, not a filled square or a blank.
            const int opaque = OpaquePixels(bitmap);
            // More than 25 opaque pixels at side 16 (256 / 10) and more than 102 at side 32.
            EXPECT_GT(opaque, side * side / 10) << static_cast<int>(picture) << " at " << side;
            // The app icon may fill its square, so the upper bound is not asked of it.
            if (picture != Artwork::AppIcon) {
                EXPECT_LT(opaque, side * side) << static_cast<int>(picture) << " at " << side;
            }
        }
    }
}

// The display tints each button picture through its alpha alone, so each
// needs alpha, a visible shape and a clear border (a shape that touches the
// edge is cut off), drawn for its size at scale 1 and 2.
TEST(ArtworkTest, ButtonPicturesAreSilhouettesAtEachScale) {
    for (const char* button :
         {"previous", "next", "play", "pause", "restart", "completed", "settings"}) {
        // Each button has its 64-pixel picture and one drawn for 24.
        for (const int size : {64, 24}) {
            const std::string name = "button_" + std::string(button) + (size == 24 ? "-24" : "");
            const wxBitmapBundle bundle = GetButtonArtwork(name, wxSize(size, size));
            ASSERT_TRUE(bundle.IsOk()) << name;
            for (int side : {size, 2 * size}) {
                SCOPED_TRACE(name + " at " + std::to_string(side));
                const wxImage image = bundle.GetBitmap(wxSize(side, side)).ConvertToImage();
                ASSERT_EQ(wxSize(side, side), image.GetSize());
                ASSERT_TRUE(image.HasAlpha());
                int opaque = 0;
                int transparent = 0;
                int onBorder = 0;
                for (int y = 0; y < side; ++y) {
                    for (int x = 0; x < side; ++x) {
                        const unsigned char alpha = image.GetAlpha(x, y);
                        opaque += alpha == 255;
                        transparent += alpha == 0;
                        const bool border = x == 0 || y == 0 || x == side - 1 || y == side - 1;
                        onBorder += border && alpha != 0;
                    }
                }
                EXPECT_GT(opaque, side * side / 20) << "hardly any shape";
                EXPECT_GT(transparent, side * side / 3) << "hardly any background";
                EXPECT_EQ(0, onBorder) << "shape touches the edge";
            }
        }
    }
    EXPECT_FALSE(GetButtonArtwork("button_next.png", wxSize(64, 64)).IsOk());
}

// The parts a renderer can lose (a hole, the gaps between teeth, the open
// middle of a loop) come out at each scale: points in units of the picture's
// own grid that must be clear or covered.
TEST(ArtworkTest, ButtonPicturesKeepTheirHolesAndGaps) {
    struct Point {
        double x, y;
    };
    const struct Case {
        const char* name;
        int size;
        std::vector<Point> clear;
        std::vector<Point> covered;
    } cases[] = {
        {"button_settings",
         64,
         {{32, 32}, {39.6, 13.5}, {13.5, 24.4}},
         {{32, 11}, {32, 21}, {53, 32}}},
        {"button_settings-24", 24, {{12, 12}, {15.9, 5.2}}, {{12, 4}, {12, 7}}},
        {"button_restart", 64, {{32, 35}}, {{46, 35}, {28, 21}}},
        {"button_restart-24", 24, {{12, 13}}, {{17.5, 13}}},
        {"button_pause", 64, {{32, 32}}, {{22, 32}, {41, 32}}},
        {"button_completed", 64, {{20, 45}, {45, 40}}, {{27, 44}}},
    };
    for (const Case& c : cases) {
        const wxBitmapBundle bundle = GetButtonArtwork(c.name, wxSize(c.size, c.size));
        for (int scale : {1, 2}) {
            const wxImage image =
                bundle.GetBitmap(wxSize(c.size * scale, c.size * scale)).ConvertToImage();
            ASSERT_TRUE(image.HasAlpha()) << c.name;
            auto alphaAt = [&](const Point& point) {
                return image.GetAlpha(static_cast<int>(point.x * scale),
                                      static_cast<int>(point.y * scale));
            };
            for (const Point& point : c.clear) {
                EXPECT_LT(alphaAt(point), 30) << c.name << " at scale " << scale << ": (" << point.x
                                              << ", " << point.y << ")";
            }
            for (const Point& point : c.covered) {
                EXPECT_GT(alphaAt(point), 200) << c.name << " at scale " << scale << ": ("
                                               << point.x << ", " << point.y << ")";
            }
        }
    }
}

// The pixels of a picture follow the scale it is asked for, and the bitmap
// covers the button's size on a window of that scale; a new tint keeps the
// shape, a new scale draws it again.
TEST(ArtworkTest, ButtonPicturesAreDrawnForTheScaleAndTintedWhole) {
    ButtonPictures pictures;
    const ActivityColour white{255, 255, 255, 255};
    const ActivityColour yellow{250, 210, 40, 255};
    const struct Case {
        int size;
        double scale;
        int pixels;
    } cases[] = {{64, 1, 64}, {64, 2, 128}, {24, 2, 48}, {64, 1.5, 96}, {64, 1, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " at " + std::to_string(c.scale));
        const std::string name = c.size == 24 ? "button_play-24" : "button_play";
        const wxBitmap& bitmap = pictures.Get(name, c.size, white, c.scale);
        ASSERT_TRUE(bitmap.IsOk());
        EXPECT_EQ(wxSize(c.pixels, c.pixels), bitmap.GetSize());
        EXPECT_DOUBLE_EQ(c.scale, bitmap.GetScaleFactor());
        EXPECT_NEAR(c.size, bitmap.GetLogicalWidth(), 0.01);

        const wxImage drawn = GetButtonArtwork(name, wxSize(c.size, c.size))
                                  .GetBitmap(wxSize(c.pixels, c.pixels))
                                  .ConvertToImage();
        const wxImage tinted = pictures.Get(name, c.size, yellow, c.scale).ConvertToImage();
        ASSERT_EQ(drawn.GetSize(), tinted.GetSize());
        int differing = 0;
        for (int y = 0; y < c.pixels; ++y) {
            for (int x = 0; x < c.pixels; ++x) {
                differing += drawn.GetAlpha(x, y) != tinted.GetAlpha(x, y);
                if (tinted.GetAlpha(x, y) > 0) {
                    differing += tinted.GetRed(x, y) != 250 || tinted.GetGreen(x, y) != 210 ||
                                 tinted.GetBlue(x, y) != 40;
                }
            }
        }
        EXPECT_EQ(0, differing);
    }
    EXPECT_FALSE(pictures.Get("button_unknown", 64, white, 2).IsOk());
}

// How far the opaque pixels of `bitmap` stand out from `ground`, on
// average: the mean of their contrast ratios against it.
double MeanContrast(const wxBitmap& bitmap, const wxColour& ground) {
    const wxImage image = bitmap.ConvertToImage();
    const Rgb back{ground.Red(), ground.Green(), ground.Blue()};
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (image.HasAlpha() && image.GetAlpha(x, y) <= 128) {
                continue;
            }
            sum += contrast::Ratio(back, {image.GetRed(x, y), image.GetGreen(x, y),
                                          image.GetBlue(x, y)});
            ++count;
        }
    }
    return count > 0 ? sum / count : 0;
}

// The list tools as drawn for the bar they are on: readable on a light and
// a dark bar alike, and fainter there when disabled.
TEST(ArtworkTest, ToolsReadOnTheirBarAndLookFainterDisabled) {
    for (const wxColour& bar : {wxColour(0xF6, 0xF5, 0xF4), wxColour(0x35, 0x35, 0x35)}) {
        for (Artwork picture :
             {Artwork::AddList, Artwork::EditList, Artwork::RemoveList, Artwork::MoveUp}) {
            const wxSize size(16, 16);
            const double enabled = MeanContrast(GetArtwork(picture, size, bar).GetBitmap(size), bar);
            const double disabled =
                MeanContrast(GetDisabledArtwork(picture, size, bar).GetBitmap(size), bar);
            const std::string what = std::to_string(static_cast<int>(picture)) + " on " +
                                     bar.GetAsString(wxC2S_HTML_SYNTAX).utf8_string();
            EXPECT_GE(enabled, contrast::kGraphic) << what;
            EXPECT_LT(disabled, enabled * 0.8) << what;
            EXPECT_GT(disabled, 1.2) << what;  // still there
        }
    }
}

TEST(ArtworkTest, TheAppIconComesInTheSizesDesktopsAskFor) {
    const wxIconBundle icons = GetAppIcons();
    for (int side : {16, 32, 48, 256}) {
        // FALLBACK_NONE accepts the exact size alone; with a fallback, another size could hide a
        // missing one.
        const wxIcon icon = icons.GetIcon(wxSize(side, side), wxIconBundle::FALLBACK_NONE);
        ASSERT_TRUE(icon.IsOk()) << side;
        EXPECT_EQ(side, icon.GetWidth());
    }
}

}  // namespace
}  // namespace quillmark
