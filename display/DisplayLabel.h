#pragma once

#include <string>

#include "model/ActivityColour.h"

namespace quillmark {

// A line of text on the display surface, placed by the layout.
struct DisplayLabel {
    int x = 0;
    int y = 0;
    std::string text;
    ActivityColour colour;
    int fontSize = 12;  // points
    std::string fontFace = "Arial";
    bool visible = true;
};

}  // namespace quillmark
