#pragma once

#include <wx/dialog.h>

namespace quillmark {

// A read-only table of every key of the main window, the session launcher
// and the display (KeyboardShortcuts), one column of windows beside the
// other. "&Close", Enter and Escape end it.
class WndKeyboardShortcuts : public wxDialog {
public:
    explicit WndKeyboardShortcuts(wxWindow* parent);
};

}  // namespace quillmark
