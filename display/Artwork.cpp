#include "display/Artwork.h"

#include <string>

#include "display/ArtworkInk.h"

namespace quillmark {

namespace {

// The SVG sources, one raw string per picture, in the order of Artwork.
const char* const kSources[] = {
#include "display/EmbeddedArtwork.inc"
};

struct NamedSource {
    const char* name;
    const char* svg;
};

// The display's button pictures, each with the name of its source.
const NamedSource kButtonSources[] = {
#include "display/EmbeddedButtons.inc"
};

}  // namespace

wxBitmapBundle GetButtonArtwork(const std::string& name, const wxSize& size) {
    for (const NamedSource& source : kButtonSources) {
        if (name == source.name) {
            return wxBitmapBundle::FromSVG(source.svg, size);
        }
    }
    return wxBitmapBundle();
}

wxBitmapBundle GetArtwork(Artwork picture, const wxSize& size) {
    return wxBitmapBundle::FromSVG(kSources[static_cast<int>(picture)], size);
}

wxBitmapBundle GetArtwork(Artwork picture, const wxSize& size, const wxColour& ground) {
    const std::string svg = ArtworkInk::Apply(kSources[static_cast<int>(picture)],
                                              ArtworkInk::For({ground.Red(), ground.Green(), ground.Blue()}));
    return wxBitmapBundle::FromSVG(svg.c_str(), size);
}

wxBitmapBundle GetDisabledArtwork(Artwork picture, const wxSize& size, const wxColour& ground) {
    const wxBitmapBundle enabled = GetArtwork(picture, size, ground);
    const auto fade = static_cast<unsigned char>(
        0.299 * ground.Red() + 0.587 * ground.Green() + 0.114 * ground.Blue());
    wxVector<wxBitmap> scaled;
    for (int scale : {1, 2}) {
        scaled.push_back(enabled.GetBitmap(size * scale).ConvertToDisabled(fade));
    }
    return wxBitmapBundle::FromBitmaps(scaled);
}

wxIconBundle GetAppIcons() {
    // Rendered once: every window carries the same icons, and rasterising
    // seven sizes from the drawing takes a few milliseconds each time. Kept
    // to the end of the process, past the toolkit's own clean-up.
    static const wxIconBundle* const icons = [] {
        const wxBitmapBundle bundle = GetArtwork(Artwork::AppIcon, wxSize(16, 16));
        auto* rendered = new wxIconBundle;
        for (int side : {16, 24, 32, 48, 64, 128, 256}) {
            wxIcon icon;
            icon.CopyFromBitmap(bundle.GetBitmap(wxSize(side, side)));
            rendered->AddIcon(icon);
        }
        return rendered;
    }();
    return *icons;
}

}  // namespace quillmark
