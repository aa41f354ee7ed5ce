#include "toolkit/ModalDialogRegistry.h"

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/dialog.h>

namespace quillmark {

void ModalDialogRegistry::PushModalDialog(wxWindow* dialog) {
    dialogs_.push_back({dialog, static_cast<int>(gtk_main_level())});
    Changed();
}

void ModalDialogRegistry::PopModalDialog() {
    if (!dialogs_.empty()) {
        dialogs_.pop_back();
        Changed();
        if (closing_) {
            CancelInnermost();  // its loop is the one running now
        }
    }
}

int ModalDialogRegistry::ShowModal(wxDialog& dialog) {
    if (closing_) {
        return wxID_CANCEL;
    }
    Scope scope(*this, &dialog);
    return dialog.ShowModal();
}

void ModalDialogRegistry::CloseAll() {
    closing_ = true;
    // A context menu holds a loop of its own until it is dismissed.
    CancelOpenMenus();
    // Native dialogs first: a file chooser's own answer ends its toolkit
    // dialog too, which then is no longer modal below.
    AnswerToolkitDialogs();
    CancelInnermost();
}

void ModalDialogRegistry::CancelInnermost() {
    // Only the innermost: the toolkit ends a modal loop only while it is the
    // one running. Each outer dialog is ended when the one inside it pops.
    if (dialogs_.empty() || dialogs_.back().window == nullptr) {
        return;  // a message box, answered above
    }
    // Each of the toolkit's modal loops runs one level of gtk_main (GTK's own
    // dialog loop does not): a deeper level is a dialog shown without the
    // registry, whose loop must return first.
    if (static_cast<int>(gtk_main_level()) != dialogs_.back().level + 1) {
        return;
    }
    wxWindow& window = *dialogs_.back().window;
    auto* dialog = dynamic_cast<wxDialog*>(&window);
    if (dialog == nullptr) {
        window.Close(true);
        return;
    }
    if (!dialog->IsModal()) {
        return;  // already ended (a chooser answered above)
    }
    // Through the Cancel button's own handlers, so the dialog ends the way
    // a user's Cancel ends it.
    auto* cancel = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_CANCEL));
    if (cancel != nullptr && cancel->IsEnabled()) {
        wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
        click.SetEventObject(cancel);
        cancel->GetEventHandler()->ProcessEvent(click);
    }
    if (dialog->IsModal()) {
        dialog->EndModal(wxID_CANCEL);
    }
}

void ModalDialogRegistry::AnswerToolkitDialogs() {
    // Message boxes run GTK's own dialog loop, which no toolkit call ends, and
    // file and font choosers are GTK dialogs under the toolkit's: answer each
    // as its Cancel (or, for a box without one, its close button) does. The
    // toolkit's own dialogs are plain GTK windows and are not touched here.
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next) {
        GtkWidget* window = GTK_WIDGET(item->data);
        if (GTK_IS_DIALOG(window) && gtk_widget_get_visible(window)) {
            gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_CANCEL);
        }
    }
    g_list_free(windows);
}

void ModalDialogRegistry::CancelOpenMenus() {
    // Every menu shown is a popup window of its own, a submenu too: each is
    // dismissed as Escape dismisses it, which ends the loop a context menu
    // runs while it is up.
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next) {
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(item->data));
        if (child != nullptr && GTK_IS_MENU(child) && gtk_widget_get_visible(child)) {
            gtk_menu_shell_cancel(GTK_MENU_SHELL(child));
        }
    }
    g_list_free(windows);
}

bool ModalDialogRegistry::InNestedLoop() {
    // The main loop dispatches at depth 1; a dialog's, a context menu's or
    // any other loop run from inside a handler dispatches deeper.
    return g_main_depth() > 1;
}

int ModalDialogRegistry::AddChangeHandler(std::function<void()> handler) {
    const int key = nextHandlerKey_++;
    handlers_.emplace(key, std::move(handler));
    return key;
}

void ModalDialogRegistry::RemoveChangeHandler(int key) { handlers_.erase(key); }

void ModalDialogRegistry::Changed() const {
    // A copy: a handler may add or remove handlers.
    const auto handlers = handlers_;
    for (const auto& [key, handler] : handlers) {
        handler();
    }
}

}  // namespace quillmark
