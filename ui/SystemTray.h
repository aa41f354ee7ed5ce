#pragma once

#include <wx/icon.h>

#include <memory>
#include <string>
#include <vector>

#include "display/MenuEntry.h"
#include "ui/TrayMenuEntries.h"

class wxShowEvent;
class wxTopLevelWindow;

namespace quillmark {

class ModalDialogRegistry;
class SessionCommands;
class SessionManager;
class TrayIndicator;
class WndFrame;
class WndTaskTray;

// The program's tray icon, whichever kind the desktop shows: a
// StatusNotifierItem when a watcher owns its name at start-up, else an X11
// tray icon; never both. Reads the state its menu and tooltip show and runs
// the menu's commands on the main frame and the session commands.
class SystemTray {
public:
    static constexpr const char* kIconName = "org.quillmark.Quillmark";

    // The product title is the frame's title.
    SystemTray(WndFrame& frame, const SessionManager& session, SessionCommands& commands,
               ModalDialogRegistry& dialogs);
    ~SystemTray();
    SystemTray(const SystemTray&) = delete;
    SystemTray& operator=(const SystemTray&) = delete;

    // The display and the session viewer, once they exist; not owned.
    void SetSessionWindows(wxTopLevelWindow* viewer, wxTopLevelWindow* display);

    TrayState GetState() const;
    void RunCommand(int id);
    // Shows the main frame, restored, focused and in front.
    void ShowMainWindow();
    void ToggleMainWindow();

    // Brings the tooltip and the indicator's menu in line with the state.
    void Refresh();
    // Whether the icon is in a tray or panel now, so a hidden frame can be
    // brought back from it.
    bool IsIconShown() const;
    bool UsesIndicator() const { return indicator_ != nullptr; }

    // The build's copy of the icon theme ("icons" beside the executable),
    // empty for an installed program, whose icon is in the system's theme.
    static std::string FindBuildIconTheme();

private:
    void OnWindowShown(wxShowEvent& event);
    void RebuildIndicatorMenu();

    WndFrame& frame_;
    const SessionManager& session_;
    SessionCommands& commands_;
    ModalDialogRegistry& dialogs_;
    int dialogsHandler_ = 0;
    wxTopLevelWindow* viewer_ = nullptr;
    wxTopLevelWindow* display_ = nullptr;
    WndTaskTray* taskBarIcon_ = nullptr;  // deleted through its Destroy
    // Drawn once: the tooltip changes every second while a session runs, and
    // each change hands the icon to the tray again.
    wxIcon taskBarPicture_;
    std::unique_ptr<TrayIndicator> indicator_;
    std::vector<MenuEntry> indicatorEntries_;
    bool rebuildPending_ = false;
    const std::string productTitle_;
    std::string toolTip_;
};

}  // namespace quillmark
