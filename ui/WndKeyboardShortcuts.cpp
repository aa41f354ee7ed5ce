#include "ui/WndKeyboardShortcuts.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "display/Artwork.h"
#include "ui/KeyboardShortcuts.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

// The keys as the user's keyboard names them. In their own context: "Delete"
// or "Enter" as a key may be worded unlike a button of the same name.
wxString ShownKeys(const std::string& keys) {
    const std::pair<const char*, wxString> names[] = {
        {"Ctrl+N", wxGETTEXT_IN_CONTEXT("keyboard key", "Ctrl+N")},
        {"Ctrl+Shift+N", wxGETTEXT_IN_CONTEXT("keyboard key", "Ctrl+Shift+N")},
        {"Enter, F2", wxGETTEXT_IN_CONTEXT("keyboard key", "Enter, F2")},
        {"Ctrl+D", wxGETTEXT_IN_CONTEXT("keyboard key", "Ctrl+D")},
        {"Delete", wxGETTEXT_IN_CONTEXT("keyboard key", "Delete")},
        // TRANSLATORS: the arrow keys Up and Down with Alt.
        {"Alt+Up, Alt+Down", wxGETTEXT_IN_CONTEXT("keyboard key", "Alt+Up, Alt+Down")},
        {"Ctrl+T", wxGETTEXT_IN_CONTEXT("keyboard key", "Ctrl+T")},
        // TRANSLATORS: the context menu key, and Shift+F10.
        {"Menu, Shift+F10", wxGETTEXT_IN_CONTEXT("keyboard key", "Menu, Shift+F10")},
        {"Tab, Shift+Tab", wxGETTEXT_IN_CONTEXT("keyboard key", "Tab, Shift+Tab")},
        // TRANSLATORS: Alt with the underlined letter of a menu.
        {"F10, Alt+letter", wxGETTEXT_IN_CONTEXT("keyboard key", "F10, Alt+letter")},
        {"Ctrl+Q", wxGETTEXT_IN_CONTEXT("keyboard key", "Ctrl+Q")},
        // TRANSLATORS: Alt with the underlined letter of the session
        // launcher's button "&Launch Now": use the letter of its translation.
        {"Alt+L", wxGETTEXT_IN_CONTEXT("keyboard key", "Alt+L")},
        {"Escape", wxGETTEXT_IN_CONTEXT("keyboard key", "Escape")},
        {"Space", wxGETTEXT_IN_CONTEXT("keyboard key", "Space")},
        // TRANSLATORS: the arrow key Right.
        {"Right", wxGETTEXT_IN_CONTEXT("keyboard key", "Right")},
        // TRANSLATORS: the arrow key Left.
        {"Left", wxGETTEXT_IN_CONTEXT("keyboard key", "Left")},
        {"Enter", wxGETTEXT_IN_CONTEXT("keyboard key", "Enter")},
        // TRANSLATORS: the plus key, and the plus key of the numeric keypad.
        {"+, Keypad +", wxGETTEXT_IN_CONTEXT("keyboard key", "+, Keypad +")},
    };
    for (const auto& [english, shown] : names) {
        if (keys == english) {
            return shown;
        }
    }
    return wxString::FromUTF8(keys);  // a key of the same name everywhere (F1)
}

// Windows' keys one below the other in one table, so their key and action
// columns line up: each window's name as a heading over both columns, then a
// row per key. The action texts are added to `actions`.
wxSizer* CreateColumn(wxWindow* parent, const std::vector<ShortcutGroup>& groups,
                      std::vector<wxStaticText*>& actions) {
    auto* table = new wxGridBagSizer(parent->FromDIP(4), parent->FromDIP(16));
    int row = 0;
    for (const ShortcutGroup& group : groups) {
        auto* heading =
            new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(Tr(group.window.c_str())));
        heading->SetFont(heading->GetFont().Bold().Scaled(1.15f));
        if (row > 0) {
            table->Add(0, parent->FromDIP(12), wxGBPosition(row++, 0));
        }
        table->Add(heading, wxGBPosition(row++, 0), wxGBSpan(1, 2), wxBOTTOM, parent->FromDIP(2));
        for (const Shortcut& shortcut : group.shortcuts) {
            auto* keys = new wxStaticText(parent, wxID_ANY, ShownKeys(shortcut.keys));
            keys->SetFont(keys->GetFont().Bold());
            table->Add(keys, wxGBPosition(row, 0));
            auto* action =
                new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(Tr(shortcut.action.c_str())));
            actions.push_back(action);
            table->Add(action, wxGBPosition(row++, 1));
        }
    }
    return table;
}

// Wraps the action texts of a column `by` pixels narrower than the widest.
void Narrow(const std::vector<wxStaticText*>& actions, int by) {
    int widest = 0;
    for (const wxStaticText* action : actions) {
        widest = std::max(widest, action->GetBestSize().x);
    }
    for (wxStaticText* action : actions) {
        action->Wrap(std::max(widest - by, widest / 2));
    }
}

}  // namespace

WndKeyboardShortcuts::WndKeyboardShortcuts(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("Keyboard Shortcuts")) {
    SetIcons(GetAppIcons());
    // The main window's keys on the left, the others on the right.
    const auto& groups = KeyboardShortcuts();
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    std::vector<wxStaticText*> leftActions;
    std::vector<wxStaticText*> rightActions;
    columns->Add(CreateColumn(this, std::vector<ShortcutGroup>(groups.begin(), groups.begin() + 1),
                              leftActions),
                 wxSizerFlags().Border(wxRIGHT, FromDIP(32)));
    columns->Add(CreateColumn(this, std::vector<ShortcutGroup>(groups.begin() + 1, groups.end()),
                              rightActions));

    // Too wide for the screen side by side (longer texts in some languages):
    // the actions are wrapped onto two lines where needed; when even that is
    // too wide, the other windows' keys go below the main window's.
    const int outer = FromDIP(16);
    const int display = wxDisplay::GetFromWindow(parent != nullptr ? parent : this);
    const wxRect screen =
        wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
    // Room is left for the window's frame and a little of the desktop.
    const int room = screen.width * 9 / 10;
    const int overflow = columns->CalcMin().x + 2 * outer - room;
    if (overflow > 0) {
        const int share = overflow / 2 + FromDIP(8);
        Narrow(leftActions, share);
        Narrow(rightActions, share);
    }
    if (columns->CalcMin().x + 2 * outer > room) {
        columns->SetOrientation(wxVERTICAL);
        columns->GetItem(size_t{0})->SetFlag(wxBOTTOM);
        columns->GetItem(size_t{0})->SetBorder(FromDIP(12));
    }

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(columns, wxSizerFlags(1).Expand().Border(wxALL, outer));
    auto* close = new wxButton(this, wxID_CLOSE, _("&Close"));
    top->Add(close, wxSizerFlags().Right().Border(wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(12)));
    SetAffirmativeId(wxID_CLOSE);
    SetEscapeId(wxID_CLOSE);
    SetSizerAndFit(top);
    Centre(wxBOTH);
    close->SetDefault();
    close->SetFocus();
}

}  // namespace quillmark
