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
// drawn, and the press shows nothing. Such a menu is opened once more, which
// then asks with the serial of the key's release. Elsewhere these do what
// the toolkit does alone.

// Watches the menus of the bar for the rest of its life: one the compositor
// closed undrawn is opened again by its key.
void ReopenRefusedMenus(wxMenuBar& menus);

// Pops the menu up at the position in the window, as wxWindow::PopupMenu
// does. One the compositor closed undrawn after a key press is opened again
// by that key, pressed again once the toolkit has closed it.
void PopupMenuShown(wxWindow& window, wxMenu& menu, const wxPoint& position);

}  // namespace quillmark
