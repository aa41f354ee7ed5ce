#pragma once

#include <functional>
#include <vector>

class wxDialog;
class wxWindow;

namespace quillmark {

// The modal dialogs and message boxes shown right now, innermost last; message
// boxes are entries without a window. The tray shows no menu while one is
// open, and at exit every dialog still open is closed. Entries are not owned.
class ModalDialogRegistry {
public:
    // Registers a dialog (or, with null, a message box) for its lifetime:
    // pushed on construction, popped on destruction, whichever way the scope
    // is left.
    class Scope {
    public:
        Scope(ModalDialogRegistry& registry, wxWindow* dialog) : registry_(registry) {
            registry_.PushModalDialog(dialog);
        }
        ~Scope() { registry_.PopModalDialog(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ModalDialogRegistry& registry_;
    };

    void PushModalDialog(wxWindow* dialog);
    // Removes the last entry, if any.
    void PopModalDialog();
    bool HasModalDialog() const { return !dialogs_.empty(); }
    int GetCount() const { return static_cast<int>(dialogs_.size()); }

    // Shows `dialog` modally, registered while its loop runs.
    int ShowModal(wxDialog& dialog);

    // At exit: closes every registered dialog with force, answers every
    // message box open, and forgets them all.
    void CloseAll();

    // Called after every push and pop (the tray's menu follows); null for none.
    void SetChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }

private:
    static void AnswerMessageBoxes();
    void Changed() const {
        if (onChange_) {
            onChange_();
        }
    }

    std::vector<wxWindow*> dialogs_;
    std::function<void()> onChange_;
};

}  // namespace quillmark
