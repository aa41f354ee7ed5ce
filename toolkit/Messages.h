#pragma once

#include <string>
#include <vector>

#include "toolkit/MessageBox.h"
#include "toolkit/ModalDialogRegistry.h"
#include "util/ErrorReport.h"

class wxWindow;

namespace quillmark {

// How every part of the program tells the user something went wrong or asks
// before doing something: modal boxes, each registered in the modal-dialog
// registry while it is shown. Captions and messages are UTF-8 model text.
// Without a parent a box belongs to the default parent (the main frame).
// Once the registry is closing (the program ends) no box is shown and each
// helper answers as Cancel would: AskYesNo is false. While errors are held
// (HoldErrors), no box is shown either: each error is kept for the caller to
// tell of its own way.
class Messages {
public:
    Messages(MessageBox& box, ModalDialogRegistry& registry) : box_(box), registry_(registry) {}

    void SetDefaultParent(wxWindow* parent) { defaultParent_ = parent; }

    // OK and the error icon.
    void ShowError(const std::string& caption, const std::string& message,
                   wxWindow* parent = nullptr);
    // The same with a secondary text under the message: which file, and why
    // (FileFailureDetail). An empty detail shows the plain box.
    void ShowError(const std::string& caption, const std::string& message,
                   const std::string& detail, wxWindow* parent = nullptr);
    // OK and the information icon.
    void ShowInformation(const std::string& caption, const std::string& message,
                         wxWindow* parent = nullptr);
    // OK and the warning icon.
    void ShowWarning(const std::string& caption, const std::string& message,
                     wxWindow* parent = nullptr);
    // Yes and No with the warning icon; true when the user chose Yes.
    bool AskYesNo(const std::string& caption, const std::string& message,
                  wxWindow* parent = nullptr);
    // As AskYesNo, with No as the default button: for questions whose Yes
    // destroys something (a deletion), so a stray Enter keeps it.
    bool AskYesNoDefaultNo(const std::string& caption, const std::string& message,
                           wxWindow* parent = nullptr);

    ModalDialogRegistry& GetRegistry() { return registry_; }

    // For what may not wait for an answer (an exit asked for from outside, a
    // remote call, a lost display): from now until TakeHeldErrors every error
    // is kept instead of shown, each once, and every other box is answered as
    // Cancel without being shown. Touches no window. Not nested.
    void HoldErrors();
    // The errors kept since HoldErrors, oldest first; boxes show again.
    std::vector<ErrorReport> TakeHeldErrors();

private:
    int Show(const std::string& caption, const std::string& message, long style, wxWindow* parent,
             const std::string& detail = std::string());

    MessageBox& box_;
    ModalDialogRegistry& registry_;
    wxWindow* defaultParent_ = nullptr;
    bool holding_ = false;
    std::vector<ErrorReport> held_;
};

}  // namespace quillmark
