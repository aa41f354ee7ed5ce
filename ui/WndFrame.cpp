/*
 * Runs the main window: it builds the list panel, menus and tray icon, and turns menu commands
 * into changes to the lists, the settings or the session. A command enters through OnCommand and
 * RunCommand, which checks it against the panel's current states before carrying it out here, in
 * the panel or through the actions object. List edits go from a dialog to the model, then to the
 * store, and the panel and menus are refreshed. UpdateTools rebuilds the ticks from the settings
 * and window visibility, so it has to follow changes to either. Moves and resizes update the
 * settings at once but are written by a scheduled save, which closing the window flushes.
 */
#include "ui/WndFrame.h"

#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/weakref.h>

#include "display/Artwork.h"
#include "display/WindowPlacement.h"
#include "model/Activity.h"
#include "model/TaskList.h"
#include "model/TaskListManager.h"
#include "session/Notifier.h"
#include "session/SessionCommands.h"
#include "session/SessionManager.h"
#include "store/ListFile.h"
#include "store/ListStore.h"
#include "store/Settings.h"
#include "toolkit/DesktopFolders.h"
#include "toolkit/Messages.h"
#include "ui/ActivityEdits.h"
#include "ui/FrameMenus.h"
#include "ui/HistoryColumns.h"
#include "ui/NoTrayNotice.h"
#include "ui/SystemTray.h"
#include "ui/WndEditActivityTimer.h"
#include "ui/WndEditTaskList.h"
#include "ui/WndKeyboardShortcuts.h"
#include "ui/WndMainList.h"
#include "util/FileUtility.h"
#include "util/SaveTarget.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

// Half an hour, the duration the Quick Timer dialog starts from.
constexpr std::int32_t kQuickTimerSeconds = 1800;

// Where no notification server is to be had: every notice is refused.
class NoNotifications : public Notifier {
public:
    bool HasButtons() override { return false; }
    // The refusal is reported before Send returns, so the caller must be ready for `sent` to run
    // inside its own call. An empty `sent` is skipped, and `Pressed` is dropped because no button
    // can ever be pressed.
    Id Send(const Notice&, Id, Sent sent, Pressed) override {
        if (sent) {
            sent(false);
        }
        // The same id each time: no notice stands behind it, which is why Close has nothing to do.
        return 1;
    }
    void Close(Id) override {}
};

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
                   const EditorContext& context, FrameActions& actions)
    : wxFrame(nullptr, wxID_ANY, title, position, size, style, "frame"),
      context_(context),
      actions_(actions),
      auiManager_(nullptr, wxAUI_MGR_DEFAULT),
      geometrySave_([this] {
          // Moves and resizes schedule this save over and over, so the error appears only when
          // SaveFailsAnew returns true.
          if (context_.settings.SaveFailsAnew()) {
              context_.messages.ShowError(Tr("Application Error"),
                                          Tr("Unable to save application settings."),
                                          context_.settings.GetLastErrorDetail());
          }
      }) {
    SetIcons(GetAppIcons());
    auiManager_.SetManagedWindow(this);
    // Given in device-independent pixels, so the minimum keeps its apparent size on a high-density
    // screen.
    SetMinSize(FromDIP(wxSize(250, 200)));

    listPanel_ = new WndMainList(this, context_, *this);
    auiManager_.AddPane(listPanel_,
                        wxAuiPaneInfo().Name("wnd_id_activity").CenterPane().CaptionVisible(false));
    // Until this is set UpdateTools returns early. The list panel must exist by then, because
    // CurrentStates asks it for the command states.
    menus_ = std::make_unique<FrameMenus>(*this, auiManager_);

    const int index = context_.lists.FirstShownIndex(context_.settings.GetListLastSelected());

    auiManager_.SetFlags(auiManager_.GetFlags() | wxAUI_MGR_ALLOW_FLOATING |
                         wxAUI_MGR_TRANSPARENT_DRAG | wxAUI_MGR_VENETIAN_BLINDS_HINT |
                         wxAUI_MGR_LIVE_RESIZE);
    // The manager lays nothing out until Update is called, so this follows the pane and flag
    // changes.
    auiManager_.Update();
    // With the menu bar in place, so the client size leaves room for it.
    placement_.Apply({position, size}, *this);
    listPanel_->RefreshList(index, -1);
    UpdateTools();
    // Import and export both choose their file through this function; `save` picks the title and
    // whether the file must already exist. It gives the path in UTF-8, or an empty string when the
    // dialog is cancelled, which ImportList takes as the sign to stop.
    chooseListFile_ = [this](wxWindow* parent, bool save, const std::string& folder,
                             const std::string& name) {
        // No overwrite prompt of the dialog's own: it sees the name as
        // typed, before the extension is added (see SaveTarget).
        wxFileDialog dialog(parent, save ? _("Export List") : _("Import List"),
                            wxString::FromUTF8(folder), wxString::FromUTF8(name),
                            _("Quillmark lists (*.quillmark-list)|*.quillmark-list|All files|*"),
                            save ? wxFD_SAVE : wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (context_.messages.GetRegistry().ShowModal(dialog) != wxID_OK) {
            return std::string();
        }
        return dialog.GetPath().utf8_string();
    };
    // The entry may change behind the program's back: its tick is read
    // again whenever a menu opens, never while nothing shows it.
    GetMenuBar()->Check(ID_FRAME_START_AT_LOGIN, actions_.StartsAtLogin());
    ShowAwayAvailability();
    Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
        // Without Skip the event would end here and other handlers of an opening menu would miss
        // it.
        event.Skip();
        GetMenuBar()->Check(ID_FRAME_START_AT_LOGIN, actions_.StartsAtLogin());
        // The selector's own menus choose it too.
        GetMenuBar()->Check(
            ID_FRAME_COMPACT_HISTORY,
            HistoryColumns::FromText(context_.settings.GetHistoryColumns()).IsCompact());
        ShowAwayAvailability();
    });
    // The tray icon is not part of the first view: it is set up once the
    // frame is on screen (or at its first use, whichever comes first).
    CallAfter([this] { GetTray(); });
}

// Makes the tray on the first call, either the deferred one from the constructor or an earlier one
// from OnClose, and returns the same object afterwards. Session windows set before that are handed
// over here, since SetSessionWindows had no tray to pass them to.
SystemTray& WndFrame::GetTray() {
    if (!tray_) {
        tray_ = std::make_unique<SystemTray>(*this, context_.session, context_.commands,
                                             context_.messages.GetRegistry());
        tray_->SetSessionWindows(viewer_, display_);
    }
    return *tray_;
}

// The manager hooks itself into the frame's event handling, so it must be detached while the frame
// still exists.
WndFrame::~WndFrame() { auiManager_.UnInit(); }

FrameCommandStates WndFrame::CurrentStates() const { return listPanel_->GetCommandStates(); }

// Either window may be null, which UpdateTools and RunCommand treat as not shown.
void WndFrame::SetSessionWindows(wxTopLevelWindow* viewer, wxTopLevelWindow* display) {
    viewer_ = viewer;
    display_ = display;
    if (tray_) {
        tray_->SetSessionWindows(viewer, display);
    }
    UpdateTools();
}

// Reads the full state afresh instead of tracking what changed, so it can be called after any
// command, and more than once. Call it after a change to the selection, the session or a ticked
// setting; otherwise menus and tray keep showing the old state.
void WndFrame::UpdateTools() {
    if (!menus_) {
        return;  // still being built
    }
    const bool running = context_.session.IsRunning();
    FrameMenus::Checks checks;
    checks.sessionResults = viewer_ != nullptr && viewer_->IsShown();
    // A display window still up after its session has ended does not count as shown: the tick
    // needs a running session too.
    checks.displayWindow = running && display_ != nullptr && display_->IsShown();
    checks.pauseBetween = context_.settings.GetPauseBetweenActivities();
    checks.soundEffects = context_.settings.GetSoundEffectsEnabled();
    checks.checkUpdates = context_.settings.GetCheckUpdates();
    checks.pauseWhenLocked = context_.settings.GetPauseWhenLocked();
    checks.resumeWhenBack = context_.settings.GetResumeWhenBack();
    checks.showDurations = context_.settings.GetShowDurations();
    checks.pauseWhenIdleMinutes = context_.settings.GetPauseWhenIdleMinutes();
    checks.endWarningSeconds = context_.settings.GetWarnBeforeEndSeconds();
    checks.compactHistory =
        HistoryColumns::FromText(context_.settings.GetHistoryColumns()).IsCompact();
    menus_->Update(CurrentStates(), checks);
    if (tray_) {
        tray_->Refresh();
    }
}

// Carries out one command by its id; an id with no case does nothing.
void WndFrame::RunCommand(int id) {
    // A result of 0 means the command is not open at this moment. The states are read now and not
    // taken from the last menu update, so a command that has since closed is ignored however its
    // id got here.
    if (FrameMenus::CommandOpen(CurrentStates(), id) == 0) {
        return;
    }
    switch (id) {
        case ID_FRAME_EXIT:
            // With no session running the test stops before the question and the program exits at
            // once. A "No" leaves both session and window as they were.
            if (context_.session.IsRunning() &&
                !context_.messages.AskYesNo(Tr("Terminate Session?"),
                                            Tr("An activity session is currently in progress.  Are "
                                               "you sure you'd like to exit the application?"),
                                            this)) {
                return;
            }
            actions_.ExitProgram();
            break;
        case ID_FRAME_QUICK_TIMER:
            StartQuickTimer();
            break;
        case ID_FRAME_BACKUP:
            actions_.ShowBackup();
            break;
        case ID_FRAME_ABOUT:
            actions_.ShowAbout();
            break;
        case ID_FRAME_SHORTCUTS:
            ShowShortcuts();
            break;
        case ID_FRAME_STATISTICS:
            actions_.ShowStatistics();
            break;
        case ID_FRAME_SESSION_RESULTS:
            // Asks for the opposite of what is on screen. A viewer that does not exist yet counts
            // as hidden, so the first use shows it.
            actions_.ShowSessionViewer(viewer_ == nullptr || !viewer_->IsShown());
            UpdateTools();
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
        case ID_FRAME_PAUSE_WHEN_LOCKED:
        case ID_FRAME_RESUME_WHEN_BACK:
        case ID_FRAME_COMPACT_HISTORY:
            ToggleSetting(id);
            break;
        case ID_FRAME_IDLE_OFF:
        case ID_FRAME_IDLE_5:
        case ID_FRAME_IDLE_10:
        case ID_FRAME_IDLE_15: {
            // The distance from ID_FRAME_IDLE_OFF is the index into the choices, so
            // ID_FRAME_IDLE_OFF itself takes entry 0. The ids must stay consecutive and in the
            // order of kIdleMinutesChoices; a new choice needs an id, a case label and an entry at
            // the same place.
            const int minutes = Settings::kIdleMinutesChoices[id - ID_FRAME_IDLE_OFF];
            context_.settings.SetPauseWhenIdleMinutes(minutes);
            context_.SaveSettings();
            GetMenuBar()->Check(id, true);
            actions_.WatchIdle(minutes);
            break;
        }
        case ID_FRAME_END_WARNING_FIRST:
        case ID_FRAME_END_WARNING_FIRST + 1:
        case ID_FRAME_END_WARNING_FIRST + 2:
        case ID_FRAME_END_WARNING_FIRST + 3:
        case ID_FRAME_END_WARNING_LAST:
            // The index is again the distance from the first id: ID_FRAME_END_WARNING_FIRST + 2
            // takes entry 2. A longer list of choices needs more case labels above as well as a
            // higher last id.
            actions_.SetEndWarning(Settings::kEndWarningChoices[id - ID_FRAME_END_WARNING_FIRST]);
            UpdateTools();
            break;
        case ID_FRAME_START_AT_LOGIN:
            actions_.SetStartAtLogin(!actions_.StartsAtLogin());
            // The state is read back instead of assumed: if the change did not take, the tick goes
            // back to what StartsAtLogin reports.
            GetMenuBar()->Check(id, actions_.StartsAtLogin());
            break;
        case ID_FRAME_SHOW_DURATIONS: {
            const bool show = !context_.settings.GetShowDurations();
            context_.settings.SetShowDurations(show);
            context_.SaveSettings();
            listPanel_->SetShowDurations(show);
            GetMenuBar()->Check(id, show);
            break;
        }
        case ID_FRAME_IMPORT_LIST:
            ImportList();
            break;
        case ID_FRAME_EXPORT_LIST:
            ExportSelectedList();
            break;
        case ID_FRAME_DISPLAY_FONT:
            context_.commands.ChooseDisplayFont();
            break;
        case ID_FRAME_SOUNDS:
            actions_.ShowSounds();
            break;
        case ID_FRAME_ADD_LIST:
            AddList();
            break;
        case ID_FRAME_EDIT_LIST:
            EditSelectedList();
            break;
        case ID_FRAME_SCHEDULE_LIST:
            EditSelectedList(true);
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
                    Tr("Removal Confirmation"),
                    Tr("Are you sure you'd like to permanently remove this activity?"), this)) {
                listPanel_->RemoveSelectedActivity();
            } else {
                // After a "No" the focus returns to the activities, so that work with the keyboard
                // can go on from there.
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
    // Taken before the dialog is shown, since showing it moves the focus.
    wxWindow* focus = FindFocus();
    WndKeyboardShortcuts shortcuts(this);
    context_.RunDialog(shortcuts);
    // Only a window within this frame gets the focus back. If nothing had it, or something outside
    // the frame did, it is left alone.
    if (focus != nullptr && focus != &shortcuts && IsDescendant(focus)) {
        focus->SetFocus();
    }
}

// Flips one on/off setting, saves it and sets its tick. The last branch takes any id not named
// before it as the update check, so an id added to the matching cases in RunCommand needs a branch
// of its own here, or it would flip that setting instead.
void WndFrame::ToggleSetting(int id) {
    Settings& settings = context_.settings;
    bool value = false;
    if (id == ID_FRAME_SOUND_EFFECTS) {
        value = !settings.GetSoundEffectsEnabled();
        settings.SetSoundEffectsEnabled(value);
    } else if (id == ID_FRAME_PAUSE_WHEN_LOCKED) {
        value = !settings.GetPauseWhenLocked();
        settings.SetPauseWhenLocked(value);
    } else if (id == ID_FRAME_RESUME_WHEN_BACK) {
        value = !settings.GetResumeWhenBack();
        settings.SetResumeWhenBack(value);
    } else if (id == ID_FRAME_COMPACT_HISTORY) {
        // The same choice as the selector's menus make, kept the same way.
        HistoryColumns columns = HistoryColumns::FromText(settings.GetHistoryColumns());
        value = !columns.IsCompact();
        columns.SetCompact(value);
        settings.SetHistoryColumns(columns.ToText());
    } else {
        value = !settings.GetCheckUpdates();
        settings.SetCheckUpdates(value);
    }
    context_.SaveSettings();
    // wx flips a check item by itself when it is clicked. Setting the tick from the new value
    // gives the right result also when the command came by another way.
    GetMenuBar()->Check(id, value);
}

// Gives the dialog a note about starting at login, unless it was shown before or the program
// already starts at login. It has to be called before the dialog runs. The note counts as shown
// once the dialog calls `shown`, and the setting stored then keeps later dialogs from offering it
// again.
void WndFrame::OfferLoginNote(WndEditTaskList& dialog) {
    if (context_.settings.GetLoginNoteShown() || actions_.StartsAtLogin()) {
        return;
    }
    WndEditTaskList::LoginNote note;
    note.shown = [this] {
        context_.settings.SetLoginNoteShown(true);
        context_.SaveSettings();
    };
    note.startAtLogin = [this] {
        actions_.SetStartAtLogin(true);
        // Read back from the system entry, so the tick shows what really came of the request.
        GetMenuBar()->Check(ID_FRAME_START_AT_LOGIN, actions_.StartsAtLogin());
    };
    dialog.OfferLoginNote(std::move(note));
}

void WndFrame::ShowAwayAvailability() {
    // The desktop's signals are found after the frame shows, and a
    // screensaver may come or go: read again whenever a menu opens.
    const std::string reason = actions_.AwayUnavailableReason();
    wxMenuBar* menus = GetMenuBar();
    wxMenuItem* item = menus->FindItem(ID_FRAME_PAUSE_WHEN_LOCKED);
    if (item == nullptr) {
        return;
    }
    // The label says why, since a menu item shows no tooltip.
    const wxString label = _("Pause When the Screen Loc&ks");
    // Built from the plain label each time, not from the item's present text; otherwise each
    // opening of a menu would add the reason once more. An empty reason means the feature is
    // available: plain label, no help text, item enabled.
    item->SetItemLabel(reason.empty() ? label : label + " (" + wxString::FromUTF8(reason) + ")");
    item->SetHelp(wxString::FromUTF8(reason));
    item->Enable(reason.empty());

    // Judged apart from the screen lock, since either one can be unavailable without the other.
    const std::string idleReason = actions_.IdleUnavailableReason();
    wxMenuItem* idle = menus->FindItem(ID_FRAME_PAUSE_WHEN_IDLE);
    if (idle == nullptr) {
        return;
    }
    const wxString idleLabel = _("Pause After Being &Idle For");
    idle->SetItemLabel(idleReason.empty() ? idleLabel
                                          : idleLabel + " (" + wxString::FromUTF8(idleReason) + ")");
    idle->SetHelp(wxString::FromUTF8(idleReason));
    idle->Enable(idleReason.empty());
}

// Nothing is added to the lists until the dialog is accepted, so a cancel has nothing to undo.
void WndFrame::AddList() {
    WndEditTaskList dialog(this, context_.messages, context_.clockForm);
    OfferLoginNote(dialog);
    if (context_.RunDialog(dialog) != wxID_OK) {
        return;
    }
    const auto list = context_.lists.AddList(dialog.GetListName());
    list->SetSchedule(dialog.GetSchedule());
    list->SetStartsByItself(dialog.GetStartsByItself());
    // Relies on AddList putting the new list last: with two lists before, the count is now 3 and
    // index 2 is shown.
    listPanel_->RefreshList(context_.lists.GetListCount() - 1, -1);
    UpdateTools();
    // Saved only after the schedule and the start flag are set, so the stored list is never a
    // half-filled one.
    context_.store.Save();
    listPanel_->RefreshList(-1, -1);
    UpdateTools();
}

// `schedule` only decides which part of the dialog has the focus at first; the same values are
// taken over either way. They are copied to the list after wxID_OK, so a cancel leaves it as it
// was.
void WndFrame::EditSelectedList(bool schedule) {
    const auto list = context_.lists.GetList(listPanel_->GetSelectedListIndex());
    if (!list) {
        return;
    }
    WndEditTaskList dialog(
        this, context_.messages, list, context_.clockForm,
        schedule ? WndEditTaskList::Focus::Schedule : WndEditTaskList::Focus::Name);
    OfferLoginNote(dialog);
    if (context_.RunDialog(dialog) != wxID_OK) {
        return;
    }
    list->SetName(dialog.GetListName());
    list->SetSchedule(dialog.GetSchedule());
    list->SetStartsByItself(dialog.GetStartsByItself());
    context_.store.Save();
    listPanel_->RefreshList(-1, -1);
    UpdateTools();
}

void WndFrame::RemoveSelectedList() {
    if (!context_.messages.AskYesNoDefaultNo(
            Tr("Removal Confirmation"),
            Tr("Are you sure you'd like to permanently remove this activity list?"), this)) {
        return;
    }
    // Read after the question is answered, so it is the selection at the moment of removal. It is
    // below zero when no list is selected.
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

// Here the copy joins the lists before the dialog opens, unlike in AddList, so a cancel has to
// take it out again.
void WndFrame::DuplicateSelectedList() {
    const auto copy = context_.lists.DuplicateList(listPanel_->GetSelectedListIndex());
    if (!copy) {
        return;
    }
    // The copy is the last list. The index is taken before the dialog and used after it, so no
    // list may be added or removed in between, or a cancel would remove the wrong one.
    const int index = context_.lists.GetListCount() - 1;
    WndEditTaskList dialog(this, context_.messages, copy, context_.clockForm);
    OfferLoginNote(dialog);
    if (context_.RunDialog(dialog) != wxID_OK) {
        context_.lists.RemoveList(index);  // cancelled: no copy, nothing saved
        return;
    }
    copy->SetName(dialog.GetListName());
    copy->SetSchedule(dialog.GetSchedule());
    copy->SetStartsByItself(dialog.GetStartsByItself());
    listPanel_->RefreshList(index, -1);
    context_.store.Save();
    listPanel_->RefreshList(-1, -1);
    UpdateTools();
}

// The file is read in full before anything changes: a cancelled choice or an unreadable file
// leaves the lists as they are, and the second shows the reason.
void WndFrame::ImportList() {
    const DesktopFolders folders;
    const std::string path = chooseListFile_(
        this, false, folders.StartFolder(context_.settings.GetLastListFolder()), "");
    if (path.empty()) {
        return;
    }
    std::string reason;
    const auto list = ListFile::Read(path, reason);
    if (!list) {
        context_.messages.ShowError(Tr("Application Error"), Tr("Unable to import the list."),
                                    FileFailureDetail(path, reason), this);
        return;
    }
    // Remembered only after a successful read, so a failed import does not change where the next
    // dialog starts.
    RememberListFolder(FolderOf(path));
    // Always a list of its own beside the others, never one of them replaced.
    list->SetName(context_.lists.FreeListName(list->GetName(), ListFile::kMaxNameLength));
    // Appended after its name is chosen, so FreeListName compares it with the other lists and not
    // with itself.
    context_.lists.AppendList(list);
    listPanel_->RefreshList(context_.lists.GetListCount() - 1, -1);
    UpdateTools();
    context_.store.Save();
    listPanel_->RefreshList(-1, -1);
    UpdateTools();
}

void WndFrame::ExportSelectedList() {
    const auto list = context_.lists.GetList(listPanel_->GetSelectedListIndex());
    if (!list) {
        return;
    }
    const DesktopFolders folders;
    // The two callbacks supply the windows: one asks for a file and may return an empty path, the
    // other asks whether an existing file may be replaced, with "No" as the default. An empty
    // target path ends the export with nothing written.
    const SaveTarget target = ChooseSaveTarget(
        folders.StartFolder(context_.settings.GetLastListFolder()),
        ListFile::SuggestedFileName(list->GetName()), ListFile::kExtension,
        [this](const std::string& folder, const std::string& name) {
            return chooseListFile_(this, true, folder, name);
        },
        [this](const SaveTarget& existing) {
            return context_.messages.AskYesNoDefaultNo(Tr(kReplaceCaption),
                                                       ReplaceQuestion(existing), this);
        });
    if (target.path.empty()) {
        return;
    }
    std::string reason;
    if (!ListFile::Write(*list, target.path, reason)) {
        context_.messages.ShowError(Tr("Application Error"), Tr("Unable to export the list."),
                                    FileFailureDetail(target.path, reason), this);
        return;
    }
    RememberListFolder(FolderOf(target.path));
}

// Writes the settings only if the folder differs, so repeated imports or exports in one place cost
// no save.
void WndFrame::RememberListFolder(const std::string& folder) {
    if (folder != context_.settings.GetLastListFolder()) {
        context_.settings.SetLastListFolder(folder);
        context_.SaveSettings();
    }
}

void WndFrame::StartQuickTimer() {
    // Refused before the dialog opens, so the user does not fill it in for nothing.
    if (context_.session.IsRunning()) {
        context_.messages.ShowError(Tr("Session Active"),
                                    Tr("An activity session is already active.  To start a new "
                                       "one, please end the running one."));
        return;
    }
    // The name is only shown: a Quick Timer stores nothing.
    auto activity = std::make_shared<Activity>(ActivityType::Timer, Tr("Quick Timer"), "n/a");
    activity->SetDuration(kQuickTimerSeconds);
    activity->SetBackgroundColour({255, 0, 0, 255});
    activity->SetForegroundColour({255, 255, 255, 255});
    WndEditActivityTimer dialog(this, context_.messages, true, activity);
    if (context_.RunDialog(dialog) != wxID_OK) {
        return;
    }
    // The accepted values go into the same object that is then started. It is made afresh on each
    // call and belongs to no list, so nothing typed here carries over to the next Quick Timer.
    CopyAcceptedTimer(dialog, *activity);
    actions_.StartQuickTimer(activity);
}

void WndFrame::SaveGeometry() {
    // Only while on screen: a hidden or minimised frame keeps the placement
    // it had when it was last shown.
    if (!IsShown() || IsIconized()) {
        return;
    }
    Settings& settings = context_.settings;
    if (IsMaximized()) {
        // Only the flag changes. The stored size and position stay those of the normal window, so
        // there is something to return to when it is no longer maximised.
        settings.SetMainWindowMaximized(true);
    } else {
        const WindowPlacement placement = placement_.ToStore(WindowPlacement::Of(*this));
        settings.SetMainWindowMaximized(false);
        // The client size is stored, without the title bar and borders that the window manager
        // adds.
        settings.SetMainWindowSizeX(placement.clientSize.x);
        settings.SetMainWindowSizeY(placement.clientSize.y);
        settings.SetMainWindowPosX(placement.position.x);
        settings.SetMainWindowPosY(placement.position.y);
    }
    // Dragging an edge brings a stream of events, so the settings change at once while the write
    // is left to the scheduled save.
    geometrySave_.Schedule();
}

void WndFrame::FlushGeometry() { geometrySave_.Flush(); }

void WndFrame::OnCommand(wxCommandEvent& event) { RunCommand(event.GetId()); }

// Closing does not end the program: the event is not skipped, so the default handler that would
// destroy the frame does not run. The window is hidden or minimised instead, and leaving goes
// through ID_FRAME_EXIT.
void WndFrame::OnClose(wxCloseEvent&) {
    // Hidden only while there is a tray icon to bring it back from.
    if (GetTray().IsIconShown()) {
        Hide();
    } else {
        // With no tray at all, the user is told once how to get it back.
        NoNotifications none;
        // The desktop's answer may come once the frame is gone.
        wxWeakRef<WndFrame> frame(this);
        // `none` lives only as long as this call. That is enough, because it answers inside Send
        // and keeps nothing for later.
        NoTrayNotice notice(
            notifier_ != nullptr ? *notifier_ : none, context_.settings,
            [frame](const std::string& title, const std::string& body) {
                // The weak reference becomes null when the frame is destroyed, so a late answer
                // does nothing instead of using a dead pointer.
                if (frame) {
                    frame->context_.messages.ShowInformation(title, body, frame);
                }
            },
            // Minimised once the user was told, so that a message of the
            // program's own stands over the frame it speaks of.
            [frame] {
                if (frame) {
                    frame->Iconize(true);
                }
            });
        // On true the minimising is left to the callback above; on false it is done here at once.
        if (notice.OnFrameClosed(SystemTray::FindHosts())) {
            geometrySave_.Schedule();  // saved with the placement, just below
        } else {
            Iconize(true);
        }
    }
    // Written now, without waiting for the schedule. SaveGeometry ignores a hidden or minimised
    // frame, so what is stored is the last placement seen on screen.
    FlushGeometry();
    UpdateTools();
}

bool WndFrame::Show(bool show) {
    if (show && !IsShown()) {
        // Has to come before the base call, after which the window may already be mapped. It is
        // skipped when the frame is already shown, as there is no new mapping to wait for.
        menus_->HoldMenuBarUntilMapped();
    }
    return wxFrame::Show(show);
}

void WndFrame::OnMove(wxMoveEvent& event) {
    SaveGeometry();
    event.Skip();
}

// Size events can arrive while the frame is still being built; SaveGeometry drops those because
// the frame is not shown yet.
void WndFrame::OnSize(wxSizeEvent& event) {
    SaveGeometry();
    // Passed on so that the base class still does its own layout for the new size.
    event.Skip();
}

}  // namespace quillmark
