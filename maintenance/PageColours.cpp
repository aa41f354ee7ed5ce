/*
 * Rewrites the opening body tag of an HTML page so that background, text and links take colours
 * readable in the theme.
 */
#include "maintenance/PageColours.h"

#include <sstream>

#include "display/Contrast.h"

namespace quillmark {

namespace {

// The pages' own link blue, and a lighter one for dark backgrounds.
constexpr Rgb kLinks[] = {{0x1f, 0x5f, 0xa8}, {0x8a, 0xb4, 0xf8}};

Rgb LinkColour(Rgb background, Rgb text) {
    for (Rgb link : kLinks) {
        // Order decides: the lighter blue is tried only when the first lacks contrast.
        if (contrast::Ratio(link, background) >= contrast::kText) {
            return link;
        }
    }
    return contrast::ReadableInk(background, text);
}

}  // namespace

std::string PageInThemeColours(const std::string& page, Rgb background, Rgb text) {
    const std::size_t open = page.find("<body");
    // A missing tag makes close npos too, so one test covers both failures.
    const std::size_t close = open == std::string::npos ? open : page.find('>', open);
    if (close == std::string::npos) {
        return page;
    }
    std::ostringstream body;
    body << "<body bgcolor=\"" << background << "\" text=\""
         << contrast::ReadableInk(background, text) << "\" link=\""
         << LinkColour(background, text) << "\">";
    // The old tag goes whole, its other attributes included.
    return page.substr(0, open) + body.str() + page.substr(close + 1);
}

}  // namespace quillmark
