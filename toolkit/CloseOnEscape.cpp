/*
 * Hooks a window's key presses before its focused control sees them.
 */
#include "toolkit/CloseOnEscape.h"

#include <wx/toplevel.h>

namespace quillmark {

void CloseOnEscape(wxTopLevelWindow& window) {
    window.Bind(wxEVT_CHAR_HOOK, [&window](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers()) {
            window.Close();
            return;
        }
        // Without this, the focused control would never receive other keys.
        event.Skip();
    });
}

}  // namespace quillmark
