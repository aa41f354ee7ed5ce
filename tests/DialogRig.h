#pragma once

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/event.h>
#include <wx/stattext.h>
#include <wx/window.h>

#include <cstdlib>
#include <string>

#include "app/Messages.h"
#include "app/ModalDialogRegistry.h"
#include "tests/GuiTesting.h"
#include "tests/RecordingMessageBox.h"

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

// The first static text under `window` whose label is `label`, or null.
inline wxStaticText* FindStaticText(wxWindow* window, const wxString& label) {
    for (wxWindow* child : window->GetChildren()) {
        if (auto* text = dynamic_cast<wxStaticText*>(child);
            text != nullptr && text->GetLabel() == label) {
            return text;
        }
        if (wxStaticText* found = FindStaticText(child, label)) {
            return found;
        }
    }
    return nullptr;
}

// Shows `window` and lets it map and lay out.
inline void ShowAndSettle(wxWindow* window) {
    window->Show();
    RunEventsUntil([window] { return window->IsShownOnScreen(); });
    RunEventsFor(100);
}

// With QUILLMARK_SCREENSHOT_DIR set, saves the screen as <dir>/<name>.png to
// look at; otherwise nothing.
inline void SaveScreenshot(const std::string& name) {
    const char* dir = std::getenv("QUILLMARK_SCREENSHOT_DIR");
    if (dir == nullptr) {
        return;
    }
    RunEventsFor(200);
    wxScreenDC screen;
    const wxSize size = screen.GetSize();
    wxBitmap shot(size);
    wxMemoryDC memory(shot);
    memory.Blit(0, 0, size.x, size.y, &screen, 0, 0);
    memory.SelectObject(wxNullBitmap);
    shot.SaveFile(wxString::FromUTF8(std::string(dir) + "/" + name + ".png"), wxBITMAP_TYPE_PNG);
}

}  // namespace quillmark::testing
