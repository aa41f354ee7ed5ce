#include "toolkit/FocusReturn.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

#include <vector>

namespace quillmark {

namespace {

bool Inside(const wxWindow* window, const wxWindow* top) {
    for (; window != nullptr; window = window->GetParent()) {
        if (window == top) {
            return true;
        }
    }
    return false;
}

// The innermost window under `window` whose widget is or holds `widget`.
wxWindow* Holding(wxWindow* window, GtkWidget* widget) {
    for (wxWindow* child : window->GetChildren()) {
        GtkWidget* own = child->GetHandle();
        if (own != nullptr && (own == widget || gtk_widget_is_ancestor(widget, own))) {
            wxWindow* inner = Holding(child, widget);
            return inner != nullptr ? inner : child;
        }
    }
    return nullptr;
}

// The control focused outside `opened`, as GTK holds it: the toolkit's own
// answer already names a control in `opened` once that asked for the focus
// while it was being built. The active window's, or else (the toolkit does
// not always know which is active) the focused control of the window
// `opened` belongs to.
wxWindow* FocusedOutside(const wxWindow* opened) {
    wxWindow* focus = wxWindow::FindFocus();
    if (!Inside(focus, opened)) {
        return focus;
    }
    std::vector<wxWindow*> candidates;
    for (wxWindow* window : wxTopLevelWindows) {
        auto* top = dynamic_cast<wxTopLevelWindow*>(window);
        if (top != nullptr && top->IsActive()) {
            candidates.push_back(top);
        }
    }
    if (opened->GetParent() != nullptr) {
        candidates.push_back(wxGetTopLevelParent(opened->GetParent()));
    }
    for (wxWindow* top : candidates) {
        if (top == nullptr || top == opened || !top->IsShown() || !GTK_IS_WINDOW(top->GetHandle())) {
            continue;
        }
        GtkWidget* widget = gtk_window_get_focus(GTK_WINDOW(top->GetHandle()));
        if (wxWindow* found = widget != nullptr ? Holding(top, widget) : nullptr) {
            return found;
        }
    }
    return nullptr;
}

// Brings `window`'s top-level window forward unless it is the active one.
void Activate(wxWindow& window) {
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(&window));
    if (top != nullptr && top->IsShown() && !top->IsActive()) {
        top->Raise();
    }
}

}  // namespace

void FocusReturn::Remember(const wxWindow* opened) { target_ = FocusedOutside(opened); }

bool FocusReturn::Restore(wxWindow* fallback) {
    wxWindow* target = target_;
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
