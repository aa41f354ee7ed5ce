#include "display/WindowPlacement.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/toplevel.h>

namespace quillmark {

namespace {

// Whether a window manager has framed `shown`: it then stands in the
// window manager's frame rather than straight on the root window. (A window
// it let go at a hide keeps the frame extents it was last told, nothing.)
bool IsFramed(GdkWindow* shown) {
    Display* display = GDK_WINDOW_XDISPLAY(shown);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    gdk_x11_display_error_trap_push(gdk_window_get_display(shown));
    const bool read =
        XQueryTree(display, GDK_WINDOW_XID(shown), &root, &parent, &children, &count) != 0;
    gdk_x11_display_error_trap_pop_ignored(gdk_window_get_display(shown));
    if (children != nullptr) {
        XFree(children);
    }
    return read && parent != 0 && parent != root;
}

// Where the window's frame stands. Once a window manager has framed the
// window, it is read from the server: the window's own frame extents about
// its client's corner. The toolkit's position is the client's corner less
// extents it keeps once for all windows of the same decorations, from
// whichever of them last told its extents; the display's, set to nothing
// at its hide, then put the other windows a title bar lower. Before the
// frame is made (the window just shown, not yet where the window manager
// will place it), without a window manager and off X11, the toolkit's
// position is right.
wxPoint FramePosition(const wxTopLevelWindow& window) {
    GtkWidget* widget = window.GetHandle();
    GdkWindow* shown = widget != nullptr && gtk_widget_get_mapped(widget)
                           ? gtk_widget_get_window(widget)
                           : nullptr;
    if (shown == nullptr || window.IsIconized() || !GDK_IS_X11_WINDOW(shown) ||
        !IsFramed(shown)) {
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
