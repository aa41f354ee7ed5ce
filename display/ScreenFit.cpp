/*
 * Picks one work area for a window, by largest overlap with the primary as fallback, then shrinks
 * the window to it and slides it inside.
 */
#include "display/ScreenFit.h"

#include <algorithm>

namespace quillmark {

namespace {

long long Overlap(const ScreenFit::Rect& a, const ScreenFit::Rect& b) {
    const long long width =
        std::min<long long>(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const long long height =
        std::min<long long>(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    // Both sides must be positive: gaps of -10 and -20 would otherwise multiply to an overlap of
    // 200.
    return width > 0 && height > 0 ? width * height : 0;
}

// The start of a span of `length` moved into [areaStart, areaStart + areaLength).
int Within(int start, int length, int areaStart, int areaLength) {
    // Start 5000, length 420 in an area of 0 to 1024 gives 604.
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

}  // namespace

ScreenFit::Rect ScreenFit::Fitted(const Rect& window, const std::vector<Rect>& workAreas,
                                  std::size_t primary) {
    const Rect* area = primary < workAreas.size() ? &workAreas[primary] : nullptr;
    long long most = 0;
    for (const Rect& candidate : workAreas) {
        const long long overlap = Overlap(window, candidate);
        // On equal overlaps the earlier area stays chosen.
        if (overlap > most) {
            most = overlap;
            area = &candidate;
        }
    }
    if (area == nullptr || area->width <= 0 || area->height <= 0) {
        return window;
    }
    Rect fitted;
    // The size is cut first, because `Within` needs a length no greater than the area's to keep
    // both ends inside.
    fitted.width = std::min(window.width, area->width);
    fitted.height = std::min(window.height, area->height);
    fitted.x = Within(window.x, fitted.width, area->x, area->width);
    fitted.y = Within(window.y, fitted.height, area->y, area->height);
    return fitted;
}

}  // namespace quillmark
