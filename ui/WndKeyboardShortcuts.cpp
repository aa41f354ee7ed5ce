#include "ui/WndKeyboardShortcuts.h"

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "display/Artwork.h"
#include "ui/KeyboardShortcuts.h"

namespace quillmark {

namespace {

// Windows' keys one below the other in one table, so their key and action
// columns line up: each window's name as a heading over both columns, then a
// row per key.
wxSizer* CreateColumn(wxWindow* parent, const std::vector<ShortcutGroup>& groups) {
    auto* table = new wxGridBagSizer(parent->FromDIP(4), parent->FromDIP(16));
    int row = 0;
    for (const ShortcutGroup& group : groups) {
        auto* heading = new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(group.window));
        heading->SetFont(heading->GetFont().Bold().Scaled(1.15f));
        if (row > 0) {
            table->Add(0, parent->FromDIP(12), wxGBPosition(row++, 0));
        }
        table->Add(heading, wxGBPosition(row++, 0), wxGBSpan(1, 2), wxBOTTOM, parent->FromDIP(2));
        for (const Shortcut& shortcut : group.shortcuts) {
            auto* keys = new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(shortcut.keys));
            keys->SetFont(keys->GetFont().Bold());
            table->Add(keys, wxGBPosition(row, 0));
            table->Add(new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(shortcut.action)),
                       wxGBPosition(row++, 1));
        }
    }
    return table;
}

}  // namespace

WndKeyboardShortcuts::WndKeyboardShortcuts(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Keyboard Shortcuts") {
    SetIcons(GetAppIcons());
    // The main window's keys on the left, the others on the right.
    const auto& groups = KeyboardShortcuts();
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(CreateColumn(this, std::vector<ShortcutGroup>(groups.begin(), groups.begin() + 1)),
                 wxSizerFlags().Border(wxRIGHT, FromDIP(32)));
    columns->Add(CreateColumn(this, std::vector<ShortcutGroup>(groups.begin() + 1, groups.end())));

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(columns, wxSizerFlags(1).Expand().Border(wxALL, FromDIP(16)));
    auto* close = new wxButton(this, wxID_CLOSE, "&Close");
    top->Add(close, wxSizerFlags().Right().Border(wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(12)));
    SetAffirmativeId(wxID_CLOSE);
    SetEscapeId(wxID_CLOSE);
    SetSizerAndFit(top);
    Centre(wxBOTH);
    close->SetDefault();
    close->SetFocus();
}

}  // namespace quillmark
