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
};

}  // namespace quillmark
