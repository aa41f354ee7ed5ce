#pragma once

#include <wx/gdicmn.h>

class wxTopLevelWindow;

namespace quillmark {

// A top-level window's placement as the settings keep it: the top-left corner
// of the window as placed on the screen (with a window manager, the corner of
// its frame) and the size of the client area, without the window manager's
// frame. The frame's size is known only once a window manager has framed the
// window, is nil in full screen, without a border and without a window
// manager, and differs between window managers; a size that counted it would
// be read back with the frame counted once more or once less. The client size
// is what the program sets, so it reads back as it was stored.
struct WindowPlacement {
    wxPoint position;
    wxSize clientSize;

    // The window's placement now.
    static WindowPlacement Of(const wxTopLevelWindow& window);
    // Places the window there; a default position or size is left as it is.
    void ApplyTo(wxTopLevelWindow& window) const;

    bool operator==(const WindowPlacement& other) const {
        return position == other.position && clientSize == other.clientSize;
    }
};

}  // namespace quillmark
