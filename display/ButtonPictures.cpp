/*
 * Keeps one drawn picture and one tinted bitmap per name. Get redraws the picture when size or
 * scale differs from the last call for that name, and otherwise at most tints the stored picture
 * again. Both paths go through Tint, which leaves the stored picture untouched for the next
 * colour.
 */
#include "display/ButtonPictures.h"

#include <wx/math.h>

#include <cstring>

#include "display/Artwork.h"

namespace quillmark {

const wxBitmap& ButtonPictures::Get(const std::string& name, int size, ActivityColour tint,
                                    double scale) {
    Entry& entry = entries_[name];
    if (entry.size != size || entry.scale != scale) {
        // Recorded before drawing, so a name that gave no picture is not looked up again until its
        // size or scale changes.
        entry.size = size;
        entry.scale = scale;
        entry.picture = wxImage();
        entry.bitmap = wxBitmap();
        const wxBitmapBundle bundle = GetButtonArtwork(name, wxSize(size, size));
        if (bundle.IsOk()) {
            // For size 24 at scale 1.5 this gives 36 pixels.
            const int pixels = wxRound(size * scale);
            entry.picture = bundle.GetBitmap(wxSize(pixels, pixels)).ConvertToImage();
            entry.tint = tint;
            entry.bitmap = wxBitmap(Tint(entry.picture, tint), 32);
            entry.bitmap.SetScaleFactor(scale);
        }
    }
    // Skipped right after a redraw, which has already stored this tint.
    if (entry.picture.IsOk() && entry.tint != tint) {
        entry.tint = tint;
        entry.bitmap = wxBitmap(Tint(entry.picture, tint), 32);
        entry.bitmap.SetScaleFactor(scale);
    }
    return entry.bitmap;
}

wxImage ButtonPictures::Tint(const wxImage& picture, ActivityColour tint) {
    const int width = picture.GetWidth();
    const int height = picture.GetHeight();
    wxImage tinted(width, height, false);
    unsigned char* rgb = tinted.GetData();
    for (int i = 0; i < width * height; ++i) {
        rgb[3 * i] = tint.red;
        rgb[3 * i + 1] = tint.green;
        rgb[3 * i + 2] = tint.blue;
    }
    // Adds an alpha channel with unset contents, so one of the branches below must fill it.
    tinted.SetAlpha();
    unsigned char* alpha = tinted.GetAlpha();
    if (picture.HasAlpha()) {
        std::memcpy(alpha, picture.GetAlpha(), static_cast<std::size_t>(width) * height);
    } else {
        std::memset(alpha, 255, static_cast<std::size_t>(width) * height);
    }
    return tinted;
}

}  // namespace quillmark
