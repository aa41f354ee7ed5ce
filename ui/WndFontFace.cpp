#include "ui/WndFontFace.h"

#include <wx/button.h>
#include <wx/fontenum.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

#include "display/WidgetAccessible.h"
#include "toolkit/ToolkitText.h"
#include "ui/AcceptDialog.h"
#include "ui/MnemonicTarget.h"
#include "util/TextUtility.h"

namespace quillmark {

namespace {

// The preview is drawn as the display draws its lines: this size, the
// modern family as the fallback, normal style and weight.
constexpr int kPreviewPointSize = 20;

}  // namespace

WndFontFace::WndFontFace(wxWindow* parent, const std::vector<std::string>& faces,
                         const std::string& current)
    // TRANSLATORS: title of the dialog that chooses the face of the display's lines.
    : wxDialog(parent, wxID_ANY, _("Activity Font"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      faces_(ListedFaces(faces, current)) {
    auto* body = new wxBoxSizer(wxVERTICAL);
    // TRANSLATORS: label of the list of font faces in the activity font dialog.
    auto* label = new wxStaticText(this, wxID_ANY, _("&Font:"));
    body->Add(label, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    wxArrayString names;
    for (const std::string& face : faces_) {
        names.Add(ToToolkitText(face));
    }
    list_ = new wxListBox(this, ID_FONT_FACES, wxDefaultPosition, FromDIP(wxSize(360, 240)), names,
                          wxLB_SINGLE);
    body->Add(list_, 1, wxEXPAND | wxALL, 10);
    SetMnemonicTarget(*label, *list_);
    // The label names the list for a screen reader as it reads on screen.
    WidgetAccessible::Name(*list_, Trim(wxStripMenuCodes(label->GetLabel()).utf8_string(), ": "));

    // TRANSLATORS: title of the box that shows sample text in the face selected.
    auto* previewBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Preview"));
    preview_ =
        new wxStaticText(previewBox->GetStaticBox(), ID_FONT_PREVIEW,
                         // TRANSLATORS: sample text of the activity font dialog, drawn
                         // in the face selected: an activity's name and its countdown.
                         _("Morning stretch 00:10:00"), wxDefaultPosition, wxDefaultSize,
                         wxST_NO_AUTORESIZE | wxALIGN_CENTRE_HORIZONTAL | wxST_ELLIPSIZE_END);
    previewBox->Add(preview_, 1, wxEXPAND | wxALL, 6);
    body->Add(previewBox, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

    body->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);

    const auto selected = std::find(faces_.begin(), faces_.end(), current);
    if (selected != faces_.end()) {
        list_->SetSelection(static_cast<int>(selected - faces_.begin()));
    }
    ShowPreview();
    // Room for the sample in the face it opens with and then some: a face
    // of taller or wider letters is cut with an ellipsis, never the dialog
    // resized under the pointer.
    const wxSize sample = preview_->GetTextExtent(preview_->GetLabel());
    preview_->SetMinSize(wxSize(sample.x * 5 / 4, sample.y * 3 / 2));
    SetSizerAndFit(body);
    CentreOnParent();
    list_->SetFocus();
    if (list_->GetSelection() != wxNOT_FOUND) {
        list_->EnsureVisible(list_->GetSelection());
    }

    list_->Bind(wxEVT_LISTBOX, &WndFontFace::OnSelect, this);
    list_->Bind(wxEVT_LISTBOX_DCLICK, &WndFontFace::OnActivate, this);
    list_->Bind(wxEVT_CHAR, &WndFontFace::OnChar, this);
}

int WndFontFace::FindTyped(const std::vector<std::string>& faces, const std::string& typed,
                           int from) {
    const int count = static_cast<int>(faces.size());
    const std::string wanted = ToLower(typed);
    for (int step = 0; step < count; ++step) {
        const int index = ((from < 0 ? 0 : from) + step) % count;
        if (ToLower(faces[static_cast<std::size_t>(index)]).compare(0, wanted.size(), wanted) ==
            0) {
            return index;
        }
    }
    return -1;
}

void WndFontFace::OnChar(wxKeyEvent& event) {
    const wxChar typed = event.GetUnicodeKey();
    if (event.GetKeyCode() == WXK_BACK && !typed_.empty()) {
        // The whole last character, however many bytes it takes.
        while (!typed_.empty() && (static_cast<unsigned char>(typed_.back()) & 0xC0) == 0x80) {
            typed_.pop_back();
        }
        if (!typed_.empty()) {
            typed_.pop_back();
        }
        return;
    }
    if (typed == WXK_NONE || typed < ' ' || event.HasAnyModifiers()) {
        typed_.clear();
        event.Skip();
        return;
    }
    const std::string letter = wxString(typed).utf8_string();
    const int selected = list_->GetSelection();
    int found = FindTyped(faces_, typed_ + letter, selected);
    if (found >= 0) {
        typed_ += letter;
    } else {
        typed_ = letter;
        found = FindTyped(faces_, typed_, selected + 1);
    }
    if (found >= 0) {
        Select(found);
    }
}

void WndFontFace::Select(int index) {
    list_->SetSelection(index);
    list_->EnsureVisible(index);
    ShowPreview();
}

std::string WndFontFace::GetFace() const {
    const int selected = list_->GetSelection();
    return selected == wxNOT_FOUND ? std::string() : faces_.at(static_cast<std::size_t>(selected));
}

std::vector<std::string> WndFontFace::InstalledFaces() {
    std::vector<std::string> faces;
    for (const wxString& face : wxFontEnumerator::GetFacenames()) {
        faces.push_back(face.utf8_string());
    }
    return faces;
}

std::vector<std::string> WndFontFace::ListedFaces(std::vector<std::string> faces,
                                                  const std::string& current) {
    faces.push_back(current);
    faces.erase(
        std::remove_if(faces.begin(), faces.end(),
                       [](const std::string& face) { return face.empty() || face.front() == '@'; }),
        faces.end());
    std::sort(faces.begin(), faces.end(), [](const std::string& a, const std::string& b) {
        const int order = CompareIgnoreCase(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
    return faces;
}

void WndFontFace::OnSelect(wxCommandEvent&) { ShowPreview(); }

void WndFontFace::OnActivate(wxCommandEvent&) {
    if (list_->GetSelection() != wxNOT_FOUND) {
        AcceptDialog(this);
    }
}

void WndFontFace::ShowPreview() {
    const wxFont font(kPreviewPointSize, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL,
                      wxFONTWEIGHT_NORMAL, false, wxString::FromUTF8(GetFace()));
    preview_->SetFont(font);
    preview_->Refresh();
}

}  // namespace quillmark
