/*
 * Turns a list of menu entries into wxWidgets menu items, calling itself for each submenu, so one
 * description can fill more than one wxMenu.
 */
#include "ui/TrayMenu.h"

#include <wx/menu.h>

namespace quillmark {

void FillTrayMenu(wxMenu& menu, const std::vector<MenuEntry>& entries) {
    for (const MenuEntry& entry : entries) {
        const wxString label = wxString::FromUTF8(entry.label);
        wxMenuItem* item = nullptr;
        switch (entry.kind) {
            case MenuEntry::Kind::Separator:
                menu.AppendSeparator();
                break;
            case MenuEntry::Kind::Check:
                item = menu.AppendCheckItem(entry.id, label, wxEmptyString);
                item->Check(entry.checked);
                break;
            case MenuEntry::Kind::Normal:
                item = menu.Append(entry.id, label, wxEmptyString);
                break;
            case MenuEntry::Kind::Submenu: {
                // The parent menu owns the submenu once it is appended, so nothing here deletes
                // it.
                auto* submenu = new wxMenu;
                FillTrayMenu(*submenu, entry.items);
                item = menu.AppendSubMenu(submenu, label, wxEmptyString);
                break;
            }
        }
        // A separator leaves `item` null, so its `enabled` flag has no effect.
        if (item != nullptr && !entry.enabled) {
            item->Enable(false);
        }
    }
}

}  // namespace quillmark
