#pragma once

#include <wx/window.h>
// (after the window: the weak reference needs the standard type traits)
#include <type_traits>
#include <wx/weakref.h>

namespace quillmark {

// Remembers the control that holds the keyboard focus and gives the focus
// back to it later: a control that opens a dialog or another window has the
// focus again once that closes. The control is held weakly; one destroyed
// meanwhile is skipped.
class FocusReturn {
public:
    // Remembers the control focused now outside `opened` (the window about
    // to open, which may have asked for the focus already): the focused
    // control of the active window.
    void Remember(const wxWindow* opened = nullptr);

    // Gives the focus back to the remembered control when it still exists,
    // is shown and enabled, bringing its window to the front when another
    // one is active. Otherwise, and when nothing was remembered, brings
    // `fallback`'s window forward (when given and shown), whose own focused
    // control then has the focus again. Forgets the control either way; true
    // when it had the focus back.
    bool Restore(wxWindow* fallback = nullptr);

private:
    wxWeakRef<wxWindow> target_;
};

}  // namespace quillmark
