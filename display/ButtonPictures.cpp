/*
 * Turns a path and a tint into a bitmap. The first request for a path loads the file and stores an
 * entry; later ones reuse the loaded image and build the bitmap anew when the tint differs from
 * the last.
 */
#include "display/ButtonPictures.h"

#include <wx/log.h>

#include <cstring>

namespace quillmark {

const wxBitmap& ButtonPictures::Get(const std::string& path, ActivityColour tint) {
    auto found = entries_.find(path);
    if (found == entries_.end()) {
        Entry entry;
        wxLogNull quiet;  // a missing picture is not reported
        entry.picture.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
        if (entry.picture.IsOk()) {
            entry.tint = tint;
            entry.bitmap = wxBitmap(Tint(entry.picture, tint), 32);
        }
        // A failed load is stored as well, so a missing file is not tried again at each call. Map
        // entries stay in place, so references returned earlier survive this insertion.
        found = entries_.emplace(path, std::move(entry)).first;
    }
    Entry& entry = found->second;
    if (entry.picture.IsOk() && entry.tint != tint) {
        entry.tint = tint;
        entry.bitmap = wxBitmap(Tint(entry.picture, tint), 32);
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
    // Creates the alpha channel; until then GetAlpha() has no buffer to return.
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
