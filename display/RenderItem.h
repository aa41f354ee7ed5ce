#pragma once

#include <string>

#include "model/ActivityColour.h"

namespace quillmark {

// One entry of the display list a paint draws in order: a filled rectangle, a
// text with its top-left corner at (x, y), or a button picture drawn as a
// silhouette in its tint, `width` x `height` at the window's scale 1. The list
// names pictures by the name of their source; the painter keeps the drawn and
// tinted bitmaps, so the list itself needs no toolkit.
struct RenderItem {
    enum class Kind { Rectangle, Text, Picture };

    static RenderItem Rectangle(int x, int y, int width, int height, ActivityColour colour) {
        return {Kind::Rectangle, x, y, width, height, colour, {}, 0, {}, {}};
    }
    static RenderItem Text(int x, int y, const std::string& text, ActivityColour colour,
                           int fontSize, const std::string& fontFace) {
        return {Kind::Text, x, y, 1, 1, colour, text, fontSize, fontFace, {}};
    }
    static RenderItem Picture(int x, int y, int width, int height, const std::string& picture,
                              ActivityColour tint) {
        return {Kind::Picture, x, y, width, height, tint, {}, 0, {}, picture};
    }

    Kind kind = Kind::Rectangle;
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;
    ActivityColour colour;  // fill, text colour, or a picture's tint
    std::string text;
    int fontSize = 0;
    std::string fontFace;
    std::string picture;
};

}  // namespace quillmark
