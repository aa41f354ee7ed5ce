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
// them in the normal weight. Typing a face's first letters selects it, Enter
// or a double click on a face accepts it, Escape cancels; after wxID_OK the
// caller reads GetFace.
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

    // The first of `faces` from `from` on, round to the start, whose name
    // begins with `typed` regardless of case; -1 for none.
    static int FindTyped(const std::vector<std::string>& faces, const std::string& typed, int from);

private:
    void OnSelect(wxCommandEvent& event);
    // Typing selects the first face that begins with what was typed; a
    // letter that matches none starts over with that letter, from the face
    // after the selected one (so the same letter again steps through the
    // faces it begins). Backspace takes the last letter back.
    void OnChar(wxKeyEvent& event);
    void Select(int index);
    void OnActivate(wxCommandEvent& event);
    void ShowPreview();

    std::vector<std::string> faces_;
    wxListBox* list_ = nullptr;
    wxStaticText* preview_ = nullptr;
    std::string typed_;
};

}  // namespace quillmark
