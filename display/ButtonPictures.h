#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>

#include <map>
#include <string>

#include "model/ActivityColour.h"

namespace quillmark {

// The button pictures, each read from disk once, and each drawn as a
// silhouette: only the picture's alpha is used, every pixel takes the tint.
// Tinting goes through wxImage (straight alpha on every platform); a bitmap
// is made again only when a picture's tint changes.
class ButtonPictures {
public:
    // The picture at `path` in `tint`; an invalid bitmap when the file is
    // missing or unreadable (the button then shows no picture).
    const wxBitmap& Get(const std::string& path, ActivityColour tint);

    // The picture's alpha as `tint`, straight (not premultiplied). A picture
    // without alpha is taken as opaque.
    static wxImage Tint(const wxImage& picture, ActivityColour tint);

private:
    struct Entry {
        wxImage picture;
        ActivityColour tint;
        wxBitmap bitmap;
    };

    std::map<std::string, Entry> entries_;
};

}  // namespace quillmark
