/*
 * Passes a message to wxMessageBox, waits for the user's answer and returns that choice.
 */
#include "app/ToolkitMessageBox.h"

#include <wx/msgdlg.h>

namespace quillmark {

int ToolkitMessageBox::Show(const wxString& message, const wxString& caption, long style,
                            wxWindow* parent) {
    return wxMessageBox(message, caption, style, parent);
}

}  // namespace quillmark
