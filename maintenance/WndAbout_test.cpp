#include "maintenance/WndAbout.h"

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <wx/html/htmlcell.h>

#include "maintenance/HtmlWindow.h"
#include "tests/DialogRig.h"
#include "tests/TempDir.h"

namespace quillmark {
namespace {

TEST(AboutWindowTest, ShowsTheRenderedPageSizedToItsContent) {
    auto* about = new WndAbout(nullptr, QUILLMARK_SOURCE_DIR "/data");
    testing::ShowAndSettle(about);
    EXPECT_EQ("About Quillmark... (Release Build: 3)", about->GetTitle());
    wxUtility::HtmlWindow& page = about->GetPageView();
    // Rendered, not shown as source text.
    EXPECT_EQ("About Quillmark", page.GetOpenedPageTitle());
    EXPECT_FALSE(page.ToText().Contains("<html>"));
    EXPECT_TRUE(page.ToText().Contains("routine timer"));
    const wxSize content(page.GetInternalRepresentation()->GetWidth(),
                         page.GetInternalRepresentation()->GetHeight());
    EXPECT_GE(page.GetSize().GetHeight(), content.GetHeight());
    EXPECT_NE(nullptr, about->FindWindow(wxID_OK));
    testing::SaveScreenshot("about-window");
    testing::DestroyNow(about);
}

TEST(AboutWindowTest, OnlyWebLinksReachTheBrowser) {
    testing::TempDir dir;
    ASSERT_EQ(0, ::mkdir(dir.File("doc").c_str(), 0700));
    ASSERT_TRUE(testing::WriteBytes(
        dir.File("doc/About.htm"),
        "<html><body><a href=\"HTTPS://example.org/\">web</a> "
        "<a href=\"file:///etc/passwd\">file</a> <a href=\"mailto:a@b.c\">mail</a> "
        "<a href=\"Other.htm\">page</a></body></html>"));
    auto* about = new WndAbout(nullptr, dir.Path());
    std::vector<std::string> opened;
    about->GetPageView().SetBrowserOpener(
        [&opened](const std::string& address) { opened.push_back(address); });
    for (const char* href :
         {"HTTPS://example.org/", "file:///etc/passwd", "mailto:a@b.c", "Other.htm"}) {
        about->GetPageView().OnLinkClicked(wxHtmlLinkInfo(href));
    }
    EXPECT_EQ(std::vector<std::string>{"HTTPS://example.org/"}, opened);
    EXPECT_TRUE(about->GetPageView().ToText().Contains("web"));
    testing::DestroyNow(about);
}

TEST(AboutWindowTest, AMissingPageLeavesAnEmptyViewWithoutButton) {
    testing::TempDir dir;
    auto* about = new WndAbout(nullptr, dir.Path());
    EXPECT_EQ(nullptr, about->FindWindow(wxID_OK));
    EXPECT_EQ("About Quillmark... (Release Build: 3)", about->GetTitle());
    testing::DestroyNow(about);
}

}  // namespace
}  // namespace quillmark
