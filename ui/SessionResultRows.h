#pragma once

#include <string>

namespace quillmark {

// How the session viewer shows one visit, as plain values.

// The status picture of a visit: its index in the viewer's image list.
enum class ResultPicture { Completed = 0, Missed = 1, Partial = 2 };

// Completed within 0.001 of 100 %, else partial above 0, else missed.
ResultPicture PictureForPercent(float percent);

// Two decimals and a "." whatever the user's locale: "42.86", "100.00".
std::string PercentText(float percent);

struct ResultColumnWidths {
    int activity = 0;
    int completion = 0;
};

// Two thirds of the window's outer width for the activity name, the rest,
// less room for the frame and (when the rows do not fit) the scroll bar, for
// the percentage.
ResultColumnWidths ResultColumnsFor(int outerWidth, bool rowsOverflow);

}  // namespace quillmark
