#pragma once

#include <wx/gdicmn.h>

class wxMenu;
class wxMenuBar;
class wxWindow;

namespace quillmark {

// A menu opened from the keyboard under a Wayland compositor asks for the
// keyboard with the serial of the key that opened it. Weston takes only the
// serial of the latest key event: when the key was let go before the request
// reached it (a quick press while the menu was still being built, as the
// first opening of a menu with a ticked item is, while the toolkit loads the
// picture of the tick), it closes the menu at once, before it was ever
// drawn, and the press shows nothing. For such a menu its key is pressed
// again a little later, a few times at most: the menu then asks with the
// serial of the keys' release, the latest one. Elsewhere these do what the
// toolkit does alone.

// Watches the menus of the bar for the rest of its life.
void ReopenRefusedMenus(wxMenuBar& menus);

// Pops the menu up at the position in the window, as wxWindow::PopupMenu
// does; the key press that opened it is the one pressed again.
void PopupMenuShown(wxWindow& window, wxMenu& menu, const wxPoint& position);

}  // namespace quillmark
