#pragma once

#include <wx/dialog.h>

#include <string>
#include <vector>

class wxListBox;
class wxStaticText;

namespace quillmark {

// Chooses the face of the display's name and countdown lines from a list of
// faces, with a line of sample text shown in the one selected. Only the face
// is offered: the display fits the size of its lines to the window and draws
// them in the normal weight. Enter or a double click on a face accepts it,
// Escape cancels; after wxID_OK the caller reads GetFace.
class WndFontFace : public wxDialog {
public:
    enum Id {
        ID_FONT_FACES = 9300,
        ID_FONT_PREVIEW = 9301,
    };

    // `faces` in any order, repeats and all; `current` is listed (also when
    // it is not among them, as a face no longer installed) and selected.
    WndFontFace(wxWindow* parent, const std::vector<std::string>& faces,
                const std::string& current);

    // The face selected.
    std::string GetFace() const;

    // The faces installed, for the dialog's list.
    static std::vector<std::string> InstalledFaces();
    // `faces` and `current` sorted without regard to case, each once, the
    // vertical variants some systems list (named "@...") left out.
    static std::vector<std::string> ListedFaces(std::vector<std::string> faces,
                                                const std::string& current);

private:
    void OnSelect(wxCommandEvent& event);
    void OnActivate(wxCommandEvent& event);
    void ShowPreview();

    std::vector<std::string> faces_;
    wxListBox* list_ = nullptr;
    wxStaticText* preview_ = nullptr;
};

}  // namespace quillmark
