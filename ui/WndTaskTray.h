#pragma once

#include <wx/taskbar.h>

#include "ui/TrayMenuEntries.h"

namespace quillmark {

class SystemTray;

// The program's icon in an X11 system tray (XEmbed). Its menu is built from
// the program's state at each right click; a left press brings the main
// frame back (GTK sends a press and never a double click, so a double click
// is two harmless presses).
class WndTaskTray : public wxTaskBarIcon {
public:
    explicit WndTaskTray(SystemTray& tray);

protected:
    wxMenu* CreatePopupMenu() override;

private:
    void OnMenu(wxCommandEvent& event);
    void OnLeftDown(wxTaskBarIconEvent& event);

    SystemTray& tray_;

    wxDECLARE_EVENT_TABLE();
};

}  // namespace quillmark
