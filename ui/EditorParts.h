#pragma once

#include <optional>
#include <string>

#include "model/ActivityColour.h"
#include "util/Translation.h"

class wxColourPickerCtrl;
class wxDialog;
class wxStaticBoxSizer;
class wxTextCtrl;

namespace quillmark {
class Messages;
}

// The pieces the name-editing dialogs share: a framed body with an
// explanation and a name field, the display colour pickers, the OK and Cancel
// row in the platform's order, and reading what the user typed.
namespace quillmark::editor_parts {

// Gives the dialog the program's icon and makes the frame that holds its
// fields; add their controls to body->GetStaticBox().
wxStaticBoxSizer* CreateBody(wxDialog* dialog);

// The explanation, then the single-line name field (at most kMaxNameLength
// characters) holding `name`; the explanation's mnemonic focuses the field.
wxTextCtrl* AddNameField(wxStaticBoxSizer* body, const std::string& explanation, int id,
                         const std::string& name);

struct ColourPickers {
    wxColourPickerCtrl* background = nullptr;
    wxColourPickerCtrl* foreground = nullptr;
};

// The colours of a new activity: opaque white on a random display colour.
ActivityColour NewForeground();
ActivityColour NewBackground();

// The "Customize Display Colors:" group, showing both colours opaque.
ColourPickers AddColourGroup(wxStaticBoxSizer* body, const ActivityColour& background,
                             const ActivityColour& foreground);

// Lays the dialog out around `body` with OK (id `okId`, the default button)
// and Cancel below it, fits and centres it, and gives `nameCtrl` the focus.
void FinishLayout(wxDialog* dialog, wxStaticBoxSizer* body, int okId, wxTextCtrl* nameCtrl);

// The accepted name (AcceptTypedName) of what the field holds; when it is
// refused, nothing, after an error box (caption, message) over `dialog`. The
// caption and message are the English texts (TrLater): the box shows them in
// the user's language.
std::optional<std::string> ReadTypedName(const wxTextCtrl* nameCtrl, Messages& messages,
                                         const char* caption, const char* message,
                                         wxDialog* dialog);

// ReadTypedName for an activity, refused with its "Activity Error" box.
std::optional<std::string> ReadActivityName(const wxTextCtrl* nameCtrl, Messages& messages,
                                            wxDialog* dialog);

constexpr const char* kActivityError = TrLater("Activity Error");

// The picker's colour, always opaque.
ActivityColour ReadColour(const wxColourPickerCtrl* picker);

}  // namespace quillmark::editor_parts
