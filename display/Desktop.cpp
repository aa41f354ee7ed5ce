/*
 * Reads the geometry of display 0 and the face name the toolkit settles on for its default font
 * family.
 */
#include "display/Desktop.h"

#include <wx/display.h>
#include <wx/font.h>

namespace quillmark {

void Desktop::GetScreenSize(int& width, int& height) {
    // GetGeometry is the whole display, task bars included.
    const wxRect screen = wxDisplay(0u).GetGeometry();
    width = screen.GetWidth();
    height = screen.GetHeight();
}

std::string Desktop::GetDefaultFontFace() {
    const wxFont font(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                      wxEmptyString);
    return font.GetFaceName().utf8_string();
}

}  // namespace quillmark
