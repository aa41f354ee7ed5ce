#pragma once

#include <wx/panel.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "ui/ActivityRowMenu.h"
#include "ui/EditorContext.h"
#include "ui/FrameCommandStates.h"

class wxButton;
class wxChoice;
class wxImageList;
class wxListCtrl;
class wxListEvent;
class wxSizer;
class wxSizerItem;
class wxStaticText;

namespace quillmark {

struct ActivityColour;
class FrameTools;
class ListAccessible;

// The panel that fills the main frame: the chooser of activity lists with
// Launch/Stop beside it, and the chosen list's activities below, one row
// each with its kind icon. It runs the activity commands (add, edit,
// duplicate, remove, move, convert), saves the lists after each, remembers
// the chosen list, and greys out while a session runs or is being launched.
// The rows' context menu and their own keys are an ActivityRowMenu's.
class WndMainList : public wxPanel {
public:
    enum Id {
        ID_MAINLIST_CHOICE = 8099,
        ID_MAINLIST_ACTIVITIES = 8100,
        ID_MAINLIST_LAUNCH = 8101,
        ID_MAINLIST_EDIT = 8102,
        ID_MAINLIST_DUPLICATE = 8103,
        ID_MAINLIST_REMOVE = 8104,
        ID_MAINLIST_MOVE_UP = 8105,
        ID_MAINLIST_MOVE_DOWN = 8106,
        ID_MAINLIST_CONVERT = 8107,
        ID_MAINLIST_NEXT_REMINDER = 8108,
        // One per ready routine, from here on.
        ID_MAINLIST_ROUTINE = 8120,
    };

    // Pops the rows' context menu up; replaced in tests.
    using PopupFunction = ActivityRowMenu::PopupFunction;

    // The frame's command states follow every change; `frame` is not owned.
    WndMainList(wxWindow* parent, const EditorContext& context, FrameTools& frame);
    ~WndMainList() override;

    // The line under the chooser: "Next: Morning Routine today at 07:00";
    // hidden while empty.
    void SetNextReminderLine(const std::string& line);
    // What it shows; empty while hidden.
    std::string GetNextReminderLine() const;

    // Whether the rows show each timer's length (and a swatch of each
    // activity's colours) and the line under the chooser the list's total.
    // Off, the rows are the names alone. Stores nothing.
    void SetShowDurations(bool show);
    bool GetShowDurations() const { return showDurations_; }
    // The chosen list's total beside the "Next:" line ("7 activities ·
    // 35 min"); empty while hidden.
    std::string GetListTotal() const;
    // What a screen reader reads for row `row`.
    std::string GetRowAccessibleName(long row) const;

    // Rebuilds the chooser and the rows; -1 keeps the current selection.
    void RefreshList(int listIndex, int activityIndex);
    int GetSelectedListIndex() const;
    int GetSelectedActivityIndex() const;
    // The frame's commands open now, by the session and this panel's
    // selection: what the menu bar, the tool bar, the keys and the rows'
    // context menu offer.
    FrameCommandStates GetCommandStates() const;

    void AddTimerActivity();
    void AddReminderActivity();
    void EditSelectedActivity();
    void DuplicateSelectedActivity();
    // Does not ask: its callers ask first.
    void RemoveSelectedActivity();
    void MoveSelectedActivityUp();
    void MoveSelectedActivityDown();
    void ConvertSelectedActivity();
    // Adds the ready routine `index` (ReadyRoutines) as a new list, chosen.
    void AddReadyRoutine(int index);
    // Gives the rows the keyboard focus, unless they are disabled.
    void FocusActivityList();
    // Stops the running session, or opens the launcher for the chosen list.
    void LaunchOrStop();

    void SetPopupFunction(PopupFunction popup) { rowMenu_->SetPopupFunction(std::move(popup)); }

private:
    std::shared_ptr<class TaskList> SelectedList() const;
    bool IsRunning() const;
    void FillListChoice(int index);
    void FillActivityList(int index);
    // Fills the chooser and the rows; stores nothing.
    void ShowList(int listIndex, int activityIndex);
    // Stores the chosen list in the settings when it changed. Called once the
    // panel (and the frame's tools) show that list: a box telling that the
    // settings cannot be written then comes over the rows of that list.
    void StoreLastSelectedList();
    void UpdateColumnWidth();
    void WrapNextLine(int panelWidth);
    // Shows the line under the chooser while it has the next reminder or
    // the list's total, with the total (when shown) at its right.
    void UpdateInfoRow();
    // The index of the glance picture of an activity of kind `timer` in
    // these colours, made at its first use.
    int GlanceImage(bool timer, const ActivityColour& foreground,
                    const ActivityColour& background);
    // Shows the ready routines under the hint when a panel of that height
    // has room for them.
    void FitReadyRoutines(int panelHeight);
    void SaveAndUpdateTools();
    void AddActivity(bool timer);

    void OnSize(wxSizeEvent& event);
    void OnListChosen(wxCommandEvent& event);
    void OnRowSelection(wxListEvent& event);
    void OnRowActivated(wxListEvent& event);
    void OnLaunch(wxCommandEvent& event);

    EditorContext context_;
    FrameTools& frame_;
    std::unique_ptr<wxImageList> imageList_;
    // The kind icon with a swatch of the activity's colours beside it, one
    // per kind and colours met, kept from fill to fill.
    std::unique_ptr<wxImageList> glanceImages_;
    std::map<std::tuple<bool, std::string, std::string>, int> glanceIndex_;
    bool showDurations_ = true;
    std::vector<std::string> rowNames_;  // read by a screen reader
    int durationWidth_ = 0;              // of the lengths' column
    wxChoice* listChoice_ = nullptr;
    wxListCtrl* activityList_ = nullptr;
    wxButton* launchButton_ = nullptr;
    wxStaticText* nextLine_ = nullptr;
    wxString nextLineLabel_;  // unwrapped
    wxStaticText* totalLine_ = nullptr;
    wxSizer* infoRow_ = nullptr;           // the next line, then the total
    wxSizerItem* infoGap_ = nullptr;       // keeps the total at the right without a next line
    wxSizer* noListHint_ = nullptr;           // shown instead of the rows while there is no list
    wxStaticText* noListHintText_ = nullptr;  // wrapped to the panel's width
    wxString noListHintLabel_;
    wxSizer* routines_ = nullptr;  // under the hint: the ready routines
    std::vector<wxButton*> routineButtons_;
    int routinesHeight_ = 0;  // what they take, shown
    bool routinesShown_ = true;
    bool launcherOpen_ = false;
    std::unique_ptr<ListAccessible> accessible_;
    std::unique_ptr<ActivityRowMenu> rowMenu_;  // its menu and keys

    wxDECLARE_EVENT_TABLE();
};

}  // namespace quillmark
