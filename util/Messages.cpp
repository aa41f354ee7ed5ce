/*
 * Each public helper picks a style and goes through the private Show, which asks the registry
 * whether the program is closing, registers the box while it is up, picks its owner and converts
 * the UTF-8 text. The yes/no helpers compare the answer with wxYES, so No, Cancel and the answer
 * given while closing all come out false.
 */
#include "util/Messages.h"

#include <wx/defs.h>

namespace quillmark {

void Messages::ShowError(const std::string& caption, const std::string& message, wxWindow* parent) {
    Show(caption, message, wxOK | wxICON_ERROR, parent);
}

void Messages::ShowError(const std::string& caption, const std::string& message,
                         const std::string& detail, wxWindow* parent) {
    Show(caption, message, wxOK | wxICON_ERROR, parent, detail);
}

void Messages::ShowWarning(const std::string& caption, const std::string& message,
                           wxWindow* parent) {
    Show(caption, message, wxOK | wxICON_WARNING, parent);
}

bool Messages::AskYesNo(const std::string& caption, const std::string& message, wxWindow* parent) {
    return Show(caption, message, wxYES_NO | wxICON_WARNING, parent) == wxYES;
}

bool Messages::AskYesNoDefaultNo(const std::string& caption, const std::string& message,
                                 wxWindow* parent) {
    return Show(caption, message, wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, parent) == wxYES;
}

int Messages::Show(const std::string& caption, const std::string& message, long style,
                   wxWindow* parent, const std::string& detail) {
    if (registry_.IsClosing()) {
        return wxCANCEL;  // the program is ending: nobody is left to answer
    }
    // Registered without a window, which CancelInnermost takes as a message box and leaves to
    // AnswerToolkitDialogs.
    ModalDialogRegistry::Scope scope(registry_, nullptr);
    wxWindow* owner = parent != nullptr ? parent : defaultParent_;
    if (detail.empty()) {
        // The box takes the message before the caption, the reverse of this class's order.
        return box_.Show(wxString::FromUTF8(message), wxString::FromUTF8(caption), style, owner);
    }
    return box_.ShowDetailed(wxString::FromUTF8(message), wxString::FromUTF8(detail),
                             wxString::FromUTF8(caption), style, owner);
}

}  // namespace quillmark
