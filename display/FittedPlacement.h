#pragma once

#include "display/WindowPlacement.h"

class wxTopLevelWindow;

namespace quillmark {

// A window's stored placement and the one it was given: the stored one fitted
// to the work areas of the monitors connected (see ScreenFit), so a window
// stored on a monitor since unplugged, or larger than the screen is now,
// opens wholly on screen. The fitting is not a move of the user's: while the
// window stands as it was given, the stored placement is the one to keep.
// Where the desktop tells no positions (Wayland), the stored position is
// kept whatever the window reads (see PlacementToStore).
class FittedPlacement {
public:
    // Places `window` at `stored`, fitted to the monitors now connected.
    void Apply(const WindowPlacement& stored, wxTopLevelWindow& window);
    // The placement to store for the window standing at `now`: the stored one
    // while it stands where it was fitted to, else `now`.
    WindowPlacement ToStore(const WindowPlacement& now) const;

private:
    WindowPlacement stored_{wxDefaultPosition, wxDefaultSize};
    WindowPlacement given_{wxDefaultPosition, wxDefaultSize};
    bool applied_ = false;
    bool tellsPositions_ = true;
};

}  // namespace quillmark
