#include "display/WndDisplay.h"

#include <gtk/gtk.h>
#include <wx/dcbuffer.h>
#include <wx/menu.h>

#include <algorithm>
#include <map>

#include "display/Artwork.h"
#include "display/Desktop.h"
#include "display/DisplayAccessible.h"
#include "display/DisplayMenuEntries.h"
#include "display/DisplaySession.h"
#include "display/ThemeStandard.h"
#include "display/ToolkitMenu.h"
#include "display/WindowPlacement.h"
#include "session/SessionCommands.h"
#include "toolkit/RefusedMenus.h"
#include "session/SessionManager.h"
#include "store/Settings.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

constexpr long kDecorations =
    wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxCLOSE_BOX;

// The menu command a key runs, 0 for none. Escape is handled on its own.
int CommandForKey(int keyCode) {
    switch (keyCode) {
        case WXK_SPACE:
            return kMenuPauseSession;
        case WXK_RIGHT:
            return kMenuNextActivity;
        case WXK_LEFT:
            return kMenuPreviousActivity;
        case 'R':
        case 'r':
            return kMenuRestartActivity;
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            return kMenuMarkCompleted;
        case WXK_F11:
            return kMenuFullscreen;
        case '+':
        case WXK_NUMPAD_ADD:
            return kMenuAddMinute;
        default:
            return 0;
    }
}

// Shows the key that runs a menu item beside its label. The keys have no
// modifier, which the toolkit refuses as menu accelerators; the window's key
// handler runs them, so the label only has to show them.
void ShowKey(wxMenuItem& item, const std::string& key) {
    static const std::map<std::string, guint> keyvals = {
        {"Space", GDK_KEY_space}, {"Right", GDK_KEY_Right},  {"Left", GDK_KEY_Left},
        {"R", GDK_KEY_r},         {"Enter", GDK_KEY_Return}, {"F11", GDK_KEY_F11},
        {"+", GDK_KEY_plus}};
    const auto found = keyvals.find(key);
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(item.GetMenuItem()));
    if (found != keyvals.end() && label != nullptr && GTK_IS_ACCEL_LABEL(label)) {
        gtk_accel_label_set_accel(GTK_ACCEL_LABEL(label), found->second, GdkModifierType(0));
    }
}

}  // namespace

WndDisplay::WndDisplay(wxWindow* parent, const wxString& title, const wxPoint& position,
                       const wxSize& size, const SessionManager& session, SessionCommands& commands,
                       Settings& settings, Clock& clock, ShowErrorFunction showError)
    : wxFrame(parent, wxID_ANY, title, position, size, wxDEFAULT_FRAME_STYLE | wxBORDER_SUNKEN,
              "frame"),
      session_(session),
      commands_(commands),
      settings_(settings),
      showError_(std::move(showError)),
      popup_([this](wxMenu& menu, const wxPoint& position) {
          PopupMenuShown(*surface_, menu, position);
      }),
      desktopFacts_(&Desktop::GetFacts),
      theme_(std::make_unique<ThemeStandard>(session, commands, clock)),
      frameTimer_(this),
      pausedTimer_(this, wxWindow::NewControlId()) {
    SetIcons(GetAppIcons());
    // A plain window as the surface, filling the client area: the toolkit
    // repaints only the invalidated part of a child, never of a frame's own
    // client area.
    surface_ = new wxWindow(this, wxID_ANY, wxDefaultPosition, GetClientSize(),
                            wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE);
    surface_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    // A paint DC starts from its window's font and colours, and the toolkit
    // paints the frame under the surface too; resolved once here, they are
    // not looked up in the toolkit's style at every paint.
    for (wxWindow* window : {static_cast<wxWindow*>(this), surface_}) {
        window->SetFont(window->GetFont());
        window->SetForegroundColour(window->GetForegroundColour());
        window->SetBackgroundColour(window->GetBackgroundColour());
    }
    surface_->Bind(wxEVT_PAINT, &WndDisplay::OnPaint, this);
    surface_->Bind(wxEVT_ERASE_BACKGROUND, &WndDisplay::OnEraseBackground, this);
    for (const auto type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
          wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK, wxEVT_MOTION,
          wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW, wxEVT_MOUSEWHEEL}) {
        surface_->Bind(type, &WndDisplay::OnMouse, this);
    }
    surface_->Bind(wxEVT_MOUSE_CAPTURE_LOST, &WndDisplay::OnCaptureLost, this);
    surface_->Bind(wxEVT_CONTEXT_MENU, &WndDisplay::OnContextMenu, this);
    placement_.Apply({position, size}, *this);
    theme_->SetShowMenu([this] { ShowMenu(); });
    theme_->SetRightToLeft(GetLayoutDirection() == wxLayout_RightToLeft);
    Bind(wxEVT_TIMER, &WndDisplay::OnPausedTimer, this, pausedTimer_.GetId());
    ApplyLayoutOptions();
    accessible_ = std::make_unique<DisplayAccessible>(*this, *surface_, session_, [this](int id) {
        id == 0 ? ShowMenuAtCentre() : (void)RunMenuCommand(id);
    });
    accessible_->SetEndTimeLine([this] { return theme_->EndTimeLine(); });
}

WndDisplay::~WndDisplay() {
    frameTimer_.Stop();
    pausedTimer_.Stop();
    theme_->SetShowMenu(nullptr);
}

bool WndDisplay::Show(bool show) {
    if (show && !IsShown()) {
        focusReturn_.Remember(this);
    }
    if (!show) {
        frameTimer_.Stop();
        geometrySave_.Flush();
        primaryDown_ = false;
    }
    pointer_.reset();
    theme_->ResetControls();
    const bool changed = wxFrame::Show(show);
    WatchPausedEndTime();
    if (show) {
        surface_->SetFocus();
        CallAfter([this] { TrackPointer(); });
    }
    return changed;
}

void WndDisplay::UpdateStatus(const std::string& name, const std::string& statusText,
                              bool canMarkCompleted) {
    const Repaint repaint = theme_->UpdateStatus(name, statusText, canMarkCompleted);
    accessible_->Update();
    if (repaint.kind == Repaint::Kind::Area) {
        surface_->RefreshRect(wxRect(repaint.x, repaint.y, repaint.width, repaint.height), false);
        for (const Repaint::Box& box : repaint.more) {
            surface_->RefreshRect(wxRect(box.x, box.y, box.width, box.height), false);
        }
    } else if (repaint.kind == Repaint::Kind::Everything) {
        surface_->Refresh(false);
    }
    WatchPausedEndTime();
}

void WndDisplay::WatchPausedEndTime() {
    const bool watch = IsShown() && session_.IsRunning() && session_.IsPaused() &&
                       settings_.GetDisplayShowEndTime();
    if (watch && !pausedTimer_.IsRunning()) {
        pausedTimer_.Start(1000);
    } else if (!watch && pausedTimer_.IsRunning()) {
        pausedTimer_.Stop();
    }
}

void WndDisplay::OnPausedTimer(wxTimerEvent&) {
    UpdateStatus(session_.GetCurrentActivityName(), session_.GetCurrentStatusText(),
                 session_.CanMarkCompleted());
}

const std::string& WndDisplay::GetLastSpoken() const { return accessible_->LastSpoken(); }

void WndDisplay::ShowMenu(const wxPoint& position) {
    if (menuOpen_) {
        return;  // the settings button can fire again inside the menu's own loop
    }
    wxMenu menu;
    AppendMenuEntries(menu, MenuEntries(), [](wxMenuItem& item, const MenuEntry& entry) {
        ShowKey(item, entry.accelerator);
    });
    menuOpen_ = true;
    popup_(menu, position);
    menuOpen_ = false;
}

void WndDisplay::SetFullscreen(bool on) {
    // Leaving full screen, the window manager (or without one, the toolkit)
    // puts the window back where it stood. Placing it here as well would
    // race the window manager, and the toolkit counts no frame around the
    // window until the window manager has framed it again.
    ShowFullScreen(on, wxFULLSCREEN_ALL);
    fullscreen_ = on;
    settings_.SetDisplayFullscreen(on);
    SaveSettings();
}

void WndDisplay::SetAlwaysOnTop(bool on) {
    const long style = GetWindowStyleFlag();
    SetWindowStyleFlag(on ? style | wxSTAY_ON_TOP : style & ~wxSTAY_ON_TOP);
    alwaysOnTop_ = on;
    settings_.SetDisplayAlwaysOnTop(on);
    SaveSettings();
}

void WndDisplay::SetShowBorder(bool on) {
    const long style = GetWindowStyleFlag();
    SetWindowStyleFlag(on ? (style | kDecorations) & ~wxBORDER_NONE
                          : (style & ~kDecorations) | wxBORDER_NONE);
    // wxGTK keeps the decorations a window was created with; GTK changes them.
    gtk_window_set_decorated(GTK_WINDOW(GetHandle()), on);
    showBorder_ = on;
    settings_.SetDisplayHideBorder(!on);
    SaveSettings();
}

void WndDisplay::SetThemeFont(const std::string& face) {
    theme_->SetFontFace(face);
    layoutChanged_ = true;
    if (IsShown()) {
        surface_->Refresh(false);
    }
}

void WndDisplay::SetEndTimeClock(const WallClock& wallClock, const TimeZone& zone, ClockForm form) {
    theme_->SetEndTimeClock(wallClock, zone, form);
    layoutChanged_ = true;
    if (IsShown()) {
        surface_->Refresh(false);
    }
}

void WndDisplay::ApplyLayoutOptions() {
    DisplayLayout::Options options;
    options.showEndTime = settings_.GetDisplayShowEndTime();
    options.showProgress = settings_.GetDisplayShowProgress();
    options.scaleText = settings_.GetDisplayScaleText();
    options.largeCountdown = settings_.GetDisplayLargeCountdown();
    theme_->SetOptions(options);
    layoutChanged_ = true;
}

void WndDisplay::ToggleLayoutOption(int id) {
    switch (id) {
        case kMenuShowEndTime:
            settings_.SetDisplayShowEndTime(!settings_.GetDisplayShowEndTime());
            break;
        case kMenuShowProgress:
            settings_.SetDisplayShowProgress(!settings_.GetDisplayShowProgress());
            break;
        case kMenuScaleText:
            settings_.SetDisplayScaleText(!settings_.GetDisplayScaleText());
            break;
        case kMenuLargeCountdown:
            settings_.SetDisplayLargeCountdown(!settings_.GetDisplayLargeCountdown());
            break;
        default:
            return;
    }
    SaveSettings();
    ApplyLayoutOptions();
    WatchPausedEndTime();
    surface_->Refresh(false);
}

void WndDisplay::SaveGeometry() {
    if (IsFullScreen() || fullscreen_) {
        return;  // only the normal-state placement is remembered
    }
    if (IsMaximized()) {
        settings_.SetDisplayWindowMaximized(true);
        geometrySave_.Schedule();
        return;
    }
    const WindowPlacement placement = placement_.ToStore(WindowPlacement::Of(*this));
    settings_.SetDisplayWindowMaximized(false);
    settings_.SetDisplayWindowSizeX(placement.clientSize.x);
    settings_.SetDisplayWindowSizeY(placement.clientSize.y);
    settings_.SetDisplayWindowPosX(placement.position.x);
    settings_.SetDisplayWindowPosY(placement.position.y);
    geometrySave_.Schedule();
}

void WndDisplay::SaveSettings() {
    if (!settings_.Save() && showError_) {
        showError_(Tr("Unable to save application settings."));
    }
}

void WndDisplay::SaveGeometrySettings() {
    if (settings_.SaveFailsAnew() && showError_) {
        showError_(Tr("Unable to save application settings."));
    }
}

void WndDisplay::OnSize(wxSizeEvent& event) {
    SaveGeometry();
    layoutChanged_ = true;
    surface_->Refresh(false);
    TrackPointer();
    event.Skip();
}

void WndDisplay::OnMove(wxMoveEvent& event) {
    SaveGeometry();
    TrackPointer();
    event.Skip();
}

void WndDisplay::OnClose(wxCloseEvent& event) {
    if (event.CanVeto()) {
        event.Veto();
    }
    commands_.ShowDisplay(false);
    if (!IsShown()) {
        focusReturn_.Restore(GetParent());
    }
}

void WndDisplay::OnMouse(wxMouseEvent& event) {
    // A press left to the toolkit comes back as a context menu event; a
    // quick second press comes as a double click, which the toolkit does
    // not turn into one: it is a press all the same.
    if (event.RightDown()) {
        event.Skip();
        return;
    }
    if (event.RightDClick()) {
        ShowMenu();
        return;
    }
    if (event.LeftDown() || event.LeftDClick()) {
        primaryDown_ = true;
    } else if (event.LeftUp()) {
        primaryDown_ = false;
    }
    if (event.Leaving()) {
        pointer_.reset();
    } else {
        pointer_ = event.GetPosition();
    }
    TrackPointer();
    event.Skip();
}

void WndDisplay::OnContextMenu(wxContextMenuEvent& event) {
    // After a right click at the pointer; from the keyboard there is no
    // pointer to open at.
    if (event.GetPosition() == wxDefaultPosition) {
        ShowMenuAtCentre();
    } else {
        ShowMenu();
    }
}

void WndDisplay::ShowMenuAtCentre() {
    const wxSize client = surface_->GetClientSize();
    ShowMenu(wxPoint(client.x / 2, client.y / 2));
}

void WndDisplay::OnCaptureLost(wxMouseCaptureLostEvent&) { primaryDown_ = false; }

void WndDisplay::OnEraseBackground(wxEraseEvent&) {}

void WndDisplay::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(surface_);
    const wxSize client = surface_->GetClientSize();
    std::vector<Repaint::Box> areas;
    for (wxRegionIterator area(surface_->GetUpdateRegion()); area; ++area) {
        areas.push_back({area.GetX(), area.GetY(), area.GetW(), area.GetH()});
    }
    theme_->SetPaintAreas(std::move(areas));
    theme_->Render(dc, client.x, client.y, layoutChanged_);
    layoutChanged_ = false;
    ++paintCount_;

    const wxSize minimum(theme_->GetMinWidth(), theme_->GetMinHeight());
    if (minimum != wxSize(0, 0) && GetMinSize() != minimum) {
        SetMinSize(minimum);
    }
    // Only the frame timer ends a fade: a fade that ends between this
    // frame's drawing and this check still owes its last frame, which the
    // timer's next tick paints before it stops.
    if (theme_->IsFading() && !frameTimer_.IsRunning()) {
        frameTimer_.Start(kFrameMilliseconds);
    }
}

void WndDisplay::OnFrameTimer(wxTimerEvent&) {
    surface_->Refresh(false);
    if (!theme_->IsFading()) {
        frameTimer_.Stop();  // this refresh paints the fade's last frame
    }
}

void WndDisplay::OnMenu(wxCommandEvent& event) {
    switch (event.GetId()) {
        case kMenuFullscreen:
            SetFullscreen(!fullscreen_);
            break;
        case kMenuAlwaysOnTop:
            SetAlwaysOnTop(!alwaysOnTop_);
            break;
        case kMenuShowBorder:
            SetShowBorder(!showBorder_);
            break;
        case kMenuCustomizeFont:
            commands_.ChooseDisplayFont();
            break;
        case kMenuPauseBetweenActivities:
            commands_.SetPauseBetweenActivities(!settings_.GetPauseBetweenActivities());
            break;
        case kMenuUnpauseSession:
        case kMenuPauseSession:
            commands_.TogglePause();
            break;
        case kMenuPreviousActivity:
            commands_.PreviousActivity();
            break;
        case kMenuRestartActivity:
            commands_.RestartActivity();
            break;
        case kMenuMarkCompleted:
            commands_.MarkActivityCompleted();
            break;
        case kMenuNextActivity:
            commands_.NextActivity();
            break;
        case kMenuStopSession:
            commands_.StopSession();
            break;
        case kMenuAddMinute:
            commands_.AddMinute();
            break;
        case kMenuCountOvertime:
            commands_.SetCountOvertime(!session_.GetCountsOvertime());
            break;
        case kMenuShowEndTime:
        case kMenuShowProgress:
        case kMenuScaleText:
        case kMenuLargeCountdown:
            ToggleLayoutOption(event.GetId());
            break;
    }
}

void WndDisplay::OnCharHook(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers()) {
        // Out of full screen first; a window shown normally closes (hides)
        // as its close box does.
        if (fullscreen_) {
            SetFullscreen(false);
        } else {
            Close();
        }
        return;
    }
    // T says the time left to a screen reader.
    if ((event.GetKeyCode() == 'T' || event.GetKeyCode() == 't') && !event.HasAnyModifiers()) {
        accessible_->SpeakTimeLeft();
        return;
    }
    // "+" takes Shift on many keyboards, where the key's code is that of
    // "=": the desktop's key symbol says what the key typed. The keypad's
    // needs none.
    const bool plus = event.GetRawKeyCode() == GDK_KEY_plus ||
                      event.GetRawKeyCode() == GDK_KEY_KP_Add ||
                      event.GetKeyCode() == WXK_NUMPAD_ADD;
    const int id = plus ? kMenuAddMinute : CommandForKey(event.GetKeyCode());
    const bool modifiers = plus ? event.HasModifiers() : event.HasAnyModifiers();
    if (id == 0 || modifiers || !RunMenuCommand(id)) {
        event.Skip();
    }
}

bool WndDisplay::RunMenuCommand(int id) {
    const auto entries = MenuEntries();
    // Space stands for whichever of pause and unpause the menu offers.
    const auto offered = std::find_if(entries.begin(), entries.end(), [id](const auto& entry) {
        return entry.id == id || (id == kMenuPauseSession && entry.id == kMenuUnpauseSession);
    });
    if (offered == entries.end() || !offered->enabled) {
        return false;
    }
    wxCommandEvent command(wxEVT_MENU, offered->id);
    command.SetEventObject(this);
    ProcessWindowEvent(command);
    return true;
}

std::vector<DisplayMenuEntry> WndDisplay::MenuEntries() const {
    const DisplayMenuOptions options{fullscreen_,
                                     alwaysOnTop_,
                                     DesktopAbilities::KeepAboveSupport(desktopFacts_()),
                                     showBorder_,
                                     settings_.GetPauseBetweenActivities(),
                                     settings_.GetDisplayShowEndTime(),
                                     settings_.GetDisplayShowProgress(),
                                     settings_.GetDisplayScaleText(),
                                     settings_.GetDisplayLargeCountdown()};
    return DisplayMenuEntries(options, DisplaySession::From(session_));
}

void WndDisplay::TrackPointer() {
    if (!IsShownOnScreen()) {
        return;
    }
    // No hot zone outside the window.
    const wxPoint at = pointer_.value_or(wxPoint(-1, -1));
    Feed({at.x, at.y, primaryDown_}, true);
}

void WndDisplay::Feed(const PointerState& pointer, bool inside) {
    if (theme_->HandleMouse(pointer, inside)) {
        surface_->Refresh(false);
    }
}

// clang-format off
wxBEGIN_EVENT_TABLE(WndDisplay, wxFrame)
    EVT_SIZE(WndDisplay::OnSize)
    EVT_MOVE(WndDisplay::OnMove)
    EVT_CLOSE(WndDisplay::OnClose)
    EVT_MENU_RANGE(kMenuFullscreen, kMenuStopSession, WndDisplay::OnMenu)
    EVT_MENU(kMenuAddMinute, WndDisplay::OnMenu)
    EVT_MENU(kMenuCountOvertime, WndDisplay::OnMenu)
    EVT_MENU_RANGE(kMenuShowEndTime, kMenuLargeCountdown, WndDisplay::OnMenu)
    EVT_CHAR_HOOK(WndDisplay::OnCharHook)
    EVT_TIMER(wxID_ANY, WndDisplay::OnFrameTimer)
wxEND_EVENT_TABLE()
// clang-format on

}  // namespace quillmark
