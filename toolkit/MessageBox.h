#pragma once

#include <wx/string.h>

class wxWindow;

namespace quillmark {

// Shows one message box and waits for the answer. Abstract so tests answer
// boxes and read what they said without a nested modal loop; the real
// implementation is ToolkitMessageBox.
class MessageBox {
public:
    virtual ~MessageBox() = default;

    // `style` and the result as for wxMessageBox (wxOK, wxYES_NO, icons; the
    // answer wxOK, wxYES, wxNO or wxCANCEL).
    virtual int Show(const wxString& message, const wxString& caption, long style,
                     wxWindow* parent) = 0;

    // The same with a secondary text under the message (which file, and the
    // system's reason). This default puts it below the message, after an
    // empty line, for boxes that have no place of their own for it.
    virtual int ShowDetailed(const wxString& message, const wxString& detail,
                             const wxString& caption, long style, wxWindow* parent) {
        return Show(detail.empty() ? message : message + "\n\n" + detail, caption, style, parent);
    }
};

}  // namespace quillmark
