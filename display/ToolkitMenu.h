#pragma once

#include <functional>
#include <vector>

#include "display/MenuEntry.h"

class wxCommandEvent;
class wxMenu;
class wxMenuItem;

namespace quillmark {

// Appends `entries` to `menu` as toolkit items (submenus included), each with
// the entry's help text, also as its tooltip and accessible description (a
// context menu has no status bar to show it in); `onItem`, when set, sees
// every item made from an entry (not separators nor submenus' own item).
// Every context menu is made here.
void AppendMenuEntries(wxMenu& menu, const std::vector<MenuEntry>& entries,
                       const std::function<void(wxMenuItem&, const MenuEntry&)>& onItem = {});

// Binds `handler` to the commands of `menu` and of every submenu in it: an
// item's event starts at its own menu, which has no window to pass it on to
// when the menu is shown by a panel or a tray.
void BindMenuCommands(wxMenu& menu, const std::function<void(wxCommandEvent&)>& handler);

}  // namespace quillmark
