#pragma once

namespace quillmark {

// What a change leaves to repaint of the display surface: nothing, one
// rectangle of it, or all of it.
struct Repaint {
    enum class Kind { Nothing, Area, Everything };

    static Repaint None() { return {Kind::Nothing, 0, 0, 0, 0}; }
    static Repaint Area(int x, int y, int width, int height) {
        return {Kind::Area, x, y, width, height};
    }
    static Repaint All() { return {Kind::Everything, 0, 0, 0, 0}; }

    Kind kind = Kind::Nothing;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

}  // namespace quillmark
