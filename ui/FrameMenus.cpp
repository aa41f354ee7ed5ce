#include "ui/FrameMenus.h"

#include <gtk/gtk.h>
#include <wx/accel.h>
#include <wx/aui/aui.h>
#include <wx/aui/auibar.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <algorithm>
#include <iterator>

#include "display/Artwork.h"
#include "toolkit/RefusedMenus.h"
#include "store/Settings.h"
#include "ui/FrameCommandStates.h"
#include "ui/ToolBarAccessible.h"
#include "ui/WndFrame.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

// Wider than the left and right borders of the common window managers.
constexpr int kBorderAllowance = 24;

gboolean ShowMenuBarOnFirstMap(GtkWidget* widget, GdkEvent*, gpointer self) {
    g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(&ShowMenuBarOnFirstMap),
                                         self);
    auto* frame = static_cast<wxFrame*>(self);
    gtk_widget_show(frame->GetMenuBar()->m_widget);
    frame->SendSizeEvent();  // the client area is smaller by the menu bar again
    return FALSE;
}

}  // namespace

FrameMenus::FrameMenus(wxFrame& frame, wxAuiManager& aui) : frame_(frame) {
    BuildMenuBar();
    BuildToolBar(aui);
    BindKeys();
}

FrameMenus::~FrameMenus() = default;

int FrameMenus::CommandOpen(const FrameCommandStates& states, int id) {
    using Command = FrameCommandStates::Command;
    const auto open = [&states](Command command) { return states.IsOpen(command) ? 1 : 0; };
    switch (id) {
        case WndFrame::ID_FRAME_ADD_LIST:
            return open(Command::AddList);
        case WndFrame::ID_FRAME_EDIT_LIST:
        case WndFrame::ID_FRAME_SCHEDULE_LIST:
            return open(Command::EditList);
        case WndFrame::ID_FRAME_REMOVE_LIST:
            return open(Command::RemoveList);
        case WndFrame::ID_FRAME_DUPLICATE_LIST:
            return open(Command::DuplicateList);
        case WndFrame::ID_FRAME_ADD_TIMER:
            return open(Command::AddTimer);
        case WndFrame::ID_FRAME_ADD_REMINDER:
            return open(Command::AddReminder);
        case WndFrame::ID_FRAME_EDIT_ACTIVITY:
            return open(Command::EditActivity);
        case WndFrame::ID_FRAME_DUPLICATE_ACTIVITY:
            return open(Command::DuplicateActivity);
        case WndFrame::ID_FRAME_REMOVE_ACTIVITY:
            return open(Command::RemoveActivity);
        case WndFrame::ID_FRAME_CONVERT_ACTIVITY:
            return open(Command::ConvertActivity);
        case WndFrame::ID_FRAME_MOVE_UP:
            return open(Command::MoveUp);
        case WndFrame::ID_FRAME_MOVE_DOWN:
            return open(Command::MoveDown);
        case WndFrame::ID_FRAME_QUICK_TIMER:
            return open(Command::QuickTimer);
        case WndFrame::ID_FRAME_BACKUP:
            return open(Command::Backup);
        case WndFrame::ID_FRAME_SESSION_RESULTS:
            return open(Command::SessionResults);
        case WndFrame::ID_FRAME_DISPLAY_WINDOW:
            return open(Command::DisplayWindow);
        case WndFrame::ID_FRAME_IMPORT_LIST:
            return open(Command::ImportList);
        case WndFrame::ID_FRAME_EXPORT_LIST:
            return open(Command::ExportList);
        default:
            return -1;
    }
}

void FrameMenus::BuildMenuBar() {
    auto* activityMenu = new wxMenu;
    // The keys shown run through the frame's own table (BindKeys), so they
    // follow the tools, not these items.
    // TRANSLATORS: the text after the tab is the key the item shows; keep it
    // as it is (the toolkit shows it in the user's language itself).
    activityMenu->Append(WndFrame::ID_FRAME_ADD_TIMER, _("Add New Timer Activity\tCtrl+N"));
    activityMenu->Append(WndFrame::ID_FRAME_ADD_REMINDER,
                         _("Add New Reminder Activity\tCtrl+Shift+N"));
    activityMenu->AppendSeparator();
    activityMenu->Append(WndFrame::ID_FRAME_EDIT_ACTIVITY, _("Edit Selected Activity\tF2"));
    activityMenu->Append(WndFrame::ID_FRAME_REMOVE_ACTIVITY, _("Remove Selected Activity\tDelete"));
    activityMenu->AppendSeparator();
    activityMenu->Append(WndFrame::ID_FRAME_ADD_LIST, _("Add New Activity List"));
    activityMenu->AppendSeparator();
    activityMenu->Append(WndFrame::ID_FRAME_EDIT_LIST, _("Edit Selected List"));
    activityMenu->Append(WndFrame::ID_FRAME_SCHEDULE_LIST, _("Schedule Selected List..."));
    activityMenu->Append(WndFrame::ID_FRAME_REMOVE_LIST, _("Remove Selected List"));
    activityMenu->Append(WndFrame::ID_FRAME_DUPLICATE_LIST, _("Duplicate Selected List"));
    activityMenu->AppendSeparator();
    activityMenu->Append(WndFrame::ID_FRAME_IMPORT_LIST, _("&Import List..."));
    activityMenu->Append(WndFrame::ID_FRAME_EXPORT_LIST, _("Ex&port Selected List..."));
    activityMenu->AppendSeparator();
    activityMenu->Append(WndFrame::ID_FRAME_EXIT, _("E&xit Quillmark"));

    auto* toolsMenu = new wxMenu;
    toolsMenu->Append(WndFrame::ID_FRAME_QUICK_TIMER, _("&Quick Timer"));
    toolsMenu->Append(WndFrame::ID_FRAME_BACKUP, _("&Backup Data"));

    auto* viewMenu = new wxMenu;
    viewMenu->AppendCheckItem(WndFrame::ID_FRAME_SESSION_RESULTS, _("&Session Results"));
    viewMenu->Append(WndFrame::ID_FRAME_STATISTICS, _("S&tatistics"));
    viewMenu->AppendCheckItem(WndFrame::ID_FRAME_DISPLAY_WINDOW, _("&Display Window"));
    viewMenu->AppendSeparator();
    viewMenu->AppendCheckItem(WndFrame::ID_FRAME_SHOW_DURATIONS, _("Show D&urations"));
    viewMenu->AppendCheckItem(WndFrame::ID_FRAME_COMPACT_HISTORY, _("&Compact History"));

    auto* settingsMenu = new wxMenu;
    settingsMenu->Append(WndFrame::ID_FRAME_DISPLAY_FONT, _("&Customize Activity Font..."));
    settingsMenu->AppendCheckItem(WndFrame::ID_FRAME_PAUSE_BETWEEN,
                                  _("&Pause Session Between Activities"));
    settingsMenu->AppendCheckItem(WndFrame::ID_FRAME_SOUND_EFFECTS, _("Enable &Sound Effects"));
    settingsMenu->Append(WndFrame::ID_FRAME_SOUNDS, _("S&ounds..."));
    auto* warningMenu = new wxMenu;
    const wxString warnings[] = {
        // TRANSLATORS: the choices of "Warn Before an Activity Ends".
        _("&Off"), _("&10 Seconds"), _("&30 Seconds"), _("1 &Minute"), _("&2 Minutes")};
    for (int i = 0; i < static_cast<int>(std::size(warnings)); ++i) {
        warningMenu->AppendRadioItem(WndFrame::ID_FRAME_END_WARNING_FIRST + i, warnings[i]);
    }
    settingsMenu->AppendSubMenu(warningMenu, _("&Warn Before an Activity Ends"));
    settingsMenu->AppendSeparator();
    settingsMenu->AppendCheckItem(WndFrame::ID_FRAME_PAUSE_WHEN_LOCKED,
                                  _("Pause When the Screen Loc&ks"));
    auto* idleMenu = new wxMenu;
    idleMenu->AppendRadioItem(WndFrame::ID_FRAME_IDLE_OFF, _("&Off"));
    idleMenu->AppendRadioItem(WndFrame::ID_FRAME_IDLE_5, _("&5 Minutes"));
    idleMenu->AppendRadioItem(WndFrame::ID_FRAME_IDLE_10, _("1&0 Minutes"));
    idleMenu->AppendRadioItem(WndFrame::ID_FRAME_IDLE_15, _("&15 Minutes"));
    settingsMenu->AppendSubMenu(idleMenu, _("Pause After Being &Idle For"))
        ->SetId(WndFrame::ID_FRAME_PAUSE_WHEN_IDLE);
    settingsMenu->AppendCheckItem(WndFrame::ID_FRAME_RESUME_WHEN_BACK,
                                  _("&Resume by Itself When I Come Back"));
    settingsMenu->AppendSeparator();
    settingsMenu->AppendCheckItem(WndFrame::ID_FRAME_CHECK_UPDATES,
                                  _("Check for &Updates on Startup"));
    settingsMenu->AppendCheckItem(WndFrame::ID_FRAME_START_AT_LOGIN,
                                  _("Start Quillmark When I &Log In"));

    auto* menuBar = new wxMenuBar;
    menuBar->Append(activityMenu, _("&Activity"));
    menuBar->Append(toolsMenu, _("&Tools"));
    menuBar->Append(viewMenu, _("&View"));
    menuBar->Append(settingsMenu, _("&Settings"));
    auto* helpMenu = new wxMenu;
    helpMenu->Append(WndFrame::ID_FRAME_SHORTCUTS, _("&Keyboard Shortcuts\tF1"));
    helpMenu->Append(WndFrame::ID_FRAME_ABOUT, _("&About"));
    menuBar->Append(helpMenu, _("&Help"));
    frame_.SetMenuBar(menuBar);
    ReopenRefusedMenus(*menuBar);
    // The frame never gets narrower than its menu bar can be. The minimum
    // counts the window manager's borders too, which are not known before the
    // frame is first shown: leave room for them.
    gint menuBarWidth = 0;
    gtk_widget_get_preferred_width(menuBar->m_widget, &menuBarWidth, nullptr);
    const wxSize minimum = frame_.GetMinSize();
    frame_.SetMinSize(
        wxSize(std::max(minimum.x, menuBarWidth + frame_.FromDIP(kBorderAllowance)), minimum.y));
}

void FrameMenus::BuildToolBar(wxAuiManager& aui) {
    toolbar_ =
        new wxAuiToolBar(&frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_TB_HORIZONTAL);
    // Drawn for the bar they are seen on: a dark theme's bar gets the
    // pictures' light ink.
    const wxColour bar = toolbar_->GetBackgroundColour();
    const auto add = [this, &bar](int id, const wxString& label, Artwork picture) {
        const wxSize size(16, 16);
        toolbar_->AddTool(id, label, GetArtwork(picture, size, bar),
                          GetDisabledArtwork(picture, size, bar), wxITEM_NORMAL, label,
                          wxEmptyString, nullptr);
    };
    add(WndFrame::ID_FRAME_ADD_LIST, _("Add New Activity List"), Artwork::AddList);
    add(WndFrame::ID_FRAME_EDIT_LIST, _("Edit Selected List"), Artwork::EditList);
    add(WndFrame::ID_FRAME_REMOVE_LIST, _("Remove Selected List"), Artwork::RemoveList);
    add(WndFrame::ID_FRAME_DUPLICATE_LIST, _("Duplicate Selected List"), Artwork::DuplicateList);
    toolbar_->AddSeparator();
    add(WndFrame::ID_FRAME_ADD_TIMER, _("Add New Timer Activity"), Artwork::AddTimer);
    add(WndFrame::ID_FRAME_ADD_REMINDER, _("Add New Reminder Activity"), Artwork::AddReminder);
    add(WndFrame::ID_FRAME_EDIT_ACTIVITY, _("Edit Selected Activity"), Artwork::EditActivity);
    add(WndFrame::ID_FRAME_DUPLICATE_ACTIVITY, _("Duplicate Selected Activity"),
        Artwork::Duplicate);
    add(WndFrame::ID_FRAME_REMOVE_ACTIVITY, _("Remove Selected Activity"), Artwork::Remove);
    add(WndFrame::ID_FRAME_MOVE_UP, _("Move Activity Up"), Artwork::MoveUp);
    add(WndFrame::ID_FRAME_MOVE_DOWN, _("Move Activity Down"), Artwork::MoveDown);
    toolbar_->Realize();
    // Update sets the tools' states; the tool bar's own idle handler would
    // ask every tool for an update-UI event after every event, a running
    // countdown's ticks included. Handled here, it does not run.
    toolbar_->Bind(wxEVT_IDLE, [](wxIdleEvent&) {});
    toolbarAccessible_ = std::make_unique<ToolBarAccessible>(*toolbar_, Tr("Toolbar"));
    aui.AddPane(toolbar_, wxAuiPaneInfo()
                              .Name("wnd_id_toolbar")
                              .Caption(_("Toolbar"))
                              .ToolbarPane()
                              .Top()
                              .Gripper(false)
                              .Floatable(false)
                              .LeftDockable(false)
                              .RightDockable(false)
                              .BottomDockable(false)
                              .DockFixed(true));
    toolbar_->Refresh();
}

void FrameMenus::BindKeys() {
    // Looked up before the menu bar's own keys, from whichever control of the
    // frame has the focus. Enter edits through the rows' activation, and
    // Alt+Up and Alt+Down move through the rows' own keys: in the chooser and
    // on the button they mean something else.
    wxAcceleratorEntry keys[] = {
        {wxACCEL_CTRL, 'N', WndFrame::ID_FRAME_ADD_TIMER},
        {wxACCEL_CTRL | wxACCEL_SHIFT, 'N', WndFrame::ID_FRAME_ADD_REMINDER},
        {wxACCEL_NORMAL, WXK_F2, WndFrame::ID_FRAME_EDIT_ACTIVITY},
        {wxACCEL_CTRL, 'D', WndFrame::ID_FRAME_DUPLICATE_ACTIVITY},
        {wxACCEL_NORMAL, WXK_DELETE, WndFrame::ID_FRAME_REMOVE_ACTIVITY},
        {wxACCEL_NORMAL, WXK_NUMPAD_DELETE, WndFrame::ID_FRAME_REMOVE_ACTIVITY},
        {wxACCEL_CTRL, 'T', WndFrame::ID_FRAME_CONVERT_ACTIVITY},
        {wxACCEL_NORMAL, WXK_F1, WndFrame::ID_FRAME_SHORTCUTS},
    };
    frame_.SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(std::size(keys)), keys));
}

void FrameMenus::Update(const FrameCommandStates& states, const Checks& checks) {
    for (int id = WndFrame::ID_FRAME_ADD_LIST; id <= WndFrame::ID_FRAME_MOVE_DOWN; ++id) {
        toolbar_->EnableTool(id, CommandOpen(states, id) == 1);
    }
    toolbar_->Refresh();

    // Every item the rule decides on, wherever it sits in the menus.
    wxMenuBar* menus = frame_.GetMenuBar();
    for (std::size_t i = 0; i < menus->GetMenuCount(); ++i) {
        for (wxMenuItem* item : menus->GetMenu(i)->GetMenuItems()) {
            if (const int open = CommandOpen(states, item->GetId()); open != -1) {
                item->Enable(open == 1);
            }
        }
    }
    menus->Check(WndFrame::ID_FRAME_SESSION_RESULTS, checks.sessionResults);
    menus->Check(WndFrame::ID_FRAME_DISPLAY_WINDOW, checks.displayWindow);
    menus->Check(WndFrame::ID_FRAME_PAUSE_BETWEEN, checks.pauseBetween);
    menus->Check(WndFrame::ID_FRAME_SOUND_EFFECTS, checks.soundEffects);
    menus->Check(WndFrame::ID_FRAME_CHECK_UPDATES, checks.checkUpdates);
    menus->Check(WndFrame::ID_FRAME_PAUSE_WHEN_LOCKED, checks.pauseWhenLocked);
    menus->Check(WndFrame::ID_FRAME_RESUME_WHEN_BACK, checks.resumeWhenBack);
    menus->Check(WndFrame::ID_FRAME_SHOW_DURATIONS, checks.showDurations);
    for (std::size_t i = 0; i < std::size(Settings::kIdleMinutesChoices); ++i) {
        if (Settings::kIdleMinutesChoices[i] == checks.pauseWhenIdleMinutes) {
            menus->Check(WndFrame::ID_FRAME_IDLE_OFF + static_cast<int>(i), true);
        }
    }
    for (int i = 0; i < static_cast<int>(std::size(Settings::kEndWarningChoices)); ++i) {
        if (Settings::kEndWarningChoices[i] == checks.endWarningSeconds) {
            menus->Check(WndFrame::ID_FRAME_END_WARNING_FIRST + i, true);
        }
    }
    menus->Check(WndFrame::ID_FRAME_COMPACT_HISTORY, checks.compactHistory);
}

void FrameMenus::HoldMenuBarUntilMapped() {
    // Under a window manager the toolkit maps a frame only once it has learnt
    // the size of the frame's borders, and lays the frame out once before
    // that at a width of a pixel or two: a menu bar in that layout is
    // squeezed below its own minimum, which GTK reports as a critical error.
    // The menu bar stays out of that first layout until the frame is on
    // screen.
    GtkWidget* widget = frame_.GetHandle();
    if (!gtk_widget_get_mapped(widget) && frame_.GetMenuBar() != nullptr) {
        gtk_widget_hide(frame_.GetMenuBar()->m_widget);
        g_signal_connect_after(widget, "map-event", G_CALLBACK(&ShowMenuBarOnFirstMap), &frame_);
    }
}

}  // namespace quillmark
