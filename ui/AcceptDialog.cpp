/*
 * Closes a dialog as accepted; EndModal is valid only while ShowModal is running.
 */
#include "ui/AcceptDialog.h"

#include <wx/dialog.h>

namespace quillmark {

void AcceptDialog(wxDialog* dialog) {
    if (dialog->IsModal()) {
        dialog->EndModal(wxID_OK);
    } else {
        dialog->SetReturnCode(wxID_OK);
        dialog->Hide();
    }
}

}  // namespace quillmark
