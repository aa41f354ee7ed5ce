/*
 * Builds the form for an activity list's name, schedule and whether it starts by itself, with an
 * optional note about starting at login. The constructors set the value members and then call
 * Build, which hands them to the controls and the ScheduleEditor. OfferLoginNote and the editor's
 * on/off handler both lead to UpdateLoginNote, which decides whether the note shows. OnOK checks
 * the name and the rules before it copies anything back for the getters.
 */
#include "ui/WndEditTaskList.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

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

// The list must not be null: the initialisers read through it. The focus argument matters after
// the layout is done, at the end of Build.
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
    // Takes its starting state from the members, which is why the constructors set them before
    // Build. Later changes stay in the editor until OnOK reads them.
    scheduleEditor_ = new ScheduleEditor(group->GetStaticBox(), schedule_, form, startsByItself_);
    group->Add(scheduleEditor_, wxSizerFlags().Expand().Border(wxALL, box->FromDIP(8)));
    // Hidden until offered: a program not started at login shows no
    // reminder while it is not running.
    note_ = new wxPanel(group->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL, "loginNote");
    auto* noteSizer = new wxBoxSizer(wxVERTICAL);
    noteText_ = new wxStaticText(
        note_, wxID_ANY,
        _("Reminders come only while Quillmark runs, and it does not start when you log in."));
    noteButton_ = new wxButton(note_, wxID_ANY, _("Start Quillmark When I &Log In"));
    noteButton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // Calling an empty std::function throws, so a caller may leave this callback out.
        if (login_.startAtLogin) {
            login_.startAtLogin();
        }
        noteText_->SetLabel(_("Quillmark now starts when you log in."));
        noteButton_->Hide();
        // The panel is laid out first, then the dialog around it, and Fit then takes up the room
        // the button left.
        note_->Layout();
        Layout();
        Fit();
        // The button just hidden had the focus if it was pressed by key, so a control that remains
        // takes it.
        scheduleEditor_->FocusFirst();
    });
    noteSizer->Add(noteText_, wxSizerFlags().Expand().Border(wxBOTTOM, box->FromDIP(4)));
    noteSizer->Add(noteButton_, wxSizerFlags().Left());
    note_->SetSizer(noteSizer);
    // Sizers give hidden windows no room, so the dialog is first laid out without a gap for the
    // note.
    note_->Hide();
    group->Add(note_, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, box->FromDIP(8)));
    // Set once the note and its text exist, because the handler uses both.
    scheduleEditor_->SetOnOffHandler([this] { UpdateLoginNote(); });
    body->Add(group, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, box->FromDIP(16)));
    editor_parts::FinishLayout(this, body, ID_LIST_OK, nameCtrl_);
    // Comes after FinishLayout, which is given the name field, so that the schedule has the last
    // word on the focus.
    if (focus == Focus::Schedule) {
        scheduleEditor_->FocusFirst();
    }
}

void WndEditTaskList::OfferLoginNote(LoginNote note) {
    login_ = std::move(note);
    noteOffered_ = true;
    UpdateLoginNote();
}

void WndEditTaskList::UpdateLoginNote() {
    // The editor's schedule is empty while it is switched off, even with rules on screen, so the
    // note goes away then too.
    const bool show = noteOffered_ && !scheduleEditor_->GetSchedule().empty();
    // IsShown tells the panel's own state, not whether it is on screen, so this also works before
    // the dialog opens.
    if (show == note_->IsShown()) {
        return;
    }
    note_->Show(show);
    // The flag is set before the callback and never cleared, so switching the schedule off and on
    // does not report the note twice.
    if (show && !noteShown_) {
        noteShown_ = true;
        if (login_.shown) {
            login_.shown();
        }
    }
    // Wrapped to the width the dialog has without it.
    noteText_->Wrap(std::max(scheduleEditor_->GetBestSize().x, FromDIP(300)));
    Layout();
    Fit();
}

void WndEditTaskList::OnOK(wxCommandEvent&) {
    const auto name = editor_parts::ReadTypedName(
        nameCtrl_, messages_, TrLater("List Error"),
        TrLater("The name provided is too short.  Please set a valid name for this list."), this);
    if (!name) {
        return;
    }
    // The name comes first, so with both wrong the user sees the name's message alone.
    if (!scheduleEditor_->EveryRuleHasADay()) {
        messages_.ShowError(Tr("List Error"),
                            Tr("Each rule of the schedule needs at least one day. Choose its "
                               "days, or remove the rule."),
                            this);
        return;
    }
    name_ = *name;
    // Empty if the schedule is off: accepting then drops the rules still shown greyed.
    schedule_ = scheduleEditor_->GetSchedule();
    startsByItself_ = scheduleEditor_->GetStartsByItself();
    AcceptDialog(this);
}

}  // namespace quillmark
