#pragma once

#include <wx/dialog.h>

#include <functional>
#include <memory>
#include <string>

#include "model/TaskList.h"
#include "ui/ReminderTexts.h"

class wxButton;
class wxPanel;
class wxStaticText;
class wxTextCtrl;

namespace quillmark {

class Messages;
class ScheduleEditor;

// Names an activity list, new or existing, and sets its schedule. The dialog
// never changes a list: after wxID_OK the caller reads the accepted name,
// schedule and whether the list starts by itself.
class WndEditTaskList : public wxDialog {
public:
    enum Id {
        ID_LIST_NAME = 9099,
        ID_LIST_OK = 9100,
    };
    // Which field has the focus first.
    enum class Focus { Name, Schedule };

    // A new list: "Untitled List", without a schedule.
    WndEditTaskList(wxWindow* parent, Messages& messages,
                    ClockForm form = ClockForm::TwentyFourHour);
    WndEditTaskList(wxWindow* parent, Messages& messages, std::shared_ptr<const TaskList> list,
                    ClockForm form = ClockForm::TwentyFourHour, Focus focus = Focus::Name);

    // Named apart from wxWindow's own GetName.
    const std::string& GetListName() const { return name_; }
    const Schedule& GetSchedule() const { return schedule_; }
    bool GetStartsByItself() const { return startsByItself_; }
    ScheduleEditor* GetScheduleEditor() const { return scheduleEditor_; }

    // A note under the schedule, for a program that does not start at
    // login: reminders come only while it runs, with a button that makes it
    // start at login. Shown while the schedule is on; `shown` is called the
    // first time it shows, `startAtLogin` by its button.
    struct LoginNote {
        std::function<void()> shown;
        std::function<void()> startAtLogin;
    };
    void OfferLoginNote(LoginNote note);
    // The note, shown or hidden, and its button, for tests.
    wxPanel* GetLoginNote() const { return note_; }
    wxButton* GetLoginNoteButton() const { return noteButton_; }

    void OnOK(wxCommandEvent& event);

private:
    void Build(ClockForm form, Focus focus);
    void UpdateLoginNote();

    Messages& messages_;
    wxTextCtrl* nameCtrl_ = nullptr;
    ScheduleEditor* scheduleEditor_ = nullptr;
    std::string name_;
    Schedule schedule_;
    LoginNote login_;
    bool noteOffered_ = false;
    bool noteShown_ = false;
    wxPanel* note_ = nullptr;
    wxStaticText* noteText_ = nullptr;
    wxButton* noteButton_ = nullptr;
    bool startsByItself_ = false;

    wxDECLARE_EVENT_TABLE();
};

}  // namespace quillmark
