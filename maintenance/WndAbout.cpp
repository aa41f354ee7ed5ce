#include "maintenance/WndAbout.h"

#include <wx/button.h>
#include <wx/html/htmlcell.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include <vector>

#include "display/Artwork.h"
#include "maintenance/HtmlWindow.h"
#include "toolkit/CloseOnEscape.h"
#include "util/FileUtility.h"
#include "util/Translation.h"
#include "util/UserLanguage.h"

namespace quillmark {

namespace {

constexpr int kReleaseNumber = 3;

}  // namespace

std::string WndAbout::PagePath(const std::string& dataDir, const std::string& language) {
    // The language's own page ("doc/de/About.htm"), then the page of its
    // main language ("pt" for "pt_BR"), then the English one.
    for (const std::string& each : LanguageForms(language)) {
        const std::string path = JoinPath(dataDir, "doc/" + each + "/About.htm");
        if (FileExists(path)) {
            return path;
        }
    }
    return JoinPath(dataDir, "doc/About.htm");
}

WndAbout::WndAbout(wxWindow* parent, const std::string& dataDir)
    : wxDialog(parent, wxID_ANY, _("About Quillmark...")) {
    SetTitle(wxString::Format(_("About Quillmark... (Release Build: %d)"), kReleaseNumber));
    SetIcons(GetAppIcons());
    page_ = new wxUtility::HtmlWindow(this, FromDIP(wxSize(500, 250)), "wxHtmlWindow");
    page_->CentreOnParent();
    if (page_->ShowPageFile(PagePath(dataDir, TranslationLanguage()))) {
        // The view takes the laid-out page's size, so the dialog fits it.
        const wxHtmlContainerCell* content = page_->GetInternalRepresentation();
        page_->SetInitialSize(wxSize(content->GetWidth(), content->GetHeight()));
        auto* ok = new wxButton(this, wxID_OK, wxGetTranslation("&OK"));
        ok->SetDefault();
        auto* main = new wxBoxSizer(wxVERTICAL);
        main->Add(page_, 1, wxALL, 10);
        main->Add(
            new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
            wxLEFT | wxRIGHT | wxEXPAND, 10);
        main->Add(ok, 0, wxALL | wxALIGN_RIGHT, 15);
        SetSizerAndFit(main);
        ok->SetFocus();
    }
    Centre(wxBOTH);
    // Also without the page, which leaves the dialog without its button.
    CloseOnEscape(*this);
}

}  // namespace quillmark
