#pragma once

#include "toolkit/MessageBox.h"

namespace quillmark {

// The toolkit's own message box (wxMessageDialog, as wxMessageBox shows it)
// at its default position; a detail is its extended message.
class ToolkitMessageBox : public MessageBox {
public:
    int Show(const wxString& message, const wxString& caption, long style,
             wxWindow* parent) override;
    int ShowDetailed(const wxString& message, const wxString& detail, const wxString& caption,
                     long style, wxWindow* parent) override;
};

}  // namespace quillmark
