#pragma once

#include "display/ScreenFit.h"

namespace quillmark {

// Which placement a window's settings keep: a position and a client size,
// from the placement stored, the one the window was given for it (the stored
// one fitted to the monitors, see ScreenFit) and where it stands now. Only
// a move or a resize of the user's changes what is stored: a window that
// stands as it was given keeps the stored placement. On a desktop that
// tells no positions (Wayland), the position read back means nothing and
// the stored one is kept whatever it reads, for the next desktop that does;
// the size is stored as on any other.
struct PlacementToStore {
    using Rect = ScreenFit::Rect;

    static Rect Of(const Rect& stored, const Rect& given, const Rect& now, bool tellsPositions);
};

}  // namespace quillmark
