#pragma once

#include <wx/aui/aui.h>
#include <wx/frame.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "display/FittedPlacement.h"
#include "toolkit/DelayedSave.h"
#include "ui/EditorContext.h"
#include "ui/FrameActions.h"
#include "ui/FrameCommandStates.h"
#include "ui/FrameTools.h"


namespace quillmark {

class Activity;
class FrameMenus;
class Notifier;
class SystemTray;
class WndMainList;
class WndEditTaskList;

// The program's main window: the list panel under a docked tool bar, and the
// menu bar (both built by FrameMenus). It turns menu and tool commands into
// calls on the panel, the session commands and the list store, keeps every
// command's state in line with the session and the selection, remembers its
// placement, starts the Quick Timer and shows the completion notifications.
// Closing it never ends the program: only the exit command does.
class WndFrame : public wxFrame, public FrameTools {
public:
    enum Id {
        ID_FRAME_EXIT = 5006,
        ID_FRAME_ABOUT = 7002,
        ID_FRAME_QUICK_TIMER = 7005,
        ID_FRAME_BACKUP = 7006,
        ID_FRAME_SESSION_RESULTS = 7007,
        ID_FRAME_DISPLAY_WINDOW = 7008,
        ID_FRAME_PAUSE_BETWEEN = 7009,
        ID_FRAME_SOUND_EFFECTS = 7010,
        ID_FRAME_DISPLAY_FONT = 7011,
        ID_FRAME_CHECK_UPDATES = 7012,
        ID_FRAME_STATISTICS = 7013,
        ID_FRAME_SHORTCUTS = 7014,
        ID_FRAME_SCHEDULE_LIST = 7015,
        ID_FRAME_SOUNDS = 7016,
        ID_FRAME_ADD_LIST = 7099,
        ID_FRAME_EDIT_LIST = 7100,
        ID_FRAME_REMOVE_LIST = 7101,
        ID_FRAME_DUPLICATE_LIST = 7102,
        ID_FRAME_ADD_TIMER = 7103,
        ID_FRAME_ADD_REMINDER = 7104,
        ID_FRAME_EDIT_ACTIVITY = 7105,
        ID_FRAME_DUPLICATE_ACTIVITY = 7106,
        ID_FRAME_REMOVE_ACTIVITY = 7107,
        ID_FRAME_MOVE_UP = 7108,
        ID_FRAME_MOVE_DOWN = 7109,
        // A key only, with no menu item or tool: converts the selected activity.
        ID_FRAME_CONVERT_ACTIVITY = 7110,
        ID_FRAME_IMPORT_LIST = 7130,
        ID_FRAME_EXPORT_LIST = 7131,
        ID_FRAME_START_AT_LOGIN = 7132,
        ID_FRAME_PAUSE_WHEN_LOCKED = 7133,
        ID_FRAME_RESUME_WHEN_BACK = 7134,
        ID_FRAME_SHOW_DURATIONS = 7135,
        // The submenu of the idle time that pauses, and its choices in the
        // order of Settings::kIdleMinutesChoices.
        ID_FRAME_PAUSE_WHEN_IDLE = 7160,
        ID_FRAME_IDLE_OFF = 7161,
        ID_FRAME_IDLE_5 = 7162,
        ID_FRAME_IDLE_10 = 7163,
        ID_FRAME_IDLE_15 = 7164,
        // The choices of "Warn Before an Activity Ends", in the order of
        // Settings::kEndWarningChoices.
        ID_FRAME_END_WARNING_FIRST = 7140,
        ID_FRAME_END_WARNING_LAST = 7144,
        // The session selector's one-column history, as its menus choose it.
        ID_FRAME_COMPACT_HISTORY = 7145,
    };

    // Asks for a list file to write (`save`) or to read, opening in
    // `folder` with `name` suggested; empty when the user cancelled.
    using ListFileChooser = std::function<std::string(
        wxWindow* parent, bool save, const std::string& folder, const std::string& name)>;

    // `size` is the client area's (see WindowPlacement).
    WndFrame(const wxString& title, const wxPoint& position, const wxSize& size, long style,
             const EditorContext& context, FrameActions& actions);
    ~WndFrame() override;

    // The session viewer and the display, once they exist; not owned.
    void SetSessionWindows(wxTopLevelWindow* viewer, wxTopLevelWindow* display);

    void UpdateTools() override;
    // Where the frame's own notices go (the first close without a tray);
    // not owned. Without one they are shown in a message box.
    void SetNotifier(Notifier* notifier) { notifier_ = notifier; }
    void StartQuickTimer();
    // Puts the placement in the settings; the file is written a moment later.
    void SaveGeometry();
    // Writes a placement still waiting to be saved, now.
    void FlushGeometry();
    bool IsGeometrySavePending() const { return geometrySave_.IsPending(); }
    WndMainList* GetListPanel() const { return listPanel_; }
    // The tray icon, set up at its first use.
    SystemTray& GetTray();

    // The commands of the menu bar, the tool bar and the keys, by id. A
    // command runs only while its item and tool are enabled: the keys reach
    // here whatever the tools show.
    void RunCommand(int id);

    // Replaces the toolkit's file dialogs of the list import and export.
    void SetListFileChooser(ListFileChooser chooser) { chooseListFile_ = std::move(chooser); }

    bool Show(bool show = true) override;

private:
    FrameCommandStates CurrentStates() const;
    void ShowShortcuts();
    void AddList();
    // Opens the list editor, with the focus on its schedule for `schedule`.
    void EditSelectedList(bool schedule = false);
    // Tells once, in a list's editor, that reminders need the program
    // running, while it does not start at login.
    void OfferLoginNote(WndEditTaskList& dialog);
    void RemoveSelectedList();
    void DuplicateSelectedList();
    void ImportList();
    void ExportSelectedList();
    void RememberListFolder(const std::string& folder);
    void ToggleSetting(int id);
    // Enables "Pause When the Screen Locks" where the desktop tells of the lock.
    void ShowAwayAvailability();

    void OnCommand(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnMove(wxMoveEvent& event);
    void OnSize(wxSizeEvent& event);

    EditorContext context_;
    FrameActions& actions_;
    WndMainList* listPanel_ = nullptr;
    wxAuiManager auiManager_;
    DelayedSave geometrySave_;
    FittedPlacement placement_;
    wxTopLevelWindow* viewer_ = nullptr;
    wxTopLevelWindow* display_ = nullptr;
    Notifier* notifier_ = nullptr;
    std::unique_ptr<SystemTray> tray_;
    std::unique_ptr<FrameMenus> menus_;
    ListFileChooser chooseListFile_;

    wxDECLARE_EVENT_TABLE();
};

}  // namespace quillmark
