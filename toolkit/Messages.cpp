/*
 * Turns each kind of notice or question into a style mask and passes it to one private function,
 * which alone decides whether a box appears. Held errors are looked at first, so an error raised
 * while the registry is closing is still collected. The closing check comes next, and only then is
 * an entry registered and the text converted from UTF-8.
 */
#include "toolkit/Messages.h"

#include <wx/defs.h>

#include <algorithm>
#include <utility>

namespace quillmark {

void Messages::ShowError(const std::string& caption, const std::string& message, wxWindow* parent) {
    Show(caption, message, wxOK | wxICON_ERROR, parent);
}

void Messages::ShowError(const std::string& caption, const std::string& message,
                         const std::string& detail, wxWindow* parent) {
    Show(caption, message, wxOK | wxICON_ERROR, parent, detail);
}

void Messages::ShowInformation(const std::string& caption, const std::string& message,
                               wxWindow* parent) {
    Show(caption, message, wxOK | wxICON_INFORMATION, parent);
}

void Messages::ShowWarning(const std::string& caption, const std::string& message,
                           wxWindow* parent) {
    Show(caption, message, wxOK | wxICON_WARNING, parent);
}

bool Messages::AskYesNo(const std::string& caption, const std::string& message, wxWindow* parent) {
    // A suppressed box answers wxCANCEL, which this comparison turns into false.
    return Show(caption, message, wxYES_NO | wxICON_WARNING, parent) == wxYES;
}

bool Messages::AskYesNoDefaultNo(const std::string& caption, const std::string& message,
                                 wxWindow* parent) {
    return Show(caption, message, wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, parent) == wxYES;
}

void Messages::HoldErrors() { holding_ = true; }

std::vector<ErrorReport> Messages::TakeHeldErrors() {
    holding_ = false;
    // Leaves the list empty, so the next hold starts afresh.
    return std::exchange(held_, {});
}

int Messages::Show(const std::string& caption, const std::string& message, long style,
                   wxWindow* parent, const std::string& detail) {
    if (holding_) {
        // Before any toolkit call: this runs also once the display is gone.
        const ErrorReport error{message, detail};
        // The caption is not part of the report: errors differing only in caption are kept once.
        if ((style & wxICON_ERROR) != 0 &&
            std::find(held_.begin(), held_.end(), error) == held_.end()) {
            held_.push_back(error);
        }
        return wxCANCEL;
    }
    if (registry_.IsClosing()) {
        return wxCANCEL;  // the program is ending: nobody is left to answer
    }
    // Must live until the box has returned; its destructor pops the entry even when the box
    // throws.
    ModalDialogRegistry::Scope scope(registry_, nullptr);
    wxWindow* owner = parent != nullptr ? parent : defaultParent_;
    if (detail.empty()) {
        return box_.Show(wxString::FromUTF8(message), wxString::FromUTF8(caption), style, owner);
    }
    return box_.ShowDetailed(wxString::FromUTF8(message), wxString::FromUTF8(detail),
                             wxString::FromUTF8(caption), style, owner);
}

}  // namespace quillmark
