/*
 * Puts one icon on the desktop, picked in the constructor and kept for the object's life: an
 * indicator when a watcher is there, else an X11 icon. Changes arrive from the dialog registry,
 * from windows being shown or hidden and from session updates, and lead to Refresh, which pushes a
 * new title and menu to the indicator only. The X11 icon instead asks for its tooltip through a
 * GTK signal. Chosen menu items come back through RunCommand, which passes them to the frame or
 * the session commands. The destructor undoes the registrations made along the way.
 */
#include "ui/SystemTray.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/stdpaths.h>

#include "display/Artwork.h"
#include "session/SessionCommands.h"
#include "session/SessionManager.h"
#include "toolkit/ModalDialogRegistry.h"
#include "ui/IndicatorLibrary.h"
#include "ui/TrayIndicator.h"
#include "ui/WndFrame.h"
#include "ui/WndTaskTray.h"
#include "util/TextUtility.h"

namespace quillmark {

namespace {

// Size in pixels of the picture for the X11 icon; the indicator is given an icon name instead.
constexpr int kTrayIconSize = 22;

// An X11 tray that has just gone takes the icon's embedded window with it
// before the toolkit has heard of it; unmapping or redrawing that window then
// fails with an X error, which GDK treats as fatal. The icon is gone either
// way: such errors from the icon's own calls are ignored while this lives.
class IconErrorsIgnored {
public:
    IconErrorsIgnored() : display_(gdk_display_get_default()) {
        if (display_ != nullptr && GDK_IS_X11_DISPLAY(display_)) {
            gdk_x11_display_error_trap_push(display_);
        } else {
            // Null also records that no trap was pushed, so the destructor pops only what this
            // object pushed.
            display_ = nullptr;
        }
    }
    ~IconErrorsIgnored() {
        if (display_ != nullptr) {
            // Covers the requests made since the push even when their errors arrive later, so
            // there is no wait for the server.
            gdk_x11_display_error_trap_pop_ignored(display_);
        }
    }
    // A copy would pop the same trap a second time.
    IconErrorsIgnored(const IconErrorsIgnored&) = delete;
    IconErrorsIgnored& operator=(const IconErrorsIgnored&) = delete;

private:
    GdkDisplay* display_;
};

// GtkStatusIcon keeps its X11 icon in a toplevel of this type; the tooltip is
// that widget's.
constexpr const char* kTrayIconWidgetType = "GtkTrayIcon";

// A toplevel widget of the type named that is not among `before`; null when
// there is none.
GtkWidget* NewToplevel(GList* before, const char* typeName) {
    GtkWidget* found = nullptr;
    // The list is the caller's to free, but the widgets in it are not.
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr && found == nullptr; item = item->next) {
        // Compared by name because GTK keeps this widget type private and offers no type check for
        // it.
        if (g_strcmp0(G_OBJECT_TYPE_NAME(item->data), typeName) == 0 &&
            g_list_find(before, item->data) == nullptr) {
            found = GTK_WIDGET(item->data);
        }
    }
    g_list_free(windows);
    return found;
}

gboolean OnQueryToolTip(GtkWidget*, gint, gint, gboolean, GtkTooltip* tooltip, gpointer tray) {
    gtk_tooltip_set_text(tooltip, static_cast<SystemTray*>(tray)->GetToolTip().c_str());
    // TRUE shows the text just set and ends the signal, so GTK's own handler does not put back the
    // fixed tooltip.
    return TRUE;
}

}  // namespace

SystemTray::SystemTray(WndFrame& frame, const SessionManager& session, SessionCommands& commands,
                       ModalDialogRegistry& dialogs)
    : frame_(frame),
      session_(session),
      commands_(commands),
      dialogs_(dialogs),
      productTitle_(frame.GetTitle().utf8_string()),
      indicatorTitle_(productTitle_) {
    // The starting point for OnSessionStatus, which compares later readings with this one.
    shown_ = ReadShown();
    const bool x11 = IsX11Desktop();
    if (TrayIndicator::IsWatcherPresent() && TrayIndicator::IsAvailable()) {
        if (!x11) {
            // Has to come before the indicator is made: where there is no X11 tray, the library's
            // substitute icon would have nowhere to go.
            IndicatorLibrary::Get()->TurnOffTrayIconFallback();
        }
        indicator_ = std::make_unique<TrayIndicator>(kIconName, FindBuildIconTheme(),
                                                     indicatorTitle_,
                                                     [this](int id) { RunCommand(id); });
        // Called directly rather than through CallAfter, as there is no earlier menu whose handler
        // could be running.
        RebuildIndicatorMenu();
    } else if (x11) {
        taskBarPicture_ = GetAppIcons().GetIcon(wxSize(kTrayIconSize, kTrayIconSize));
        taskBarIcon_ = new WndTaskTray(*this);
        // Set once: the tooltip is made when the desktop asks for it. The
        // first icon set makes the icon's widget.
        GList* before = gtk_window_list_toplevels();
        // The toplevels listed just before let NewToplevel tell the widget made here from one that
        // already existed. If none is found, the product title given here simply stays as the
        // tooltip.
        taskBarIcon_->SetIcon(taskBarPicture_, wxString::FromUTF8(productTitle_));
        ConnectToolTipQuery(NewToplevel(before, kTrayIconWidgetType));
        g_list_free(before);
    }
    dialogsHandler_ = dialogs_.AddChangeHandler([this] { Refresh(); });
    frame_.Bind(wxEVT_SHOW, &SystemTray::OnWindowShown, this);
}

SystemTray::~SystemTray() {
    dialogs_.RemoveChangeHandler(dialogsHandler_);
    // Windows passed to SetSessionWindows are used again here, so they must still exist when the
    // tray is destroyed. Null ones are skipped.
    for (wxWindow* window : {static_cast<wxWindow*>(&frame_), static_cast<wxWindow*>(viewer_),
                             static_cast<wxWindow*>(display_)}) {
        if (window != nullptr) {
            window->Unbind(wxEVT_SHOW, &SystemTray::OnWindowShown, this);
        }
    }
    // Done while the icon still exists, so that no tooltip query can reach this object once it is
    // going away.
    DisconnectToolTipQuery();
    if (taskBarIcon_ != nullptr) {
        const IconErrorsIgnored ignored;
        taskBarIcon_->RemoveIcon();
        taskBarIcon_->Destroy();
    }
}

// Either window may be null, and then counts as hidden in GetState.
void SystemTray::SetSessionWindows(wxTopLevelWindow* viewer, wxTopLevelWindow* display) {
    viewer_ = viewer;
    display_ = display;
    for (wxTopLevelWindow* window : {viewer, display}) {
        if (window != nullptr) {
            window->Bind(wxEVT_SHOW, &SystemTray::OnWindowShown, this);
        }
    }
    Refresh();
}

// Reads everything afresh on each call, so a menu built from the result never rests on remembered
// state.
TrayState SystemTray::GetState() const {
    TrayState state;
    state.modalDialogOpen = dialogs_.HasModalDialog();
    state.frameShown = frame_.IsShown();
    state.displayShown = display_ != nullptr && display_->IsShown();
    state.viewerShown = viewer_ != nullptr && viewer_->IsShown();
    state.session = DisplaySession::From(session_);
    return state;
}

void SystemTray::RunCommand(int id) {
    if (dialogs_.HasModalDialog()) {
        return;  // a panel may still send an item of a menu shown before
    }
    switch (id) {
        case ID_TRAY_MAIN_WINDOW:
            ToggleMainWindow();
            break;
        case ID_TRAY_DISPLAY_WINDOW:
            frame_.RunCommand(WndFrame::ID_FRAME_DISPLAY_WINDOW);
            break;
        case ID_TRAY_SESSION_HISTORY:
            frame_.RunCommand(WndFrame::ID_FRAME_SESSION_RESULTS);
            break;
        case ID_TRAY_STATISTICS:
            frame_.RunCommand(WndFrame::ID_FRAME_STATISTICS);
            break;
        case ID_TRAY_EXIT:
            frame_.RunCommand(WndFrame::ID_FRAME_EXIT);
            break;
        case ID_TRAY_PAUSE:
        case ID_TRAY_UNPAUSE:
            // Both ids end in the same call; the id itself does not say which way to switch.
            commands_.TogglePause();
            break;
        case ID_TRAY_RESTART:
            commands_.RestartActivity();
            break;
        case ID_TRAY_STOP:
            commands_.StopSession();
            break;
        case ID_TRAY_PREVIOUS:
            commands_.PreviousActivity();
            break;
        case ID_TRAY_NEXT:
            commands_.NextActivity();
            break;
        case ID_TRAY_MARK_COMPLETED:
            commands_.MarkActivityCompleted();
            break;
        case ID_TRAY_ADD_MINUTE:
            commands_.AddMinute();
            break;
        case ID_TRAY_QUICK_TIMER:
            frame_.StartQuickTimer();
            break;
        default:
            break;
    }
    // Reached for an unknown id too. Refresh compares before it sends anything, so a command that
    // changed nothing costs little.
    Refresh();
}

// Unlike ToggleMainWindow this never hides the frame: one that is already visible is just brought
// forward.
void SystemTray::ShowMainWindow() {
    frame_.Show();
    if (frame_.IsIconized()) {
        frame_.Restore();
    }
    frame_.SetFocus();
    frame_.Raise();
    frame_.UpdateTools();
}

void SystemTray::ToggleMainWindow() {
    // Goes by visibility alone, so a frame that is shown but covered by other windows is hidden,
    // not raised.
    if (frame_.IsShown()) {
        frame_.Hide();
    } else {
        frame_.Show();
        if (frame_.IsIconized()) {
            frame_.Restore();  // unconditionally it would also unmaximize
        }
        frame_.SetFocus();
        frame_.Raise();
    }
    frame_.UpdateTools();
}

void SystemTray::Refresh() {
    // Updated for the X11 icon as well, or OnSessionStatus would find a difference on every later
    // update.
    shown_ = ReadShown();
    if (!indicator_) {
        return;
    }
    const std::string title =
        TrayTitle(productTitle_, session_.IsRunning(), session_.GetCurrentActivityName());
    if (title != indicatorTitle_) {
        indicatorTitle_ = title;
        indicator_->SetTitle(indicatorTitle_);
    }
    // Later, from the event loop: the change may come from a handler of an
    // item of the very menu that is replaced.
    if (!rebuildPending_ && TrayMenuEntries(GetState()) != indicatorEntries_) {
        // Several changes before the event loop runs again lead to one rebuild, which reads the
        // state when it runs and so shows the latest.
        rebuildPending_ = true;
        frame_.CallAfter([this] { RebuildIndicatorMenu(); });
    }
}

void SystemTray::OnSessionStatus() {
    // A tick from 300 to 299 seconds leaves all five fields equal and stops here; moving from
    // index 0 to 1 does not. Dialogs and window visibility are not compared, since they have
    // handlers of their own that call Refresh.
    if (!(ReadShown() == shown_)) {
        Refresh();
    }
}

std::string SystemTray::GetToolTip() const {
    // GTK takes only valid UTF-8; a stored name may hold any bytes.
    return ToValidUtf8(TrayToolTip(productTitle_, session_.IsRunning(),
                                   session_.GetCurrentActivityName(),
                                   session_.GetCurrentStatusTextNow(),
                                   session_.IsInOvertime()));
}

// A new session value that the tray should react to has to be read here and also added to the
// comparison in Shown.
SystemTray::Shown SystemTray::ReadShown() const {
    Shown shown;
    shown.active = session_.IsRunning();
    shown.paused = session_.IsPaused();
    shown.canMarkCompleted = session_.CanMarkCompleted();
    shown.index = session_.GetCurrentIndex();
    shown.count = session_.GetActivityCount();
    return shown;
}

void SystemTray::ConnectToolTipQuery(void* widget) {
    if (widget == nullptr) {
        return;
    }
    toolTipWidget_ = widget;
    // GTK sets toolTipWidget_ to null when the widget goes, which can happen before this object
    // does. The field's address is handed out, so the object must stay where it is.
    g_object_add_weak_pointer(G_OBJECT(widget), &toolTipWidget_);
    // GTK asks only widgets that have a tooltip, which the title given to SetIcon provides.
    // Passing this as the data is what lets DisconnectToolTipQuery find the handler.
    g_signal_connect(widget, "query-tooltip", G_CALLBACK(&OnQueryToolTip), this);
}

void SystemTray::DisconnectToolTipQuery() {
    if (toolTipWidget_ != nullptr) {
        g_signal_handlers_disconnect_by_data(toolTipWidget_, this);
        // Without this GTK would later write null into a field of a destroyed object.
        g_object_remove_weak_pointer(G_OBJECT(toolTipWidget_), &toolTipWidget_);
        toolTipWidget_ = nullptr;
    }
}

bool SystemTray::IsIconShown() const {
    if (indicator_) {
        // Without a watcher the library shows the item as an X11 tray icon,
        // where there is an X11 tray.
        return indicator_->IsRegistered() || (IsX11Desktop() && wxTaskBarIcon::IsAvailable());
    }
    // The icon object is made on X11 even when no tray is running, so its existence alone does not
    // mean that the user can see it.
    return taskBarIcon_ != nullptr && wxTaskBarIcon::IsAvailable() &&
           taskBarIcon_->IsIconInstalled();
}

bool SystemTray::IsX11Desktop() {
    // Goes by the display GDK opened, not by the kind of session: a program running through
    // XWayland counts as X11. No display counts as not X11.
    GdkDisplay* display = gdk_display_get_default();
    return display != nullptr && GDK_IS_X11_DISPLAY(display);
}

// Asked anew on each call, as trays may come and go, whereas the kind of icon chosen at the start
// stays.
TrayHosts SystemTray::FindHosts() {
    TrayHosts hosts;
    hosts.x11Tray = IsX11Desktop() && wxTaskBarIcon::IsAvailable();
    hosts.statusNotifierWatcher = TrayIndicator::IsWatcherPresent();
    return hosts;
}

std::string SystemTray::FindBuildIconTheme() {
    // For an executable /opt/app/bin/run the icon is looked for under /opt/app/bin/icons, and that
    // directory is returned only if the file is there.
    const wxFileName executable(wxStandardPaths::Get().GetExecutablePath());
    const wxString themes = executable.GetPath() + "/icons";
    const wxString icon = themes + "/hicolor/scalable/apps/" + kIconName + ".svg";
    return wxFileExists(icon) ? themes.utf8_string() : std::string();
}

void SystemTray::OnWindowShown(wxShowEvent& event) {
    Refresh();
    // Lets the window's other handlers see the event too.
    event.Skip();
}

void SystemTray::RebuildIndicatorMenu() {
    // Cleared first, so that a later change can queue another rebuild.
    rebuildPending_ = false;
    // Kept exactly as handed to SetMenu, because Refresh compares against it to decide whether the
    // menu is out of date. Both callers make sure that there is an indicator.
    indicatorEntries_ = TrayMenuEntries(GetState());
    indicator_->SetMenu(indicatorEntries_);
}

}  // namespace quillmark
