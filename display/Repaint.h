#pragma once

#include <vector>

namespace quillmark {

// What a change leaves to repaint of the display surface: nothing, some
// rectangles of it, or all of it.
struct Repaint {
    enum class Kind { Nothing, Area, Everything };

    struct Box {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    static Repaint None() { return {Kind::Nothing, 0, 0, 0, 0, {}}; }
    static Repaint Area(int x, int y, int width, int height) {
        return {Kind::Area, x, y, width, height, {}};
    }
    static Repaint All() { return {Kind::Everything, 0, 0, 0, 0, {}}; }

    // One more rectangle: nothing becomes that area, an area gains it, all
    // stays all. An empty rectangle adds nothing.
    void Add(int addX, int addY, int addWidth, int addHeight) {
        if (addWidth <= 0 || addHeight <= 0 || kind == Kind::Everything) {
            return;
        }
        if (kind == Kind::Nothing) {
            *this = Area(addX, addY, addWidth, addHeight);
        } else {
            more.push_back({addX, addY, addWidth, addHeight});
        }
    }

    Kind kind = Kind::Nothing;
    // The area's first rectangle; `more` holds the others.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::vector<Box> more;
};

}  // namespace quillmark
