/*
 * Builds the parts that editor dialogs share and reads the accepted values back. A dialog starts
 * with CreateBody, adds its name field and colour group to the returned sizer, and ends with
 * FinishLayout, which needs the finished body because it fits the window to it. The Read functions
 * then turn the controls' contents into model values.
 */
#include "ui/EditorParts.h"

#include <wx/button.h>
#include <wx/clrpicker.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "display/Artwork.h"
#include "toolkit/Messages.h"
#include "ui/MnemonicTarget.h"
#include "ui/TypedName.h"
#include "util/Translation.h"

namespace quillmark::editor_parts {

namespace {

// Drops the stored alpha, so a translucent colour appears in its picker at full strength.
wxColour Opaque(const ActivityColour& colour) {
    return wxColour(colour.red, colour.green, colour.blue, wxALPHA_OPAQUE);
}

}  // namespace

// The returned sizer belongs to no window yet; FinishLayout hands it over to the dialog.
wxStaticBoxSizer* CreateBody(wxDialog* dialog) {
    dialog->SetIcons(GetAppIcons());
    return new wxStaticBoxSizer(wxVERTICAL, dialog, wxString());
}

wxTextCtrl* AddNameField(wxStaticBoxSizer* body, const std::string& explanation, int id,
                         const std::string& name) {
    // Controls inside a static box sizer are made children of the box itself, not of the dialog.
    wxWindow* box = body->GetStaticBox();
    auto* label = new wxStaticText(box, wxID_ANY, wxString::FromUTF8(explanation));
    body->Add(label, wxSizerFlags().Expand().Border(wxALL, box->FromDIP(16)));
    auto* nameCtrl = new wxTextCtrl(box, id, wxString::FromUTF8(name));
    nameCtrl->SetMaxLength(kMaxNameLength);
    SetMnemonicTarget(*label, *nameCtrl);
    body->Add(nameCtrl,
              wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, box->FromDIP(16)));
    return nameCtrl;
}

ActivityColour NewForeground() { return ActivityColour{255, 255, 255, 255}; }

ActivityColour NewBackground() {
    ActivityColour colour;
    colour.Random();
    return colour;
}

ColourPickers AddColourGroup(wxStaticBoxSizer* body, const ActivityColour& background,
                             const ActivityColour& foreground) {
    wxWindow* box = body->GetStaticBox();
    auto* group = new wxStaticBoxSizer(wxHORIZONTAL, box, _("Customize Display Colors:"));
    wxWindow* frame = group->GetStaticBox();
    const int border = frame->FromDIP(12);
    ColourPickers pickers;
    auto addPair = [&](const wxString& label, const ActivityColour& colour) {
        auto* text = new wxStaticText(frame, wxID_ANY, label);
        group->Add(text, wxSizerFlags().CenterVertical().Border(wxALL, border));
        // Style 0 leaves out the picker's alpha choice, in keeping with ReadColour, which returns
        // a fixed alpha.
        auto* picker = new wxColourPickerCtrl(frame, wxID_ANY, Opaque(colour), wxDefaultPosition,
                                              wxDefaultSize, 0);
        SetMnemonicTarget(*text, *picker);
        group->Add(picker, wxSizerFlags().CenterVertical().Border(wxTOP | wxBOTTOM, border));
        return picker;
    };
    // The order of these two calls sets the order on screen and for the Tab key; the stretch
    // spacer between them takes up spare width.
    pickers.background = addPair(_("&Background"), background);
    group->AddStretchSpacer(1);
    pickers.foreground = addPair(_("&Foreground"), foreground);
    group->AddSpacer(border);
    body->Add(group, wxSizerFlags().Expand().Border(wxALL, box->FromDIP(12)));
    return pickers;
}

void FinishLayout(wxDialog* dialog, wxStaticBoxSizer* body, int okId, wxTextCtrl* nameCtrl) {
    auto* okButton = new wxButton(dialog, okId, _("&OK"));
    auto* buttons = new wxStdDialogButtonSizer();
    // Named explicitly because okId is the caller's choice, and AddButton sorts buttons by their
    // standard ids.
    buttons->SetAffirmativeButton(okButton);
    // TRANSLATORS: the toolkit may show its own Cancel here (GTK's "_Cancel"
    // in your language): use the mnemonic letter it uses.
    buttons->AddButton(new wxButton(dialog, wxID_CANCEL, _("&Cancel")));
    // Realize arranges the buttons in the platform's order, so both must have been handed in
    // before it.
    buttons->Realize();

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(body, wxSizerFlags(1).Expand().Border(wxALL, dialog->FromDIP(12)));
    top->Add(buttons,
             wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, dialog->FromDIP(12)));
    // Gives the dialog ownership of the whole sizer tree and sizes it to its contents. Centring
    // comes last since it depends on that size.
    dialog->SetSizerAndFit(top);
    okButton->SetDefault();
    nameCtrl->SetFocus();
    // With the name selected, typing replaces it at once.
    nameCtrl->SelectAll();
    dialog->Centre(wxBOTH);
}

// Caption and message arrive untranslated and are looked up here, when shown. An empty result
// means the user has already been told.
std::optional<std::string> ReadTypedName(const wxTextCtrl* nameCtrl, Messages& messages,
                                         const char* caption, const char* message,
                                         wxDialog* dialog) {
    auto name = AcceptTypedName(nameCtrl->GetValue().utf8_string());
    if (!name) {
        messages.ShowError(Tr(caption), Tr(message), dialog);
    }
    return name;
}

std::optional<std::string> ReadActivityName(const wxTextCtrl* nameCtrl, Messages& messages,
                                            wxDialog* dialog) {
    return ReadTypedName(
        nameCtrl, messages, kActivityError,
        TrLater("The name provided is too short.  Please set a valid name for this activity."),
        dialog);
}

ActivityColour ReadColour(const wxColourPickerCtrl* picker) {
    const wxColour colour = picker->GetColour();
    ActivityColour read;
    read.red = colour.Red();
    read.green = colour.Green();
    read.blue = colour.Blue();
    // Opaque whatever the edited colour held: 10, 20, 30 with alpha 128 comes back as 10, 20, 30
    // with 255.
    read.alpha = 255;
    return read;
}

}  // namespace quillmark::editor_parts
