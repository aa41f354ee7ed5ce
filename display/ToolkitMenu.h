#pragma once

#include <functional>
#include <vector>

#include "display/MenuEntry.h"

class wxMenu;
class wxMenuItem;

namespace quillmark {

// Appends `entries` to `menu` as toolkit items (submenus included), each with
// an empty help text; `onItem`, when set, sees every item made from an entry
// (not separators nor submenus' own item). Every context menu is made here.
void AppendMenuEntries(wxMenu& menu, const std::vector<MenuEntry>& entries,
                       const std::function<void(wxMenuItem&, const MenuEntry&)>& onItem = {});

}  // namespace quillmark
