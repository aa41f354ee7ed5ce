#pragma once

#include <wx/dialog.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/Activity.h"
#include "ui/ListAccessible.h"
#include "ui/RunList.h"

class wxButton;
class wxListCtrl;
class wxListEvent;
class wxMenu;
class wxStaticText;

namespace quillmark {

// Shows the activities of the list about to run and lets the user duplicate,
// remove and reorder them for this session only. Edits change which activity
// objects the run list holds, never the objects or the stored list. After
// wxID_OK ("&Launch Now") the caller starts the session with GetListName and
// GetActivities.
class WndSessionLauncher : public wxDialog {
public:
    enum Id {
        ID_LAUNCHER_LIST = 15101,
        ID_LAUNCHER_DUPLICATE = 15102,
        ID_LAUNCHER_REMOVE = 15103,
        ID_LAUNCHER_MOVE_UP = 15104,
        ID_LAUNCHER_MOVE_DOWN = 15105,
        ID_LAUNCHER_LAUNCH = 15106,
        ID_LAUNCHER_TOTAL = 15107,
    };

    WndSessionLauncher(wxWindow* parent, const std::string& listName,
                       const std::vector<std::shared_ptr<Activity>>& activities);

    const std::string& GetListName() const { return listName_; }
    std::vector<std::shared_ptr<Activity>> GetActivities() const { return runList_.GetEntries(); }

    // Rebuilds the rows, then selects row `select` (-1: the row selected
    // before; a row past the end selects nothing).
    void FillActivityList(int select);
    // Enables the commands for the selection and shows the total time.
    void UpdateControls();

    // The context menu of the rows: the four editing commands.
    static std::unique_ptr<wxMenu> CreateContextMenu();

    // Pops a menu up at `position` (the dialog's client coordinates) and runs
    // it; replaced in tests.
    using PopupFunction = std::function<void(wxMenu& menu, const wxPoint& position)>;
    void SetPopupFunction(PopupFunction popup) { popup_ = std::move(popup); }

private:
    int GetSelectedRow() const;
    // After an edit: shows the rows with `select` selected, or nothing when
    // the edit did not apply.
    void ShowEdit(std::optional<int> select);

    void OnSize(wxSizeEvent& event);
    void OnSelectionChanged(wxListEvent& event);
    // A right click, the Menu key or Shift+F10 on the rows.
    void OpenContextMenu(const wxPoint& pointer);
    void OnDuplicate(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void OnMoveUp(wxCommandEvent& event);
    void OnMoveDown(wxCommandEvent& event);
    void OnLaunch(wxCommandEvent& event);

    std::string listName_;
    RunList runList_;
    wxString introLabel_;
    wxListCtrl* activityList_ = nullptr;
    wxStaticText* introText_ = nullptr;
    wxStaticText* totalTimeText_ = nullptr;
    wxButton* duplicateButton_ = nullptr;
    wxButton* removeButton_ = nullptr;
    wxButton* moveUpButton_ = nullptr;
    wxButton* moveDownButton_ = nullptr;
    wxButton* launchButton_ = nullptr;
    PopupFunction popup_;
    std::unique_ptr<ListAccessible> accessible_;

    wxDECLARE_EVENT_TABLE();
};

}  // namespace quillmark
