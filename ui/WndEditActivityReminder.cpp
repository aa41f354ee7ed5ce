/*
 * Lets the user set the name and the two colours of a reminder. The constructors fill name_,
 * foreground_ and background_ first and then call Build, which presets the controls from those
 * fields. OnOK copies the controls back into the same fields once the name has been accepted.
 * Until then the getters return the presets, so a caller has to check for wxID_OK before using
 * them.
 */
#include "ui/WndEditActivityReminder.h"

#include <wx/statbox.h>

#include "ui/AcceptDialog.h"
#include "ui/EditorParts.h"
#include "util/Translation.h"

namespace quillmark {

// clang-format off
wxBEGIN_EVENT_TABLE(WndEditActivityReminder, wxDialog)
    EVT_BUTTON(WndEditActivityReminder::ID_REMINDER_OK, WndEditActivityReminder::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

WndEditActivityReminder::WndEditActivityReminder(wxWindow* parent, Messages& messages)
    : wxDialog(parent, wxID_ANY, _("Add Reminder Activity...")),
      messages_(messages),
      name_(Tr("Untitled Reminder")),
      foreground_(editor_parts::NewForeground()),
      background_(editor_parts::NewBackground()) {
    Build();
}

// activity must not be null, as the initializer list dereferences it. The dialog keeps copies of
// its values and not the pointer.
WndEditActivityReminder::WndEditActivityReminder(wxWindow* parent, Messages& messages,
                                                 std::shared_ptr<const Activity> activity)
    : wxDialog(parent, wxID_ANY, _("Edit Reminder Activity...")),
      messages_(messages),
      name_(activity->GetName()),
      foreground_(activity->GetForegroundColour()),
      background_(activity->GetBackgroundColour()) {
    Build();
}

void WndEditActivityReminder::Build() {
    wxStaticBoxSizer* body = editor_parts::CreateBody(this);
    nameCtrl_ = editor_parts::AddNameField(
        body,
        Tr("A reminder allows you to specify a task that you'd like to be reminded to perform.\n\n"
           "For example, one might create a reminder to 'Take My Vitamins'\n\n"
           "Please enter a &name for the new activity (you can always change this later):"),
        ID_REMINDER_NAME, name_);
    // Background goes in before foreground. Both have the same type, so swapped arguments would
    // compile and exchange the colours.
    const auto pickers = editor_parts::AddColourGroup(body, background_, foreground_);
    backgroundPicker_ = pickers.background;
    foregroundPicker_ = pickers.foreground;
    editor_parts::FinishLayout(this, body, ID_REMINDER_OK, nameCtrl_);
}

void WndEditActivityReminder::OnOK(wxCommandEvent&) {
    const auto name = editor_parts::ReadActivityName(nameCtrl_, messages_, this);
    // A refused name leaves the dialog open and the three stored values as they were.
    if (!name) {
        return;
    }
    name_ = *name;
    // The pickers give opaque colours: a preset of {10, 20, 30, 0} is read back as {10, 20, 30,
    // 255}.
    foreground_ = editor_parts::ReadColour(foregroundPicker_);
    background_ = editor_parts::ReadColour(backgroundPicker_);
    AcceptDialog(this);
}

}  // namespace quillmark
