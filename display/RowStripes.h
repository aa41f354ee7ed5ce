#pragma once

#include "display/Rgb.h"

namespace quillmark {

// The colours of a striped list's rows in the theme's colours: the odd rows
// (1, 3, ...) on the list's own background, the even ones (0, 2, ...) a
// faint tint of its text over it, lighter in a dark theme and darker in a
// light one; the text the theme's, or black or white where the theme's text
// would not read on that background.
struct RowStripes {
    Rgb even;
    Rgb odd;
    Rgb text;

    static RowStripes For(Rgb background, Rgb text);
    Rgb Row(long row) const { return row % 2 == 0 ? even : odd; }
};

}  // namespace quillmark
