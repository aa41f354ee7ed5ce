#pragma once

class wxDialog;

namespace quillmark {

// Ends `dialog` with wxID_OK: the modal loop's result, or, for a dialog
// shown without one (as in tests), its return code, and it hides.
void AcceptDialog(wxDialog* dialog);

}  // namespace quillmark
