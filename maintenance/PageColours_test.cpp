/*
 * Compares whole pages before and after PageInThemeColours, so a changed byte outside the body tag
 * fails as surely as a wrong colour inside it. One test covers themes from white to dark, the
 * other covers pages the function must hand back untouched.
 */
#include "maintenance/PageColours.h"

#include <gtest/gtest.h>

#include "display/Contrast.h"

namespace quillmark {
namespace {

// The title cell has a bgcolor of its own, so a replacement that reached past the body tag would
// show in it.
const char* const kPage =
    "<html><body bgcolor=\"#ffffff\" text=\"#2b2b2b\" link=\"#1f5fa8\">\n"
    "<table><tr><td bgcolor=\"#2f3b4a\">Title</td></tr></table>\n"
    "<p>Text and <a href=\"https://example.org/\">a link</a>.</p></body></html>\n";

TEST(PageColoursTest, TheBodyTakesTheThemesColoursAndReadableLinks) {
    struct Case {
        const char* name;
        Rgb background;
        Rgb text;
        // The whole tag expected, with hex digits in upper case even where the page has lower
        // case: #1f5fa8 becomes #1F5FA8.
        const char* body;
    } cases[] = {
        {"Adwaita", {0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00},
         "<body bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#1F5FA8\">"},
        {"Adwaita:dark", {0x35, 0x35, 0x35}, {0xEE, 0xEE, 0xEC},
         "<body bgcolor=\"#353535\" text=\"#EEEEEC\" link=\"#8AB4F8\">"},
        {"HighContrastInverse", {0x30, 0x30, 0x30}, {0xFF, 0xFF, 0xFF},
         "<body bgcolor=\"#303030\" text=\"#FFFFFF\" link=\"#8AB4F8\">"},
        // Neither blue reads on a mid grey: the links take the text's ink.
        {"mid grey", {0x77, 0x77, 0x77}, {0x00, 0x00, 0x00},
         "<body bgcolor=\"#777777\" text=\"#000000\" link=\"#000000\">"},
    };
    for (const Case& c : cases) {
        const std::string page = PageInThemeColours(kPage, c.background, c.text);
        EXPECT_EQ(std::string("<html>") + c.body +
                      "\n<table><tr><td bgcolor=\"#2f3b4a\">Title</td></tr></table>\n"
                      "<p>Text and <a href=\"https://example.org/\">a link</a>.</p></body></html>\n",
                  page)
            << c.name;
    }
}

TEST(PageColoursTest, APageWithoutABodyIsLeftAsItIs) {
    // The last page opens a body tag without ever closing the bracket, which counts as having
    // none.
    for (const char* page : {"", "<p>no body</p>", "<body unclosed"}) {
        EXPECT_EQ(page, PageInThemeColours(page, {0x2D, 0x2D, 0x2D}, {0xFF, 0xFF, 0xFF}));
    }
}

}  // namespace
}  // namespace quillmark
