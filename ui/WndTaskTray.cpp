/*
 * Passes what happens at the tray icon on to SystemTray: a left press shows the main window, and a
 * chosen menu entry is run by its id.
 */
#include "ui/WndTaskTray.h"

#include <wx/menu.h>

#include "display/ToolkitMenu.h"
#include "ui/SystemTray.h"

namespace quillmark {

WndTaskTray::WndTaskTray(SystemTray& tray) : tray_(tray) {}

wxMenu* WndTaskTray::CreatePopupMenu() {
    // The toolkit deletes the menu after use, so each call must return a new one.
    auto* menu = new wxMenu;
    AppendMenuEntries(*menu, TrayMenuEntries(tray_.GetState()));
    BindMenuCommands(*menu, [this](wxCommandEvent& event) { OnMenu(event); });
    return menu;
}

void WndTaskTray::OnMenu(wxCommandEvent& event) { tray_.RunCommand(event.GetId()); }

void WndTaskTray::OnLeftDown(wxTaskBarIconEvent&) { tray_.ShowMainWindow(); }

// clang-format off
wxBEGIN_EVENT_TABLE(WndTaskTray, wxTaskBarIcon)
    EVT_TASKBAR_LEFT_DOWN(WndTaskTray::OnLeftDown)
    EVT_TASKBAR_LEFT_DCLICK(WndTaskTray::OnLeftDown)
wxEND_EVENT_TABLE()
// clang-format on

}  // namespace quillmark
