#pragma once

#include <wx/html/htmlwin.h>

#include <functional>
#include <string>

namespace wxUtility {

// An HTML view that never navigates: a link to a web address opens in the
// user's browser, every other link does nothing.
class HtmlWindow : public wxHtmlWindow {
public:
    // Opens an address in the browser; replaced in tests.
    using BrowserOpener = std::function<void(const std::string& address)>;

    HtmlWindow(wxWindow* parent, const wxSize& size, const wxString& name);

    void SetBrowserOpener(BrowserOpener open) { open_ = std::move(open); }
    // Shows a UTF-8 page file, in the theme's colours (PageInThemeColours);
    // false when it cannot be read. The file is read
    // here rather than by the view, whose own loading would show an .htm file
    // as source text on systems that call it XHTML.
    bool ShowPageFile(const std::string& path);

    // A click on a link of the page.
    void OnLinkClicked(const wxHtmlLinkInfo& link) override;

private:
    BrowserOpener open_;
};

}  // namespace wxUtility
