/*
 * Renders built-in pictures and icons and judges them by size and by the number of opaque pixels,
 * without comparing them to stored images. A picture that fails to parse shows up as a count of
 * zero, and one that fills its square as a count equal to the area.
 */
#include "display/Artwork.h"

#include <gtest/gtest.h>
#include <wx/image.h>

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
