#include "display/WindowPlacement.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

namespace quillmark {

namespace {

// Where the window's frame stands, read from the server for this window.
// The toolkit's own position is worked out from the client's corner less
// frame extents it keeps once for all windows of the same decorations, from
// whichever of them last told its extents: the display's, which the window
// manager sets to nothing when it lets the display go at a hide, then put
// every other window's position at its client's corner, a title bar lower.
// A window not on screen keeps the toolkit's position, the last it knew.
wxPoint FramePosition(const wxTopLevelWindow& window) {
    GtkWidget* widget = window.GetHandle();
    GdkWindow* shown = widget != nullptr && gtk_widget_get_mapped(widget)
                           ? gtk_widget_get_window(widget)
                           : nullptr;
    if (shown == nullptr || window.IsIconized()) {
        return window.GetPosition();
    }
    // Its own _NET_FRAME_EXTENTS around the client's corner, or (with no
    // window manager) the window itself.
    GdkRectangle frame;
    gdk_window_get_frame_extents(shown, &frame);
    return {frame.x, frame.y};
}

}  // namespace

WindowPlacement WindowPlacement::Of(const wxTopLevelWindow& window) {
    return {FramePosition(window), window.GetClientSize()};
}

void WindowPlacement::ApplyTo(wxTopLevelWindow& window) const {
    // The client size first: wxGTK then also keeps it, rather than the outer
    // size, when the window manager's frame becomes known at the first show.
    if (clientSize.x > 0 && clientSize.y > 0) {
        window.SetClientSize(clientSize);
    }
    if (position != wxDefaultPosition) {
        window.Move(position);
        // The toolkit skips a move to where it believes the window stands
        // already; before the first show it may not have told GTK, which then
        // centres a dialog on its parent.
        gtk_window_move(GTK_WINDOW(window.GetHandle()), position.x, position.y);
    }
}

}  // namespace quillmark
