#pragma once

#include <wx/panel.h>

#include <functional>
#include <vector>

#include "model/ScheduleRule.h"
#include "ui/ReminderTexts.h"

class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxSpinCtrl;
class wxToggleButton;

namespace quillmark {

// The list editor's schedule: a check box that turns it on, and below it one
// row per rule (what the time means, the time on the user's clock, a quick
// choice of days and a toggle per day, and its own Remove button), with Add
// Rule after the last. It edits a copy: GetSchedule reads what it shows.
class ScheduleEditor : public wxPanel {
public:
    enum Id {
        ID_SCHEDULE_ON = 9110,
        ID_SCHEDULE_ADD = 9111,
    };

    ScheduleEditor(wxWindow* parent, const Schedule& schedule, ClockForm form,
                   bool startsByItself = false);

    // The rules shown; empty while the schedule is off.
    Schedule GetSchedule() const;
    // Whether the list starts by itself at its reminder (after a notice
    // that can be cancelled) instead of asking; kept while the schedule is
    // off, for when it is on again.
    bool GetStartsByItself() const;
    // Whether each rule shown has at least one day.
    bool EveryRuleHasADay() const;
    // Gives the keyboard focus to the check box.
    void FocusFirst();
    // Called after the schedule is turned on or off, or loses its last rule.
    void SetOnOffHandler(std::function<void()> handler) { onOff_ = std::move(handler); }

    // The controls of the row of rule `index`, for tests.
    struct Row {
        wxChoice* kind = nullptr;
        wxSpinCtrl* hour = nullptr;
        wxSpinCtrl* minute = nullptr;
        wxChoice* halfDay = nullptr;  // AM/PM on the 12-hour clock, else null
        wxChoice* quickDays = nullptr;
        wxToggleButton* days[7] = {};
        wxButton* remove = nullptr;
    };
    const std::vector<Row>& GetRows() const { return rows_; }
    wxCheckBox* GetOnBox() const { return on_; }
    wxCheckBox* GetStartsByItselfBox() const { return startsByItself_; }
    wxButton* GetAddButton() const { return add_; }

private:
    void Rebuild();
    Row MakeRow(wxWindow* parent, wxSizer* sizer, std::size_t index);
    void ShowRule(std::size_t index);
    void ReadTime(std::size_t index);
    void Relayout();
    void EnableRows();

    void OnToggleOn(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void Remove(std::size_t index);

    ClockForm form_;
    Schedule rules_;
    wxCheckBox* on_ = nullptr;
    wxBoxSizer* rowsSizer_ = nullptr;
    wxButton* add_ = nullptr;
    wxCheckBox* startsByItself_ = nullptr;
    std::vector<Row> rows_;
    std::vector<wxWindow*> rowPanels_;
    bool showing_ = false;
    std::function<void()> onOff_;
};

}  // namespace quillmark
