#pragma once

#include <wx/dialog.h>

#include <string>

namespace wxUtility {
class HtmlWindow;
}

namespace quillmark {

// The about page of the data folder ("doc/About.htm") in an HTML view sized
// to the page, with one OK button. Links to web addresses open in the
// user's browser.
class WndAbout : public wxDialog {
public:
    WndAbout(wxWindow* parent, const std::string& dataDir);

    wxUtility::HtmlWindow& GetPageView() { return *page_; }

private:
    wxUtility::HtmlWindow* page_ = nullptr;
};

}  // namespace quillmark
