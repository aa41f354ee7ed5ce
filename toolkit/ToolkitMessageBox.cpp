/*
 * Shows a modal wxMessageDialog and turns the button pressed into the flag wxMessageBox would
 * return; Show is the same path with an empty detail.
 */
#include "toolkit/ToolkitMessageBox.h"

#include <wx/msgdlg.h>

namespace quillmark {

int ToolkitMessageBox::Show(const wxString& message, const wxString& caption, long style,
                            wxWindow* parent) {
    return ShowDetailed(message, wxString(), caption, style, parent);
}

int ToolkitMessageBox::ShowDetailed(const wxString& message, const wxString& detail,
                                    const wxString& caption, long style, wxWindow* parent) {
    // What wxMessageBox does, with room for the detail.
    if ((style & wxICON_NONE) == 0 && (style & wxICON_MASK) == 0) {
        // With no icon asked for, the buttons decide: wxYES_NO contains wxYES and gets the
        // question icon, wxOK alone the information icon.
        style |= (style & wxYES) != 0 ? wxICON_QUESTION : wxICON_INFORMATION;
    }
    wxMessageDialog dialog(parent, message, caption, style);
    if (!detail.empty()) {
        dialog.SetExtendedMessage(detail);
    }
    // ShowModal returns window ids, not style flags, so they are mapped one by one; wxID_CANCEL
    // falls under the default.
    switch (dialog.ShowModal()) {
        case wxID_OK:
            return wxOK;
        case wxID_YES:
            return wxYES;
        case wxID_NO:
            return wxNO;
        case wxID_HELP:
            return wxHELP;
        default:
            return wxCANCEL;
    }
}

}  // namespace quillmark
