#include "ui/WndKeyboardShortcuts.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ui/Artwork.h"
#include "ui/KeyboardShortcuts.h"

namespace quillmark {

namespace {

// One window's keys: its name as a heading, then a key column and an action
// column.
wxSizer* CreateGroup(wxWindow* parent, const ShortcutGroup& group) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* heading = new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(group.window));
    heading->SetFont(heading->GetFont().Bold().Scaled(1.15f));
    column->Add(heading, wxSizerFlags().Border(wxBOTTOM, parent->FromDIP(6)));
    auto* table = new wxFlexGridSizer(2, wxSize(parent->FromDIP(16), parent->FromDIP(4)));
    for (const Shortcut& shortcut : group.shortcuts) {
        auto* keys = new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(shortcut.keys));
        keys->SetFont(keys->GetFont().Bold());
        table->Add(keys);
        table->Add(new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(shortcut.action)));
    }
    column->Add(table);
    return column;
}

}  // namespace

WndKeyboardShortcuts::WndKeyboardShortcuts(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Keyboard Shortcuts") {
    SetIcons(GetAppIcons());
    const auto& groups = KeyboardShortcuts();
    const int gap = FromDIP(24);
    // The main window's keys on the left, the others stacked on the right.
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* right = new wxBoxSizer(wxVERTICAL);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        wxSizer* group = CreateGroup(this, groups[i]);
        if (i == 0) {
            columns->Add(group, wxSizerFlags().Border(wxRIGHT, gap));
        } else {
            right->Add(group, wxSizerFlags().Border(wxBOTTOM, i + 1 < groups.size() ? gap : 0));
        }
    }
    columns->Add(right);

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
