#pragma once

#include <wx/colour.h>

#include <sstream>
#include <string>

#include "display/Rgb.h"

namespace quillmark::testing {

// "#2D2D2D": colours compared as text, so that a failure says which.
inline std::string Hex(Rgb colour) {
    std::ostringstream text;
    text << colour;
    return text.str();
}
inline std::string Hex(const wxColour& colour) {
    return Hex(Rgb{colour.Red(), colour.Green(), colour.Blue()});
}

}  // namespace quillmark::testing
