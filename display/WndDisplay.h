#pragma once

#include <wx/frame.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/DesktopAbilities.h"
#include "display/DisplayButton.h"
#include "display/DisplayMenuEntries.h"
#include "display/FittedPlacement.h"
#include "toolkit/DelayedSave.h"
#include "toolkit/FocusReturn.h"
#include "util/TimeOfDayText.h"

class wxMenu;

namespace quillmark {

class Clock;
class DisplayAccessible;
class SessionCommands;
class SessionManager;
class Settings;
class Theme;
class TimeZone;
class WallClock;

// The window a running session is shown in: the theme paints its whole
// client area; a context menu (right button, the Menu key or Shift+F10, the
// settings button) holds the window options and the session commands; keys
// run the same commands, and Escape leaves full screen or else closes. The
// pointer is known only from the window's own crossing and motion events:
// the toolkit is never asked where it is (a Wayland desktop tells no client,
// and one without a seat has no pointer to ask about), nothing polls, and a
// frame timer runs only while a colour fade has frames to show.
// Closing only hides it. Placement is remembered in the settings, in the
// normal state only.
class WndDisplay : public wxFrame {
public:
    // How long a fade frame lasts: about 60 frames a second.
    static constexpr int kFrameMilliseconds = 16;

    // Shows an "Application Error" box with a message (the application's).
    using ShowErrorFunction = std::function<void(const std::string& message)>;
    // Pops a menu up at `position` in the window's client area, or at the
    // pointer for wxDefaultPosition, and runs it; replaced in tests.
    using PopupFunction = std::function<void(wxMenu& menu, const wxPoint& position)>;
    // What the desktop says of itself, read each time the menu is made (a
    // window manager may come or go); replaced in tests.
    using DesktopFactsFunction = std::function<DesktopAbilities::Facts()>;

    // The session, commands, settings and clock are not owned and must
    // outlive the window. `size` is the client area's (see WindowPlacement).
    WndDisplay(wxWindow* parent, const wxString& title, const wxPoint& position, const wxSize& size,
               const SessionManager& session, SessionCommands& commands, Settings& settings,
               Clock& clock, ShowErrorFunction showError);
    ~WndDisplay() override;

    bool Show(bool show = true) override;

    // A status change of the session (from the application's status update).
    void UpdateStatus(const std::string& name, const std::string& statusText,
                      bool canMarkCompleted);
    // Pops the context menu up at `position` (client area), by default at
    // the pointer.
    void ShowMenu(const wxPoint& position = wxDefaultPosition);
    // At the window's centre: for a menu asked for without the pointer (the
    // keyboard, an assistive technology), which may be elsewhere or absent.
    void ShowMenuAtCentre();
    void SetFullscreen(bool on);
    void SetAlwaysOnTop(bool on);
    void SetShowBorder(bool on);
    // The user's face for the name and status lines.
    void SetThemeFont(const std::string& face);
    // Where the end time's line reads the time of day; until set it shows
    // none. Not owned; both must outlive the window.
    void SetEndTimeClock(const WallClock& wallClock, const TimeZone& zone, ClockForm form);
    // Remembers the normal-state position and client size in the settings;
    // the file is written once the placement has settled, or when the window
    // hides. A file that cannot be written is told of once, not after every
    // move, until a save succeeds again.
    void SaveGeometry();
    // Writes a placement still waiting to be saved, now.
    void FlushGeometry() { geometrySave_.Flush(); }

    bool IsFullscreenOn() const { return fullscreen_; }
    bool IsAlwaysOnTopOn() const { return alwaysOnTop_; }
    bool IsBorderShown() const { return showBorder_; }
    bool IsFrameTimerRunning() const { return frameTimer_.IsRunning(); }
    // Paints since the window was made.
    int GetPaintCount() const { return paintCount_; }
    Theme& GetTheme() { return *theme_; }
    // What the display said last to a screen reader, or empty text.
    const std::string& GetLastSpoken() const;
    void SetPopupFunction(PopupFunction popup) { popup_ = std::move(popup); }
    void SetDesktopFactsFunction(DesktopFactsFunction facts) { desktopFacts_ = std::move(facts); }

private:
    void OnSize(wxSizeEvent& event);
    void OnMove(wxMoveEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnMenu(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnFrameTimer(wxTimerEvent& event);

    // The menu as it would be offered now.
    std::vector<DisplayMenuEntry> MenuEntries() const;
    // Runs a menu command when the menu would offer it now.
    bool RunMenuCommand(int id);
    // Feeds the pointer as last seen again, for a window shown, moved or
    // resized under a pointer that does not move; unknown counts as outside.
    void TrackPointer();
    void Feed(const PointerState& pointer, bool inside);
    void SaveSettings();
    void SaveGeometrySettings();
    // The layout options as the settings hold them, handed to the theme.
    void ApplyLayoutOptions();
    // A paused session does not tick, yet its end time moves on with the
    // clock: while it stands paused with its end shown, the line is looked
    // at once a second (and changes once a minute).
    void WatchPausedEndTime();
    void OnPausedTimer(wxTimerEvent& event);
    void ToggleLayoutOption(int id);

    const SessionManager& session_;
    SessionCommands& commands_;
    Settings& settings_;
    ShowErrorFunction showError_;
    PopupFunction popup_;
    DesktopFactsFunction desktopFacts_;
    std::unique_ptr<Theme> theme_;
    wxWindow* surface_ = nullptr;  // owned by the frame
    wxTimer frameTimer_;
    wxTimer pausedTimer_;
    DelayedSave geometrySave_{[this] { SaveGeometrySettings(); }};
    FittedPlacement placement_;
    // The control that had the focus when the window was shown gets it back
    // when the user closes the window.
    FocusReturn focusReturn_;

    bool fullscreen_ = false;
    bool alwaysOnTop_ = false;
    bool showBorder_ = true;
    bool layoutChanged_ = true;
    bool menuOpen_ = false;
    // The primary button went down on this window and has not come up: only
    // then does a button on the surface see it held.
    bool primaryDown_ = false;
    // Where the pointer stands on the surface, as its last crossing or
    // motion event said; none while it is elsewhere or not known (a window
    // just shown learns it from the enter event that follows).
    std::optional<wxPoint> pointer_;
    int paintCount_ = 0;
    // Last: it reads the members above until it ends.
    std::unique_ptr<DisplayAccessible> accessible_;

    wxDECLARE_EVENT_TABLE();
};

}  // namespace quillmark
