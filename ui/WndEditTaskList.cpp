/*
 * Asks for the name of an activity list, new or existing. The constructors store a starting name,
 * Build shows it in the field, and OnOK replaces it with the typed one if that is long enough. The
 * list itself is left alone, so the caller applies GetListName after wxID_OK.
 */
#include "ui/WndEditTaskList.h"

#include <wx/statbox.h>

#include "ui/AcceptDialog.h"
#include "ui/EditorParts.h"
#include "util/Translation.h"

namespace quillmark {

// clang-format off
wxBEGIN_EVENT_TABLE(WndEditTaskList, wxDialog)
    EVT_BUTTON(WndEditTaskList::ID_LIST_OK, WndEditTaskList::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

WndEditTaskList::WndEditTaskList(wxWindow* parent, Messages& messages)
    : wxDialog(parent, wxID_ANY, _("Add Activity List...")),
      messages_(messages),
      name_(Tr("Untitled List")) {
    Build();
}

// list must not be null, as its name is read at once. The pointer is not kept.
WndEditTaskList::WndEditTaskList(wxWindow* parent, Messages& messages,
                                 std::shared_ptr<const TaskList> list)
    : wxDialog(parent, wxID_ANY, _("Edit Activity List...")),
      messages_(messages),
      name_(list->GetName()) {
    Build();
}

void WndEditTaskList::Build() {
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
    editor_parts::FinishLayout(this, body, ID_LIST_OK, nameCtrl_);
}

void WndEditTaskList::OnOK(wxCommandEvent&) {
    // Uses the general reader instead of the one for activities, so the caption and message speak
    // of a list.
    const auto name = editor_parts::ReadTypedName(
        nameCtrl_, messages_, TrLater("List Error"),
        TrLater("The name provided is too short.  Please set a valid name for this list."), this);
    // Without a usable name the dialog stays open and name_ keeps its earlier value.
    if (!name) {
        return;
    }
    name_ = *name;
    AcceptDialog(this);
}

}  // namespace quillmark
