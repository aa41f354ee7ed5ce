#pragma once

#include <wx/icon.h>

#include <memory>
#include <string>
#include <vector>

#include "display/MenuEntry.h"
#include "ui/NoTrayNotice.h"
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
// tray icon; never both. A desktop that is not X11 (Wayland) has no X11
// tray: there the item alone, or no icon at all when no watcher is there.
// Reads the state its menu and tooltip show and runs the menu's commands on
// the main frame and the session commands.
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

    // Brings the indicator's title and menu in line with the state. The X11
    // icon's tooltip and menu are made when asked for, so they need nothing.
    void Refresh();
    // A status update of the session: refreshes only when more than the
    // remaining time changed, so a running countdown costs the tray nothing.
    void OnSessionStatus();
    // The tooltip as it would show now, with the current time left.
    std::string GetToolTip() const;
    // Whether the icon is in a tray or panel now, so a hidden frame can be
    // brought back from it.
    bool IsIconShown() const;
    bool UsesIndicator() const { return indicator_ != nullptr; }
    // The trays the desktop has now, whether or not the icon is in one: an
    // X11 system tray (its selection _NET_SYSTEM_TRAY_S<n> owned) and a
    // StatusNotifierWatcher on the session bus.
    static TrayHosts FindHosts();

    // The build's copy of the icon theme ("icons" beside the executable),
    // empty for an installed program, whose icon is in the system's theme.
    static std::string FindBuildIconTheme();
    // Whether the toolkit draws on an X server, which may have an X11 tray.
    static bool IsX11Desktop();

private:
    // What the tray shows of the session besides the remaining time.
    struct Shown {
        bool active = false;
        bool paused = false;
        bool canMarkCompleted = false;
        int index = -1;
        int count = 0;
        bool operator==(const Shown& other) const {
            return active == other.active && paused == other.paused &&
                   canMarkCompleted == other.canMarkCompleted && index == other.index &&
                   count == other.count;
        }
    };
    Shown ReadShown() const;
    void OnWindowShown(wxShowEvent& event);
    // Answers the tooltip queries of the X11 icon's widget with GetToolTip.
    void ConnectToolTipQuery(void* widget);
    void DisconnectToolTipQuery();
    void RebuildIndicatorMenu();

    WndFrame& frame_;
    const SessionManager& session_;
    SessionCommands& commands_;
    ModalDialogRegistry& dialogs_;
    int dialogsHandler_ = 0;
    wxTopLevelWindow* viewer_ = nullptr;
    wxTopLevelWindow* display_ = nullptr;
    WndTaskTray* taskBarIcon_ = nullptr;  // deleted through its Destroy
    wxIcon taskBarPicture_;
    // The X11 icon's own widget, whose tooltip is asked for on hover; null
    // once it is gone.
    void* toolTipWidget_ = nullptr;
    std::unique_ptr<TrayIndicator> indicator_;
    std::vector<MenuEntry> indicatorEntries_;
    bool rebuildPending_ = false;
    const std::string productTitle_;
    Shown shown_;
    std::string indicatorTitle_;
};

}  // namespace quillmark
