/*
 * Turns a tree of MenuEntry values into wxMenu items, recursing into submenus, and binds one
 * command handler throughout a finished menu tree. Binding walks the submenus present at that
 * moment, so the entries have to be appended first.
 */
#include "display/ToolkitMenu.h"

#include <gtk/gtk.h>
#include <wx/menu.h>

namespace quillmark {

namespace {

// The help text where a pointer and a screen reader find it too.
void Describe(wxMenuItem& item, const std::string& help) {
    if (help.empty()) {
        return;
    }
    item.SetHelp(wxString::FromUTF8(help));
    // wxGTK makes the widget when the item is appended to a menu, so this has to run after Append.
    GtkWidget* widget = item.GetMenuItem();
    if (widget == nullptr) {
        return;
    }
    gtk_widget_set_tooltip_text(widget, help.c_str());
    // After the tooltip, which GTK would otherwise take as the description.
    atk_object_set_description(gtk_widget_get_accessible(widget), help.c_str());
}

}  // namespace

void AppendMenuEntries(wxMenu& menu, const std::vector<MenuEntry>& entries,
                       const std::function<void(wxMenuItem&, const MenuEntry&)>& onItem) {
    for (const MenuEntry& entry : entries) {
        const wxString label = wxString::FromUTF8(entry.label);
        wxMenuItem* item = nullptr;
        switch (entry.kind) {
            case MenuEntry::Kind::Separator:
                menu.AppendSeparator();
                // Continues the loop over the entries, skipping the shared steps below the switch,
                // which need `item`.
                continue;
            case MenuEntry::Kind::Submenu: {
                auto* submenu = new wxMenu;
                AppendMenuEntries(*submenu, entry.items, onItem);
                // The parent menu takes ownership of the submenu here.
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
        item->Enable(entry.enabled);
        Describe(*item, entry.help);
        if (onItem) {
            // Called last, so the callback can override the enabled state and the help set above.
            onItem(*item, entry);
        }
    }
}

void BindMenuCommands(wxMenu& menu, const std::function<void(wxCommandEvent&)>& handler) {
    // Each menu keeps its own copy of the handler, so whatever it captures by reference must
    // outlive the menus.
    menu.Bind(wxEVT_MENU, handler);
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (wxMenu* submenu = item->GetSubMenu()) {
            BindMenuCommands(*submenu, handler);
        }
    }
}

}  // namespace quillmark
