/*
 * Notes which window has the keyboard focus and later gives the focus back to it once, or only
 * brings a fallback window forward when that window can no longer take it.
 */
#include "app/FocusReturn.h"

#include <wx/toplevel.h>

namespace quillmark {

namespace {

// Brings `window`'s top-level window forward unless it is the active one.
void Activate(wxWindow& window) {
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(&window));
    if (top != nullptr && top->IsShown() && !top->IsActive()) {
        top->Raise();
    }
}

}  // namespace

void FocusReturn::Remember(const wxWindow* opened) {
    wxWindow* focus = wxWindow::FindFocus();
    // Focus already inside `opened` is no place to return to, so the earlier target stays.
    for (const wxWindow* inside = focus; inside != nullptr && opened != nullptr;
         inside = inside->GetParent()) {
        if (inside == opened) {
            return;
        }
    }
    target_ = focus;
}

bool FocusReturn::Restore(wxWindow* fallback) {
    wxWindow* target = target_;
    // Cleared first, so a second Restore without a new Remember has only the fallback.
    target_ = nullptr;
    if (target != nullptr && target->IsShownOnScreen() && target->IsEnabled() &&
        target->CanAcceptFocus()) {
        Activate(*target);
        target->SetFocus();
        return true;
    }
    if (fallback != nullptr && fallback->IsShownOnScreen()) {
        Activate(*fallback);
    }
    return false;
}

}  // namespace quillmark
