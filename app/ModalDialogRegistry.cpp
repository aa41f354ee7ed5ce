#include "app/ModalDialogRegistry.h"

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
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (*it != nullptr) {
            (*it)->Close(true);
        }
    }
}

}  // namespace quillmark
