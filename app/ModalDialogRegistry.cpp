#include "app/ModalDialogRegistry.h"

#include <gtk/gtk.h>
#include <wx/dialog.h>

namespace quillmark {

void ModalDialogRegistry::PushModalDialog(wxWindow* dialog) {
    dialogs_.push_back(dialog);
    Changed();
}

void ModalDialogRegistry::PopModalDialog() {
    if (!dialogs_.empty()) {
        dialogs_.pop_back();
        Changed();
    }
}

int ModalDialogRegistry::ShowModal(wxDialog& dialog) {
    Scope scope(*this, &dialog);
    return dialog.ShowModal();
}

void ModalDialogRegistry::CloseAll() {
    const std::vector<wxWindow*> open = std::move(dialogs_);
    dialogs_.clear();
    bool messageBoxOpen = false;
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (*it != nullptr) {
            (*it)->Close(true);
        } else {
            messageBoxOpen = true;
        }
    }
    if (messageBoxOpen) {
        AnswerMessageBoxes();
    }
}

void ModalDialogRegistry::AnswerMessageBoxes() {
    // A message box runs GTK's own dialog loop, which no toolkit call ends
    // and which would hold the program past its exit: answer it as its
    // window's close button does.
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next) {
        GtkWidget* window = GTK_WIDGET(item->data);
        if (GTK_IS_MESSAGE_DIALOG(window) && gtk_widget_get_visible(window)) {
            gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_DELETE_EVENT);
        }
    }
    g_list_free(windows);
}

}  // namespace quillmark
