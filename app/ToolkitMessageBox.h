#pragma once

#include "app/MessageBox.h"

namespace quillmark {

// The toolkit's own message box (wxMessageBox) at its default position.
class ToolkitMessageBox : public MessageBox {
public:
    int Show(const wxString& message, const wxString& caption, long style,
             wxWindow* parent) override;
};

}  // namespace quillmark
