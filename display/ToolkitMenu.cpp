/*
 * Turns a tree of menu entries into toolkit menu items and connects one handler to the menus made.
 * Both functions recurse through submenus, and the binding reaches only submenus already in the
 * menu, so the entries must be appended first.
 */
#include "display/ToolkitMenu.h"

#include <wx/menu.h>

namespace quillmark {

void AppendMenuEntries(wxMenu& menu, const std::vector<MenuEntry>& entries,
                       const std::function<void(wxMenuItem&, const MenuEntry&)>& onItem) {
    for (const MenuEntry& entry : entries) {
        const wxString label = wxString::FromUTF8(entry.label);
        wxMenuItem* item = nullptr;
        switch (entry.kind) {
            case MenuEntry::Kind::Separator:
                menu.AppendSeparator();
                continue;
            case MenuEntry::Kind::Submenu: {
                auto* submenu = new wxMenu;
                AppendMenuEntries(*submenu, entry.items, onItem);
                // The parent menu takes ownership of submenu here and deletes it with itself.
                menu.AppendSubMenu(submenu, label, wxEmptyString)->Enable(entry.enabled);
                continue;
            }
            case MenuEntry::Kind::Check:
                item = menu.AppendCheckItem(entry.id, label, wxEmptyString);
                item->Check(entry.checked);
                break;
            case MenuEntry::Kind::Normal:
                item = menu.Append(entry.id, label, wxEmptyString);
                break;
        }
        // Only check and normal entries get here, with item set; the other two kinds leave it null
        // and have moved on with continue.
        item->Enable(entry.enabled);
        if (onItem) {
            onItem(*item, entry);
        }
    }
}

void BindMenuCommands(wxMenu& menu, const std::function<void(wxCommandEvent&)>& handler) {
    menu.Bind(wxEVT_MENU, handler);
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (wxMenu* submenu = item->GetSubMenu()) {
            BindMenuCommands(*submenu, handler);
        }
    }
}

}  // namespace quillmark
