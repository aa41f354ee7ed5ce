#pragma once

#include <vector>

#include "display/MenuEntry.h"

class wxMenu;

namespace quillmark {

// Appends `entries` to `menu` as toolkit items (submenus included), each with
// an empty help text. Shared by the tray's pop-up menu and the indicator's.
void FillTrayMenu(wxMenu& menu, const std::vector<MenuEntry>& entries);

}  // namespace quillmark
