#pragma once

#include <functional>
#include <map>
#include <vector>

#include "toolkit/FocusReturn.h"

class wxDialog;
class wxWindow;

namespace quillmark {

// The modal dialogs and message boxes shown right now, innermost last; message
// boxes are entries without a window. The tray's menu offers nothing while one
// is open, and at exit every dialog still open is ended as its Cancel ends it.
// Entries are not owned.
class ModalDialogRegistry {
public:
    // Registers a dialog (or, with null, a message box) for its lifetime:
    // pushed on construction, popped on destruction, whichever way the scope
    // is left. The control focused before it opened has the focus again
    // after it (unless the program is closing).
    class Scope {
    public:
        Scope(ModalDialogRegistry& registry, wxWindow* dialog) : registry_(registry) {
            focus_.Remember(dialog);
            registry_.PushModalDialog(dialog);
        }
        ~Scope() {
            registry_.PopModalDialog();
            if (!registry_.IsClosing()) {
                focus_.Restore();
            }
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ModalDialogRegistry& registry_;
        FocusReturn focus_;
    };

    void PushModalDialog(wxWindow* dialog);
    // Removes the last entry, if any.
    void PopModalDialog();
    bool HasModalDialog() const { return !dialogs_.empty(); }
    int GetCount() const { return static_cast<int>(dialogs_.size()); }

    // Shows `dialog` modally, registered while its loop runs. Once the
    // registry is closing, shows nothing and returns wxID_CANCEL.
    int ShowModal(wxDialog& dialog);

    // At exit: dismisses every menu shown, answers every message box and
    // native chooser open with Cancel,
    // and ends every registered dialog as its Cancel button does (or, without
    // one, with wxID_CANCEL): the innermost at once, each outer one as soon as
    // the dialog inside it has popped (the toolkit ends only the modal loop
    // that runs). Each entry goes when its scope ends, so the registry is
    // empty again exactly when every nested loop has returned. From then on
    // no new dialog or box is shown. A dialog shown without the registry
    // holds back the ones outside it; calling again once it has returned
    // ends them, so the caller calls again until the registry is empty.
    void CloseAll();
    bool IsClosing() const { return closing_; }
    // True while the caller runs inside a loop nested in the main loop (a
    // dialog's, a context menu's): what it destroys may still be on the
    // stack below it.
    static bool InNestedLoop();

    // Called after every push and pop (the tray's menu follows, and windows
    // held back while a dialog is open are shown). Returns a key for
    // RemoveChangeHandler.
    int AddChangeHandler(std::function<void()> handler);
    void RemoveChangeHandler(int key);

private:
    static void CancelOpenMenus();
    static void AnswerToolkitDialogs();
    void CancelInnermost();
    void Changed() const;

    struct Entry {
        wxWindow* window;
        int level;  // the toolkit's loop depth where the dialog was shown
    };
    std::vector<Entry> dialogs_;
    std::map<int, std::function<void()>> handlers_;
    int nextHandlerKey_ = 1;
    bool closing_ = false;
};

}  // namespace quillmark
