/*
 * Shows error, warning and yes/no boxes. Every helper goes through Show, which refuses while the
 * registry is closing, registers the box for as long as it is up and converts the UTF-8 texts for
 * the toolkit.
 */
#include "app/Messages.h"

#include <wx/defs.h>

namespace quillmark {

void Messages::ShowError(const std::string& caption, const std::string& message, wxWindow* parent) {
    Show(caption, message, wxOK | wxICON_ERROR, parent);
}

void Messages::ShowWarning(const std::string& caption, const std::string& message,
                           wxWindow* parent) {
    Show(caption, message, wxOK | wxICON_WARNING, parent);
}

bool Messages::AskYesNo(const std::string& caption, const std::string& message, wxWindow* parent) {
    // Only wxYES counts: the wxCANCEL that Show returns while the program ends reads as no.
    return Show(caption, message, wxYES_NO | wxICON_WARNING, parent) == wxYES;
}

bool Messages::AskYesNoDefaultNo(const std::string& caption, const std::string& message,
                                 wxWindow* parent) {
    return Show(caption, message, wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, parent) == wxYES;
}

int Messages::Show(const std::string& caption, const std::string& message, long style,
                   wxWindow* parent) {
    if (registry_.IsClosing()) {
        return wxCANCEL;  // the program is ending: nobody is left to answer
    }
    // Popped whether the box returns or throws; the null window marks the entry as a message box.
    ModalDialogRegistry::Scope scope(registry_, nullptr);
    return box_.Show(wxString::FromUTF8(message), wxString::FromUTF8(caption), style,
                     parent != nullptr ? parent : defaultParent_);
}

}  // namespace quillmark
