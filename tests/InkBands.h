#pragma once

#include <wx/image.h>

#include <algorithm>
#include <vector>

namespace quillmark::testing {

// The bands of rows, top to bottom, that hold anything but the colour of
// pixel (1, 1) in columns [left, right) and rows [top, bottom) of the image:
// one per line of text drawn, and one for lines drawn over each other.
struct Band {
    int top, bottom, left, right;
};
inline std::vector<Band> InkBands(const wxImage& image, int left, int right, int top, int bottom) {
    const unsigned char red = image.GetRed(1, 1);
    const unsigned char green = image.GetGreen(1, 1);
    const unsigned char blue = image.GetBlue(1, 1);
    std::vector<Band> bands;
    bool inBand = false;
    for (int y = top; y < bottom; ++y) {
        int first = -1;
        int last = -1;
        for (int x = left; x < right; ++x) {
            if (image.GetRed(x, y) != red || image.GetGreen(x, y) != green ||
                image.GetBlue(x, y) != blue) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        if (first >= 0 && !inBand) {
            bands.push_back({y, y + 1, first, last + 1});
        } else if (first >= 0) {
            Band& band = bands.back();
            band = {band.top, y + 1, std::min(band.left, first), std::max(band.right, last + 1)};
        }
        inBand = first >= 0;
    }
    return bands;
}

}  // namespace quillmark::testing
