#include "ui/WndEditTaskList.h"

#include <wx/sizer.h>
#include <wx/statbox.h>

#include "ui/AcceptDialog.h"
#include "toolkit/Messages.h"
#include "ui/EditorParts.h"
#include "ui/ScheduleEditor.h"
#include "util/Translation.h"

namespace quillmark {

// clang-format off
wxBEGIN_EVENT_TABLE(WndEditTaskList, wxDialog)
    EVT_BUTTON(WndEditTaskList::ID_LIST_OK, WndEditTaskList::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

WndEditTaskList::WndEditTaskList(wxWindow* parent, Messages& messages, ClockForm form)
    : wxDialog(parent, wxID_ANY, _("Add Activity List...")),
      messages_(messages),
      name_(Tr("Untitled List")) {
    Build(form, Focus::Name);
}

WndEditTaskList::WndEditTaskList(wxWindow* parent, Messages& messages,
                                 std::shared_ptr<const TaskList> list, ClockForm form, Focus focus)
    : wxDialog(parent, wxID_ANY, _("Edit Activity List...")),
      messages_(messages),
      name_(list->GetName()),
      schedule_(list->GetSchedule()),
      startsByItself_(list->StartsByItself()) {
    Build(form, focus);
}

void WndEditTaskList::Build(ClockForm form, Focus focus) {
    wxStaticBoxSizer* body = editor_parts::CreateBody(this);
    nameCtrl_ = editor_parts::AddNameField(
        body,
        Tr("An activity list offers an easy way to collect tasks that you'd like to perform "
           "regularly.\n\n"
           "For example, you might want to create a list entitled 'Morning Routine' to organize "
           "the things\n"
           "you'd like to remember to do every morning.\n\n"
           "Please enter a &name for the new activity list (you can always change this later):"),
        ID_LIST_NAME, name_);
    wxWindow* box = body->GetStaticBox();
    auto* group = new wxStaticBoxSizer(wxVERTICAL, box, _("Schedule"));
    scheduleEditor_ = new ScheduleEditor(group->GetStaticBox(), schedule_, form, startsByItself_);
    group->Add(scheduleEditor_, wxSizerFlags().Expand().Border(wxALL, box->FromDIP(8)));
    body->Add(group, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, box->FromDIP(16)));
    editor_parts::FinishLayout(this, body, ID_LIST_OK, nameCtrl_);
    if (focus == Focus::Schedule) {
        scheduleEditor_->FocusFirst();
    }
}

void WndEditTaskList::OnOK(wxCommandEvent&) {
    const auto name = editor_parts::ReadTypedName(
        nameCtrl_, messages_, TrLater("List Error"),
        TrLater("The name provided is too short.  Please set a valid name for this list."), this);
    if (!name) {
        return;
    }
    if (!scheduleEditor_->EveryRuleHasADay()) {
        messages_.ShowError(Tr("List Error"),
                            Tr("Each rule of the schedule needs at least one day. Choose its "
                               "days, or remove the rule."),
                            this);
        return;
    }
    name_ = *name;
    schedule_ = scheduleEditor_->GetSchedule();
    startsByItself_ = scheduleEditor_->GetStartsByItself();
    AcceptDialog(this);
}

}  // namespace quillmark
