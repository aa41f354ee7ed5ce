#pragma once

#include "display/Rgb.h"

namespace quillmark {

// The colours a chart draws its frame with, worked out from the theme's own
// background and text so that a light, dark or high-contrast theme each gets
// a chart that reads on it:
// - labels at least 4.5:1 against the background (7:1 where the theme's text
//   reaches it; the theme's text itself in a high-contrast theme);
// - the zero line at least 3:1;
// - the grid and the track behind a bar, which only help the eye (the bars
//   and their texts carry the values), as quiet tints of the text over the
//   background: visible, never a bright bar in a dark theme. A high-contrast
//   theme gets them at 3:1, and the track an edge of its text colour.
struct ChartInks {
    Rgb label;
    Rgb axis;
    Rgb grid;
    Rgb track;
    Rgb trackEdge;  // the same as `track` where the track has no edge

    static ChartInks For(Rgb background, Rgb text, bool highContrast);
};

}  // namespace quillmark
