#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/event.h>
#include <wx/stattext.h>
#include <wx/window.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/GuiTesting.h"
#include "tests/RecordingMessageBox.h"
#include "toolkit/Messages.h"
#include "toolkit/ModalDialogRegistry.h"

namespace quillmark::testing {

// What a dialog is handed: the message helpers over a registry, with a box
// that records and answers instead of showing.
struct DialogRig {
    ModalDialogRegistry registry;
    RecordingMessageBox box{registry};
    Messages messages{box, registry};
};

// Clicks the button `id` of `window` as the toolkit would, through the
// button's own handler chain up to the dialog.
inline void PressButton(wxWindow* window, int id) {
    wxWindow* button = window->FindWindow(id);
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    (button != nullptr ? button : window)->GetEventHandler()->ProcessEvent(event);
}

// The first static text under `window` whose label, read without its
// mnemonic, is `label`, or null.
inline wxStaticText* FindStaticText(wxWindow* window, const wxString& label) {
    for (wxWindow* child : window->GetChildren()) {
        if (auto* text = dynamic_cast<wxStaticText*>(child);
            text != nullptr && text->GetLabelText() == label) {
            return text;
        }
        if (wxStaticText* found = FindStaticText(child, label)) {
            return found;
        }
    }
    return nullptr;
}

// Every control of type `Control` under `window`, in creation order.
template <typename Control>
std::vector<Control*> FindChildren(wxWindow* window) {
    std::vector<Control*> found;
    for (wxWindow* child : window->GetChildren()) {
        if (auto* control = dynamic_cast<Control*>(child)) {
            found.push_back(control);
        }
        for (Control* inner : FindChildren<Control>(child)) {
            found.push_back(inner);
        }
    }
    return found;
}

// Shows `window` and lets it map and lay out.
inline void ShowAndSettle(wxWindow* window) {
    window->Show();
    RunEventsUntil([window] { return window->IsShownOnScreen(); });
    RunEventsFor(100);
}

// Destroys a top-level window at once (the toolkit would wait for an idle
// time that a test never gives it), so the next test starts on a clear screen.
inline void DestroyNow(wxWindow* window) {
    window->Destroy();
    wxTheApp->ProcessIdle();
}

// With QUILLMARK_SCREENSHOT_DIR set, saves the screen as <dir>/<name>.png to
// look at (ImageMagick's import); otherwise nothing.
inline void SaveScreenshot(const std::string& name) {
    const char* dir = std::getenv("QUILLMARK_SCREENSHOT_DIR");
    if (dir == nullptr) {
        return;
    }
    RunEventsFor(300);
    const std::string command = "import -window root '" + std::string(dir) + "/" + name + ".png'";
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << command;
    }
}

}  // namespace quillmark::testing
