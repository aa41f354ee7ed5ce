#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>

#include <map>
#include <string>

#include "model/ActivityColour.h"

namespace quillmark {

// The display's button pictures, drawn from their SVG sources for the
// window's scale, and each drawn as a silhouette: only the picture's alpha is
// used, every pixel takes the tint. Tinting goes through wxImage (straight
// alpha on every platform). A picture is drawn again only when its size or
// scale changes (the window moved to a screen of another scale), and its
// bitmap is made again only when its tint changes.
class ButtonPictures {
public:
    // The picture `name` (see GetButtonArtwork) for a button `size` pixels
    // square at scale 1, in `tint`, drawn with the pixels of `scale` (128
    // across for 64 at scale 2) and marked with that scale, so that it
    // covers `size` on the window. An invalid bitmap for an unknown name
    // (the button then shows no picture).
    const wxBitmap& Get(const std::string& name, int size, ActivityColour tint, double scale);

    // The picture's alpha as `tint`, straight (not premultiplied). A picture
    // without alpha is taken as opaque.
    static wxImage Tint(const wxImage& picture, ActivityColour tint);

private:
    struct Entry {
        int size = 0;
        double scale = 0;
        wxImage picture;
        ActivityColour tint;
        wxBitmap bitmap;
    };

    std::map<std::string, Entry> entries_;
};

}  // namespace quillmark
