/*
 * Opens the about window on the source tree's data folder and on small temporary ones, and checks
 * which page is chosen, how it is rendered and what its links do. PagePath is also tested alone,
 * against a folder that holds pages for just some languages. Another test compares the translated
 * pages with the English one as text, without a window. The dialogs live on the heap, and each
 * test that opens one ends it with DestroyNow.
 */
#include "maintenance/WndAbout.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include <gtest/gtest.h>
#include <wx/html/htmlcell.h>

#include "maintenance/HtmlWindow.h"
#include "tests/DialogRig.h"
#include "tests/TableTranslator.h"
#include "tests/TempDir.h"

namespace quillmark {
namespace {

TEST(AboutWindowTest, ShowsTheRenderedPageSizedToItsContent) {
    // This reads the source tree's own page, so its title and the words "routine timer" are part
    // of what the test expects.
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
    // A view at least as high as its content shows the page without scrolling down.
    EXPECT_GE(page.GetSize().GetHeight(), content.GetHeight());
    EXPECT_NE(nullptr, about->FindWindow(wxID_OK));
    testing::SaveScreenshot("about-window");
    testing::DestroyNow(about);
}

TEST(AboutWindowTest, OnlyWebLinksReachTheBrowser) {
    testing::TempDir dir;
    // Only doc/About.htm exists in this folder, so PagePath ends there whatever language is
    // active.
    ASSERT_EQ(0, ::mkdir(dir.File("doc").c_str(), 0700));
    ASSERT_TRUE(testing::WriteBytes(
        dir.File("doc/About.htm"),
        "<html><body><a href=\"HTTPS://example.org/\">web</a> "
        "<a href=\"file:///etc/passwd\">file</a> <a href=\"mailto:a@b.c\">mail</a> "
        "<a href=\"Other.htm\">page</a></body></html>"));
    auto* about = new WndAbout(nullptr, dir.Path());
    std::vector<std::string> opened;
    // The opener is replaced before the first click, so no real browser starts.
    about->GetPageView().SetBrowserOpener(
        [&opened](const std::string& address) { opened.push_back(address); });
    for (const char* href :
         {"HTTPS://example.org/", "file:///etc/passwd", "mailto:a@b.c", "Other.htm"}) {
        about->GetPageView().OnLinkClicked(wxHtmlLinkInfo(href));
    }
    // The address arrives as written, capitals included: IsWebLink ignores case and changes
    // nothing.
    EXPECT_EQ(std::vector<std::string>{"HTTPS://example.org/"}, opened);
    EXPECT_TRUE(about->GetPageView().ToText().Contains("web"));
    testing::DestroyNow(about);
}

TEST(AboutWindowTest, ShowsThePageOfTheLanguageShown) {
    // Only the language is German: the texts stay English.
    const auto german = testing::TableTranslator::OfLanguage("de");
    // The constructor picks the page, so the language has to be in place before this line.
    auto* about = new WndAbout(nullptr, QUILLMARK_SOURCE_DIR "/data");
    testing::ShowAndSettle(about);
    // The two escaped bytes are a capital U with umlaut in UTF-8. The literal is split after them
    // because "b" and "e" are hex digits and would be read as part of the escape.
    EXPECT_EQ(wxString::FromUTF8("\xC3\x9C" "ber Quillmark"),
              about->GetPageView().GetOpenedPageTitle());
    testing::SaveScreenshot("about-window-de");
    testing::DestroyNow(about);
}

TEST(AboutWindowTest, ALanguageWithoutItsOwnPageShowsTheNearestOne) {
    testing::TempDir dir;
    for (const char* folder : {"doc", "doc/pt", "doc/de"}) {
        ASSERT_EQ(0, ::mkdir(dir.File(folder).c_str(), 0700)) << folder;
    }
    // Pages without content will do, as PagePath looks only at whether a file exists.
    for (const char* page : {"doc/About.htm", "doc/pt/About.htm", "doc/de/About.htm"}) {
        ASSERT_TRUE(testing::WriteBytes(dir.File(page), "<html></html>")) << page;
    }
    // "de_AT" and "pt_BR" fall back to the page of their main language; "it" and "sr@latin" find
    // no folder and end at the English page.
    const struct {
        const char* language;
        const char* page;
    } cases[] = {
        {"", "doc/About.htm"},           {"de", "doc/de/About.htm"},
        {"de_AT", "doc/de/About.htm"},   {"pt_BR", "doc/pt/About.htm"},
        {"it", "doc/About.htm"},         {"sr@latin", "doc/About.htm"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dir.File(c.page), WndAbout::PagePath(dir.Path(), c.language)) << c.language;
    }
}

// A file that cannot be opened gives an empty string, which the asserts in the test below turn
// into a failure.
std::string ReadPage(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Collects the quoted href values in page order, duplicates included. The capture group leaves out
// the quotes, so href="#top" gives #top.
std::vector<std::string> Links(const std::string& page) {
    static const std::regex link("href=\"([^\"]*)\"");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), link);
         it != std::sregex_iterator(); ++it) {
        found.push_back((*it)[1]);
    }
    return found;
}

// The translated pages say the same as the English one: the same links, in
// the same order, in a page of the same make.
TEST(AboutWindowTest, TranslatedPagesKeepTheEnglishPagesLinks) {
    const std::string english = ReadPage(QUILLMARK_SOURCE_DIR "/data/doc/About.htm");
    // With no links in the English page, the comparison below would prove nothing.
    ASSERT_FALSE(Links(english).empty());
    for (const char* language : {"de", "fr"}) {
        SCOPED_TRACE(language);
        const std::string page =
            ReadPage(std::string(QUILLMARK_SOURCE_DIR "/data/doc/") + language + "/About.htm");
        ASSERT_FALSE(page.empty());
        EXPECT_EQ(Links(english), Links(page));
        EXPECT_NE(std::string::npos, page.find("charset=utf-8"));
        // The number of "<" stands in for the number of tags, so an added or lost element shows up
        // although the words differ.
        EXPECT_EQ(std::count(english.begin(), english.end(), '<'),
                  std::count(page.begin(), page.end(), '<'));
    }
}

TEST(AboutWindowTest, AMissingPageLeavesAnEmptyViewWithoutButton) {
    testing::TempDir dir;
    // The folder is empty, so ShowPageFile returns false and the constructor skips the button and
    // the layout. The title is set before that and stays.
    auto* about = new WndAbout(nullptr, dir.Path());
    EXPECT_EQ(nullptr, about->FindWindow(wxID_OK));
    EXPECT_EQ("About Quillmark... (Release Build: 3)", about->GetTitle());
    testing::DestroyNow(about);
}

}  // namespace
}  // namespace quillmark
