#include "display/DisplayFonts.h"

#include <gtest/gtest.h>
#include <pango/pangocairo.h>
#include <wx/fontutil.h>

#include <memory>
#include <string>

namespace quillmark {
namespace {

// How many characters of `text` Pango would draw as a box with the code
// point inside, in `font` and the fonts the system falls back on.
int MissingGlyphs(const wxFont& font, const std::string& text) {
    std::unique_ptr<PangoContext, decltype(&g_object_unref)> context(
        pango_font_map_create_context(pango_cairo_font_map_get_default()), g_object_unref);
    std::unique_ptr<PangoLayout, decltype(&g_object_unref)> layout(
        pango_layout_new(context.get()), g_object_unref);
    pango_layout_set_font_description(layout.get(), font.GetNativeFontInfo()->description);
    pango_layout_set_text(layout.get(), text.c_str(), -1);
    return pango_layout_get_unknown_glyphs_count(layout.get());
}

// Users name activities with emoji; the display's fonts, with the fonts the
// program installs, draw them instead of boxes.
TEST(DisplayFontsTest, EmojiInNamesHaveGlyphs) {
    DisplayFonts fonts;
    for (const std::string face : {"", "Sans", "Serif"}) {
        for (const std::string text :
             {"Stretch \xF0\x9F\xA7\x98", "\xE2\x98\x95 Coffee", "Run \xF0\x9F\x8F\x83\xE2\x80\x8D"
                                                                "\xE2\x99\x80\xEF\xB8\x8F"}) {
            EXPECT_EQ(MissingGlyphs(fonts.Font(48, face), text), 0)
                << "face '" << face << "', text '" << text << "'";
        }
    }
}

}  // namespace
}  // namespace quillmark
