#include "display/WindowPlacement.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

namespace quillmark {

WindowPlacement WindowPlacement::Of(const wxTopLevelWindow& window) {
    return {window.GetPosition(), window.GetClientSize()};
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
