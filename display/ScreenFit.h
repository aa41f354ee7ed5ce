#pragma once

#include <cstddef>
#include <vector>

namespace quillmark {

// Where a window may stand on the monitors at hand: its rectangle moved, and
// shrunk where it is larger, to lie wholly within one monitor's work area.
struct ScreenFit {
    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;

        bool operator==(const Rect& other) const {
            return x == other.x && y == other.y && width == other.width &&
                   height == other.height;
        }
    };

    // `window` fitted into the work area it overlaps most, or into
    // `workAreas[primary]` when it overlaps none: the size kept where it
    // fits, the position moved no further than needed. Without work areas,
    // or with `primary` out of range and no overlap, `window` as it is.
    static Rect Fitted(const Rect& window, const std::vector<Rect>& workAreas,
                       std::size_t primary);
};

}  // namespace quillmark
