#include "ui/Artwork.h"

namespace quillmark {

namespace {

// The SVG sources, one raw string per picture, in the order of Artwork.
const char* const kSources[] = {
#include "ui/EmbeddedArtwork.inc"
};

}  // namespace

wxBitmapBundle GetArtwork(Artwork picture, const wxSize& size) {
    return wxBitmapBundle::FromSVG(kSources[static_cast<int>(picture)], size);
}

wxIconBundle GetAppIcons() {
    const wxBitmapBundle bundle = GetArtwork(Artwork::AppIcon, wxSize(16, 16));
    wxIconBundle icons;
    for (int side : {16, 24, 32, 48, 64, 128, 256}) {
        wxIcon icon;
        icon.CopyFromBitmap(bundle.GetBitmap(wxSize(side, side)));
        icons.AddIcon(icon);
    }
    return icons;
}

}  // namespace quillmark
