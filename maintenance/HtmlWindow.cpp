/*
 * Loads a page file, recolours it for the current theme and hands the markup to the base view,
 * while link clicks are filtered and passed to a replaceable opener.
 */
#include "maintenance/HtmlWindow.h"

#include <wx/settings.h>
#include <wx/utils.h>

#include <fstream>
#include <iterator>

#include "display/ThemeColours.h"
#include "maintenance/PageColours.h"
#include "maintenance/WebLink.h"

namespace wxUtility {

HtmlWindow::HtmlWindow(wxWindow* parent, const wxSize& size, const wxString& name)
    : wxHtmlWindow(parent, wxID_ANY, wxDefaultPosition, size, wxHW_SCROLLBAR_AUTO, name),
      open_([](const std::string& address) {
          wxLaunchDefaultBrowser(wxString::FromUTF8(address));
      }) {}

bool HtmlWindow::ShowPageFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto theme = [](wxSystemColour which) {
        return quillmark::ToRgb(wxSystemSettings::GetColour(which));
    };
    // The colours are written into the markup at this moment, so a page already showing keeps them
    // after a theme change until it is loaded again.
    return SetPage(wxString::FromUTF8(quillmark::PageInThemeColours(
        page, theme(wxSYS_COLOUR_WINDOW), theme(wxSYS_COLOUR_WINDOWTEXT))));
}

// The base handler is not called, because it would load the target into this view.
void HtmlWindow::OnLinkClicked(const wxHtmlLinkInfo& link) {
    const std::string href = link.GetHref().utf8_string();
    if (quillmark::IsWebLink(href)) {
        open_(href);
    }
}

}  // namespace wxUtility
