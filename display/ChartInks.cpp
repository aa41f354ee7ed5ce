#include "display/ChartInks.h"

#include "display/Contrast.h"

namespace quillmark {

namespace {

constexpr double kGrid = 1.25;
constexpr double kTrack = 1.12;

}  // namespace

ChartInks ChartInks::For(Rgb background, Rgb text, bool highContrast) {
    // A theme whose text does not stand out from its own background (an
    // application's odd colours) still gets readable labels.
    const Rgb ink = contrast::ReadableInk(background, text);
    ChartInks inks;
    inks.label = highContrast ? ink : contrast::QuietText(background, text);
    inks.axis = contrast::TintReaching(background, ink, contrast::kGraphic);
    if (highContrast) {
        inks.grid = inks.axis;
        inks.track = background;
        inks.trackEdge = ink;
    } else {
        inks.grid = contrast::TintReaching(background, ink, kGrid);
        inks.track = contrast::TintReaching(background, ink, kTrack);
        inks.trackEdge = inks.track;
    }
    return inks;
}

}  // namespace quillmark
