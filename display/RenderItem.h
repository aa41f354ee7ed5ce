#pragma once

#include <string>

#include "model/ActivityColour.h"

namespace quillmark {

// One entry of the display list a paint draws in order: a filled rectangle, a
// text with its top-left corner at (x, y), or a button picture drawn as a
// silhouette in its tint. The list names pictures by path; the painter keeps
// the loaded and tinted bitmaps, so the list itself needs no toolkit.
struct RenderItem {
    enum class Kind { Rectangle, Text, Picture };

    static RenderItem Rectangle(int x, int y, int width, int height, ActivityColour colour) {
        return {Kind::Rectangle, x, y, width, height, colour, {}, 0, {}, {}};
    }
    static RenderItem Text(int x, int y, const std::string& text, ActivityColour colour,
                           int fontSize, const std::string& fontFace) {
        return {Kind::Text, x, y, 1, 1, colour, text, fontSize, fontFace, {}};
    }
    static RenderItem Picture(int x, int y, const std::string& picturePath, ActivityColour tint) {
        return {Kind::Picture, x, y, 1, 1, tint, {}, 0, {}, picturePath};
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
    std::string picturePath;
};

}  // namespace quillmark
