#pragma once

#include <string>

#include "display/Rgb.h"

namespace quillmark {

// The program's pages (the about page) are written in the colours of a
// light window. Shown in another theme, a page's body takes that theme's
// background and text, and its links a blue that reads on that background
// (4.5:1); what the page paints on grounds of its own (its title band) stays.
// A page without a <body> tag is returned as it is.
std::string PageInThemeColours(const std::string& page, Rgb background, Rgb text);

}  // namespace quillmark
