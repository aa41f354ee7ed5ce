#include "display/Artwork.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <string>

#include "display/Contrast.h"

namespace quillmark {
namespace {

// Opaque pixels of `bitmap`: zero when the SVG did not parse or draws nothing.
int OpaquePixels(const wxBitmap& bitmap) {
    const wxImage image = bitmap.ConvertToImage();
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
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
            EXPECT_GT(opaque, side * side / 10) << static_cast<int>(picture) << " at " << side;
            if (picture != Artwork::AppIcon) {
                EXPECT_LT(opaque, side * side) << static_cast<int>(picture) << " at " << side;
            }
        }
    }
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
        const wxIcon icon = icons.GetIcon(wxSize(side, side), wxIconBundle::FALLBACK_NONE);
        ASSERT_TRUE(icon.IsOk()) << side;
        EXPECT_EQ(side, icon.GetWidth());
    }
}

}  // namespace
}  // namespace quillmark
