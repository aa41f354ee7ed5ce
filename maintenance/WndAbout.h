#pragma once

#include <wx/dialog.h>

#include <string>

namespace wxUtility {
class HtmlWindow;
}

namespace quillmark {

// The about page of the data folder in the language the texts are shown in
// ("doc/de/About.htm"; "doc/About.htm", the English one, for a language
// without a page) in an HTML view sized to the page, with one OK button. Links to web addresses open in the
// user's browser.
class WndAbout : public wxDialog {
public:
    WndAbout(wxWindow* parent, const std::string& dataDir);

    wxUtility::HtmlWindow& GetPageView() { return *page_; }

    // The page shown for `language` ("de", "pt_BR"; empty text: English).
    static std::string PagePath(const std::string& dataDir, const std::string& language);

private:
    wxUtility::HtmlWindow* page_ = nullptr;
};

}  // namespace quillmark
