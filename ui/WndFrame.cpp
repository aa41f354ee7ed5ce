#include "ui/WndFrame.h"

#include <gtk/gtk.h>
#include <wx/accel.h>
#include <wx/aui/auibar.h>
#include <wx/menu.h>
#include <wx/notifmsg.h>

#include <algorithm>
#include <iterator>

#include "store/ListStore.h"
#include "util/Messages.h"
#include "session/SessionCommands.h"
#include "model/Activity.h"
#include "model/TaskList.h"
#include "model/TaskListManager.h"
#include "session/SessionManager.h"
#include "store/Settings.h"
#include "ui/ActivityEdits.h"
#include "display/Artwork.h"
#include "ui/SystemTray.h"
#include "ui/ToolBarAccessible.h"
#include "display/WindowPlacement.h"
#include "ui/WndEditActivityTimer.h"
#include "ui/WndEditTaskList.h"
#include "ui/WndKeyboardShortcuts.h"
#include "ui/WndMainList.h"

namespace quillmark {

namespace {

const wxColour kFrameBackground(217, 217, 217);
constexpr int kNotificationSeconds = 5;
constexpr std::int32_t kQuickTimerSeconds = 1800;
// Wider than the left and right borders of the common window managers.
constexpr int kBorderAllowance = 24;

gboolean ShowMenuBarOnFirstMap(GtkWidget* widget, GdkEvent*, gpointer self) {
    g_signal_handlers_disconnect_by_func(widget,
                                         reinterpret_cast<gpointer>(&ShowMenuBarOnFirstMap), self);
    auto* frame = static_cast<wxFrame*>(self);
    gtk_widget_show(frame->GetMenuBar()->m_widget);
    frame->SendSizeEvent();  // the client area is smaller by the menu bar again
    return FALSE;
}

// Whether the list or activity command `id` (a tool's, or the convert key's)
// is open; -1 for any other command, which this does not decide.
int ListCommandOpen(const FrameCommandStates& states, int id) {
    switch (id) {
        case WndFrame::ID_FRAME_ADD_LIST:
            return states.addList;
        case WndFrame::ID_FRAME_EDIT_LIST:
        case WndFrame::ID_FRAME_REMOVE_LIST:
        case WndFrame::ID_FRAME_DUPLICATE_LIST:
        case WndFrame::ID_FRAME_ADD_TIMER:
        case WndFrame::ID_FRAME_ADD_REMINDER:
            return states.listCommands;
        case WndFrame::ID_FRAME_EDIT_ACTIVITY:
        case WndFrame::ID_FRAME_DUPLICATE_ACTIVITY:
        case WndFrame::ID_FRAME_REMOVE_ACTIVITY:
        case WndFrame::ID_FRAME_CONVERT_ACTIVITY:
            return states.activityCommands;
        case WndFrame::ID_FRAME_MOVE_UP:
            return states.moveUp;
        case WndFrame::ID_FRAME_MOVE_DOWN:
            return states.moveDown;
        default:
            return -1;
    }
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(WndFrame, wxFrame)
    EVT_MENU(wxID_ANY, WndFrame::OnCommand)
    EVT_CLOSE(WndFrame::OnClose)
    EVT_MOVE(WndFrame::OnMove)
    EVT_SIZE(WndFrame::OnSize)
wxEND_EVENT_TABLE()
// clang-format on

WndFrame::WndFrame(const wxString& title, const wxPoint& position, const wxSize& size, long style,
                   const EditorContext& context, Actions actions)
    : wxFrame(nullptr, wxID_ANY, title, position, size, style, "frame"),
      context_(context),
      actions_(std::move(actions)),
      auiManager_(nullptr, wxAUI_MGR_DEFAULT),
      geometrySave_([this] {
          if (context_.settings.SaveFailsAnew()) {
              context_.messages.ShowError("Application Error",
                                          "Unable to save application settings.",
                                          context_.settings.GetLastErrorDetail());
          }
      }) {
    SetIcons(GetAppIcons());
    SetBackgroundColour(kFrameBackground);
    auiManager_.SetManagedWindow(this);
    SetMinSize(FromDIP(wxSize(250, 200)));

    listPanel_ = new WndMainList(this, context_, *this);
    auiManager_.AddPane(listPanel_,
                        wxAuiPaneInfo().Name("wnd_id_activity").CenterPane().CaptionVisible(false));
    BuildMenuBar();
    BuildToolBar();
    BindKeys();

    const int index = context_.lists.FirstShownIndex(context_.settings.GetListLastSelected());

    auiManager_.SetFlags(auiManager_.GetFlags() | wxAUI_MGR_ALLOW_FLOATING |
                         wxAUI_MGR_TRANSPARENT_DRAG | wxAUI_MGR_VENETIAN_BLINDS_HINT |
                         wxAUI_MGR_LIVE_RESIZE);
    auiManager_.Update();
    // With the menu bar in place, so the client size leaves room for it.
    WindowPlacement{position, size}.ApplyTo(*this);
    listPanel_->RefreshList(index, -1);
    UpdateTools();
    // The tray icon is not part of the first view: it is set up once the
    // frame is on screen (or at its first use, whichever comes first).
    CallAfter([this] { GetTray(); });
}

SystemTray& WndFrame::GetTray() {
    if (!tray_) {
        tray_ = std::make_unique<SystemTray>(*this, context_.session, context_.commands,
                                             context_.messages.GetRegistry());
        tray_->SetSessionWindows(viewer_, display_);
    }
    return *tray_;
}

WndFrame::~WndFrame() { auiManager_.UnInit(); }

void WndFrame::BuildMenuBar() {
    activityMenu_ = new wxMenu;
    // The keys shown run through the frame's own table (BindKeys), so they
    // follow the tools, not these items.
    activityMenu_->Append(ID_FRAME_ADD_TIMER, "Add New Timer Activity\tCtrl+N");
    activityMenu_->Append(ID_FRAME_ADD_REMINDER, "Add New Reminder Activity\tCtrl+Shift+N");
    activityMenu_->AppendSeparator();
    activityMenu_->Append(ID_FRAME_EDIT_ACTIVITY, "Edit Selected Activity\tF2");
    activityMenu_->Append(ID_FRAME_REMOVE_ACTIVITY, "Remove Selected Activity\tDelete");
    activityMenu_->AppendSeparator();
    activityMenu_->Append(ID_FRAME_ADD_LIST, "Add New Activity List");
    activityMenu_->AppendSeparator();
    activityMenu_->Append(ID_FRAME_EDIT_LIST, "Edit Selected List");
    activityMenu_->Append(ID_FRAME_REMOVE_LIST, "Remove Selected List");
    activityMenu_->Append(ID_FRAME_DUPLICATE_LIST, "Duplicate Selected List");
    activityMenu_->AppendSeparator();
    activityMenu_->Append(ID_FRAME_EXIT, "E&xit Quillmark");

    toolsMenu_ = new wxMenu;
    toolsMenu_->Append(ID_FRAME_QUICK_TIMER, "&Quick Timer");
    toolsMenu_->Append(ID_FRAME_BACKUP, "&Backup Data");

    viewMenu_ = new wxMenu;
    viewMenu_->AppendCheckItem(ID_FRAME_SESSION_RESULTS, "&Session Results");
    viewMenu_->Append(ID_FRAME_STATISTICS, "S&tatistics");
    viewMenu_->AppendCheckItem(ID_FRAME_DISPLAY_WINDOW, "&Display Window");

    settingsMenu_ = new wxMenu;
    settingsMenu_->Append(ID_FRAME_DISPLAY_FONT, "&Customize Activity Font...");
    settingsMenu_->AppendCheckItem(ID_FRAME_PAUSE_BETWEEN, "&Pause Session Between Activities");
    settingsMenu_->AppendCheckItem(ID_FRAME_SOUND_EFFECTS, "Enable &Sound Effects");
    settingsMenu_->AppendSeparator();
    settingsMenu_->AppendCheckItem(ID_FRAME_CHECK_UPDATES, "Check for &Updates on Startup");

    auto* menuBar = new wxMenuBar;
    menuBar->Append(activityMenu_, "&Activity");
    menuBar->Append(toolsMenu_, "&Tools");
    menuBar->Append(viewMenu_, "&View");
    menuBar->Append(settingsMenu_, "&Settings");
    auto* helpMenu = new wxMenu;
    helpMenu->Append(ID_FRAME_SHORTCUTS, "&Keyboard Shortcuts\tF1");
    helpMenu->Append(ID_FRAME_ABOUT, "&About");
    menuBar->Append(helpMenu, "&Help");
    SetMenuBar(menuBar);
    // The frame never gets narrower than its menu bar can be. The minimum
    // counts the window manager's borders too, which are not known before the
    // frame is first shown: leave room for them.
    gint menuBarWidth = 0;
    gtk_widget_get_preferred_width(menuBar->m_widget, &menuBarWidth, nullptr);
    const wxSize minimum = GetMinSize();
    SetMinSize(wxSize(std::max(minimum.x, menuBarWidth + FromDIP(kBorderAllowance)), minimum.y));
}

void WndFrame::BuildToolBar() {
    toolbar_ =
        new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_TB_HORIZONTAL);
    const auto add = [this](int id, const char* label, Artwork picture) {
        toolbar_->AddTool(id, label, GetArtwork(picture, wxSize(16, 16)), label);
    };
    add(ID_FRAME_ADD_LIST, "Add New Activity List", Artwork::AddList);
    add(ID_FRAME_EDIT_LIST, "Edit Selected List", Artwork::EditList);
    add(ID_FRAME_REMOVE_LIST, "Remove Selected List", Artwork::RemoveList);
    add(ID_FRAME_DUPLICATE_LIST, "Duplicate Selected List", Artwork::DuplicateList);
    toolbar_->AddSeparator();
    add(ID_FRAME_ADD_TIMER, "Add New Timer Activity", Artwork::AddTimer);
    add(ID_FRAME_ADD_REMINDER, "Add New Reminder Activity", Artwork::AddReminder);
    add(ID_FRAME_EDIT_ACTIVITY, "Edit Selected Activity", Artwork::EditActivity);
    add(ID_FRAME_DUPLICATE_ACTIVITY, "Duplicate Selected Activity", Artwork::Duplicate);
    add(ID_FRAME_REMOVE_ACTIVITY, "Remove Selected Activity", Artwork::Remove);
    add(ID_FRAME_MOVE_UP, "Move Activity Up", Artwork::MoveUp);
    add(ID_FRAME_MOVE_DOWN, "Move Activity Down", Artwork::MoveDown);
    toolbar_->Realize();
    // UpdateTools sets the tools' states; the tool bar's own idle handler
    // would ask every tool for an update-UI event after every event, a
    // running countdown's ticks included. Handled here, it does not run.
    toolbar_->Bind(wxEVT_IDLE, [](wxIdleEvent&) {});
    toolbarAccessible_ = std::make_unique<ToolBarAccessible>(*toolbar_, "Toolbar");
    auiManager_.AddPane(toolbar_, wxAuiPaneInfo()
                                      .Name("wnd_id_toolbar")
                                      .Caption("Toolbar")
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

void WndFrame::BindKeys() {
    // Looked up before the menu bar's own keys, from whichever control of the
    // frame has the focus. Enter edits through the rows' activation, and
    // Alt+Up and Alt+Down move through the rows' own keys: in the chooser and
    // on the button they mean something else.
    wxAcceleratorEntry keys[] = {
        {wxACCEL_CTRL, 'N', ID_FRAME_ADD_TIMER},
        {wxACCEL_CTRL | wxACCEL_SHIFT, 'N', ID_FRAME_ADD_REMINDER},
        {wxACCEL_NORMAL, WXK_F2, ID_FRAME_EDIT_ACTIVITY},
        {wxACCEL_CTRL, 'D', ID_FRAME_DUPLICATE_ACTIVITY},
        {wxACCEL_NORMAL, WXK_DELETE, ID_FRAME_REMOVE_ACTIVITY},
        {wxACCEL_NORMAL, WXK_NUMPAD_DELETE, ID_FRAME_REMOVE_ACTIVITY},
        {wxACCEL_CTRL, 'T', ID_FRAME_CONVERT_ACTIVITY},
        {wxACCEL_NORMAL, WXK_F1, ID_FRAME_SHORTCUTS},
    };
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(std::size(keys)), keys));
}

FrameCommandStates WndFrame::CurrentStates() const {
    const SessionManager& session = context_.session;
    const bool running = session.GetActivityCount() >= 1 && session.IsActive();
    const int list = listPanel_->GetSelectedListIndex();
    const int row = listPanel_->GetSelectedActivityIndex();
    const auto selected = context_.lists.GetList(list);
    const int count = selected ? selected->GetActivityCount() : 0;
    return FrameCommandStates::Compute(running, list, row, count);
}

void WndFrame::SetSessionWindows(wxTopLevelWindow* viewer, wxTopLevelWindow* display) {
    viewer_ = viewer;
    display_ = display;
    if (tray_) {
        tray_->SetSessionWindows(viewer, display);
    }
    UpdateTools();
}

void WndFrame::UpdateTools() {
    if (toolbar_ == nullptr) {
        return;  // still being built
    }
    const bool running = context_.session.GetActivityCount() >= 1 && context_.session.IsActive();
    const auto states = CurrentStates();

    for (int id = ID_FRAME_ADD_LIST; id <= ID_FRAME_MOVE_DOWN; ++id) {
        toolbar_->EnableTool(id, ListCommandOpen(states, id) == 1);
    }
    toolbar_->Refresh();

    wxMenuBar* menus = GetMenuBar();
    menus->Enable(ID_FRAME_ADD_LIST, states.addList);
    for (int id : {ID_FRAME_EDIT_LIST, ID_FRAME_REMOVE_LIST, ID_FRAME_DUPLICATE_LIST}) {
        menus->Enable(id, states.listCommands);
    }
    for (int id : {ID_FRAME_ADD_TIMER, ID_FRAME_ADD_REMINDER, ID_FRAME_EDIT_ACTIVITY,
                   ID_FRAME_REMOVE_ACTIVITY}) {
        menus->Enable(id, states.activityCommands);
    }
    menus->Enable(ID_FRAME_SESSION_RESULTS, states.sessionTools);
    menus->Check(ID_FRAME_SESSION_RESULTS, viewer_ != nullptr && viewer_->IsShown());
    menus->Enable(ID_FRAME_DISPLAY_WINDOW, states.displayWindow);
    menus->Check(ID_FRAME_DISPLAY_WINDOW, running && display_ != nullptr && display_->IsShown());
    menus->Enable(ID_FRAME_QUICK_TIMER, states.sessionTools);
    menus->Enable(ID_FRAME_BACKUP, states.sessionTools);
    menus->Check(ID_FRAME_PAUSE_BETWEEN, context_.settings.GetPauseBetweenActivities());
    menus->Check(ID_FRAME_SOUND_EFFECTS, context_.settings.GetSoundEffectsEnabled());
    menus->Check(ID_FRAME_CHECK_UPDATES, context_.settings.GetCheckUpdates());
    if (tray_) {
        tray_->Refresh();
    }
}

void WndFrame::RunCommand(int id) {
    if (ListCommandOpen(CurrentStates(), id) == 0) {
        return;
    }
    switch (id) {
        case ID_FRAME_EXIT:
            if (context_.session.IsActive() &&
                !context_.messages.AskYesNo("Terminate Session?",
                                            "An activity session is currently in progress.  Are "
                                            "you sure you'd like to exit the application?",
                                            this)) {
                return;
            }
            actions_.exit();
            break;
        case ID_FRAME_QUICK_TIMER:
            StartQuickTimer();
            break;
        case ID_FRAME_BACKUP:
            if (actions_.showBackup) {
                actions_.showBackup();
            }
            break;
        case ID_FRAME_ABOUT:
            if (actions_.showAbout) {
                actions_.showAbout();
            }
            break;
        case ID_FRAME_SHORTCUTS:
            ShowShortcuts();
            break;
        case ID_FRAME_STATISTICS:
            if (actions_.showStatistics) {
                actions_.showStatistics();
            }
            break;
        case ID_FRAME_SESSION_RESULTS:
            if (actions_.showSessionViewer) {
                actions_.showSessionViewer(viewer_ == nullptr || !viewer_->IsShown());
                UpdateTools();
            }
            break;
        case ID_FRAME_DISPLAY_WINDOW:
            context_.commands.ShowDisplay(display_ == nullptr || !display_->IsShown());
            break;
        case ID_FRAME_PAUSE_BETWEEN: {
            const bool pause = !context_.settings.GetPauseBetweenActivities();
            context_.commands.SetPauseBetweenActivities(pause);
            GetMenuBar()->Check(ID_FRAME_PAUSE_BETWEEN, pause);
            break;
        }
        case ID_FRAME_SOUND_EFFECTS:
        case ID_FRAME_CHECK_UPDATES:
            ToggleSetting(id);
            break;
        case ID_FRAME_DISPLAY_FONT:
            context_.commands.ChooseDisplayFont();
            break;
        case ID_FRAME_ADD_LIST:
            AddList();
            break;
        case ID_FRAME_EDIT_LIST:
            EditSelectedList();
            break;
        case ID_FRAME_REMOVE_LIST:
            RemoveSelectedList();
            break;
        case ID_FRAME_DUPLICATE_LIST:
            DuplicateSelectedList();
            break;
        case ID_FRAME_ADD_TIMER:
            listPanel_->AddTimerActivity();
            break;
        case ID_FRAME_ADD_REMINDER:
            listPanel_->AddReminderActivity();
            break;
        case ID_FRAME_EDIT_ACTIVITY:
            listPanel_->EditSelectedActivity();
            break;
        case ID_FRAME_DUPLICATE_ACTIVITY:
            listPanel_->DuplicateSelectedActivity();
            break;
        case ID_FRAME_REMOVE_ACTIVITY:
            if (context_.messages.AskYesNoDefaultNo(
                    "Removal Confirmation",
                    "Are you sure you'd like to permanently remove this activity?", this)) {
                listPanel_->RemoveSelectedActivity();
            } else {
                listPanel_->FocusActivityList();
            }
            break;
        case ID_FRAME_CONVERT_ACTIVITY:
            listPanel_->ConvertSelectedActivity();
            break;
        case ID_FRAME_MOVE_UP:
            listPanel_->MoveSelectedActivityUp();
            break;
        case ID_FRAME_MOVE_DOWN:
            listPanel_->MoveSelectedActivityDown();
            break;
        default:
            break;
    }
}

void WndFrame::ShowShortcuts() {
    wxWindow* focus = FindFocus();
    WndKeyboardShortcuts shortcuts(this);
    context_.RunDialog(shortcuts);
    if (focus != nullptr && focus != &shortcuts && IsDescendant(focus)) {
        focus->SetFocus();
    }
}

void WndFrame::ToggleSetting(int id) {
    Settings& settings = context_.settings;
    bool value = false;
    if (id == ID_FRAME_SOUND_EFFECTS) {
        value = !settings.GetSoundEffectsEnabled();
        settings.SetSoundEffectsEnabled(value);
    } else {
        value = !settings.GetCheckUpdates();
        settings.SetCheckUpdates(value);
    }
    context_.SaveSettings();
    GetMenuBar()->Check(id, value);
}

void WndFrame::AddList() {
    WndEditTaskList dialog(this, context_.messages);
    if (context_.RunDialog(dialog) != wxID_OK) {
        return;
    }
    context_.lists.AddList(dialog.GetListName());
    listPanel_->RefreshList(context_.lists.GetListCount() - 1, -1);
    UpdateTools();
    context_.store.Save();
    listPanel_->RefreshList(-1, -1);
    UpdateTools();
}

void WndFrame::EditSelectedList() {
    const auto list = context_.lists.GetList(listPanel_->GetSelectedListIndex());
    if (!list) {
        return;
    }
    WndEditTaskList dialog(this, context_.messages, list);
    if (context_.RunDialog(dialog) != wxID_OK) {
        return;
    }
    list->SetName(dialog.GetListName());
    context_.store.Save();
    listPanel_->RefreshList(-1, -1);
    UpdateTools();
}

void WndFrame::RemoveSelectedList() {
    if (!context_.messages.AskYesNoDefaultNo(
            "Removal Confirmation",
            "Are you sure you'd like to permanently remove this activity list?", this)) {
        return;
    }
    const int index = listPanel_->GetSelectedListIndex();
    if (index < 0) {
        return;
    }
    context_.lists.RemoveList(index);
    // Saved at once like every other edit, so the list stays gone after a crash.
    context_.store.Save();
    listPanel_->RefreshList(-1, -1);
    UpdateTools();
}

void WndFrame::DuplicateSelectedList() {
    const auto copy = context_.lists.DuplicateList(listPanel_->GetSelectedListIndex());
    if (!copy) {
        return;
    }
    const int index = context_.lists.GetListCount() - 1;
    WndEditTaskList dialog(this, context_.messages, copy);
    if (context_.RunDialog(dialog) != wxID_OK) {
        context_.lists.RemoveList(index);  // cancelled: no copy, nothing saved
        return;
    }
    copy->SetName(dialog.GetListName());
    listPanel_->RefreshList(index, -1);
    context_.store.Save();
    listPanel_->RefreshList(-1, -1);
    UpdateTools();
}

void WndFrame::StartQuickTimer() {
    if (context_.session.IsActive()) {
        context_.messages.ShowError("Session Active",
                                    "An activity session is already active.  To start a new one, "
                                    "please end the running one.");
        return;
    }
    auto activity = std::make_shared<Activity>(ActivityType::Timer, "Quick Timer", "n/a");
    activity->SetDuration(kQuickTimerSeconds);
    activity->SetBackgroundColour({255, 0, 0, 255});
    activity->SetForegroundColour({255, 255, 255, 255});
    WndEditActivityTimer dialog(this, context_.messages, true, activity);
    if (context_.RunDialog(dialog) != wxID_OK) {
        return;
    }
    CopyAcceptedTimer(dialog, *activity);
    actions_.startQuickTimer(activity);
}

void WndFrame::ShowNotification(const std::string& title, const std::string& body) {
    notification_ = std::make_unique<wxNotificationMessage>(
        wxString::FromUTF8(title), wxString::FromUTF8(body), this, wxICON_INFORMATION);
    notification_->Show(kNotificationSeconds);
}

void WndFrame::SaveGeometry() {
    Settings& settings = context_.settings;
    if (IsMaximized()) {
        settings.SetMainWindowMaximized(true);
    } else {
        const WindowPlacement placement = WindowPlacement::Of(*this);
        settings.SetMainWindowMaximized(false);
        settings.SetMainWindowSizeX(placement.clientSize.x);
        settings.SetMainWindowSizeY(placement.clientSize.y);
        settings.SetMainWindowPosX(placement.position.x);
        settings.SetMainWindowPosY(placement.position.y);
    }
    geometrySave_.Schedule();
}

void WndFrame::FlushGeometry() { geometrySave_.Flush(); }

void WndFrame::OnCommand(wxCommandEvent& event) { RunCommand(event.GetId()); }

void WndFrame::OnClose(wxCloseEvent&) {
    // Hidden only while there is a tray icon to bring it back from.
    if (GetTray().IsIconShown()) {
        Hide();
    } else {
        Iconize(true);
    }
    FlushGeometry();
    UpdateTools();
}

bool WndFrame::Show(bool show) {
    // Under a window manager the toolkit maps a frame only once it has learnt
    // the size of the frame's borders, and lays the frame out once before
    // that at a width of a pixel or two: a menu bar in that layout is
    // squeezed below its own minimum, which GTK reports as a critical error.
    // The menu bar stays out of that first layout until the frame is on
    // screen.
    if (show && !IsShown() && !gtk_widget_get_mapped(m_widget) && GetMenuBar() != nullptr) {
        gtk_widget_hide(GetMenuBar()->m_widget);
        g_signal_connect_after(m_widget, "map-event", G_CALLBACK(&ShowMenuBarOnFirstMap), this);
    }
    return wxFrame::Show(show);
}

void WndFrame::OnMove(wxMoveEvent& event) {
    SaveGeometry();
    event.Skip();
}

void WndFrame::OnSize(wxSizeEvent& event) {
    SaveGeometry();
    event.Skip();
}

}  // namespace quillmark
