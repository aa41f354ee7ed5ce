/*
 * Turns a visit's percentage into a picture and a text, and a window's width into column widths,
 * using plain values and no window.
 */
#include "ui/SessionResultRows.h"

#include <cmath>

#include "util/TextUtility.h"

namespace quillmark {

ResultPicture PictureForPercent(float percent) {
    if (std::fabs(percent - 100.0f) < 0.001f) {
        return ResultPicture::Completed;
    }
    return percent > 0.0f ? ResultPicture::Partial : ResultPicture::Missed;
}

std::string PercentText(float percent) { return FloatToText(2, percent); }

ResultColumnWidths ResultColumnsFor(int outerWidth, bool rowsOverflow) {
    ResultColumnWidths widths;
    widths.activity = static_cast<int>(static_cast<float>(outerWidth) / 1.5f);
    // A width of 500 gives 333 for the activity and 500 - 333 - 32 = 135 here, or 103 when the
    // rows overflow.
    widths.completion = outerWidth - widths.activity - (rowsOverflow ? 64 : 32);
    return widths;
}

}  // namespace quillmark
