#include "display/WindowPlacement.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/toplevel.h>

namespace quillmark {

namespace {

// Whether the window manager has framed `shown` and told its frame's
// extents on it (it sets them to nothing when it lets the window go): four
// numbers of 32 bits, asked for in bytes and handed back as longs.
bool HasOwnFrameExtents(GdkWindow* shown) {
    GdkAtom type = GDK_NONE;
    gint format = 0;
    gint length = 0;
    guchar* data = nullptr;
    const bool told = gdk_property_get(shown, gdk_atom_intern_static_string("_NET_FRAME_EXTENTS"),
                                       gdk_atom_intern_static_string("CARDINAL"), 0, 4 * 4, FALSE,
                                       &type, &format, &length, &data) &&
                      data != nullptr && format == 32 &&
                      length >= static_cast<gint>(4 * sizeof(long));
    g_free(data);
    return told;
}

// Where the window's frame stands. Once a window manager has framed the
// window, it is read from the server with the window's own frame extents:
// the toolkit's position is the client's corner less extents it keeps once
// for all windows of the same decorations, from whichever of them last
// told its extents; the display's, set to nothing at its hide, then put
// the other windows a title bar lower. Before the frame is made (the window
// just shown, not yet where the window manager will place it), without a
// window manager and off X11, the toolkit's position is right.
wxPoint FramePosition(const wxTopLevelWindow& window) {
    GtkWidget* widget = window.GetHandle();
    GdkWindow* shown = widget != nullptr && gtk_widget_get_mapped(widget)
                           ? gtk_widget_get_window(widget)
                           : nullptr;
    if (shown == nullptr || window.IsIconized() || !GDK_IS_X11_WINDOW(shown) ||
        !HasOwnFrameExtents(shown)) {
        return window.GetPosition();
    }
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
