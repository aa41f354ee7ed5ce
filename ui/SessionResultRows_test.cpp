/*
 * Checks the picture, text and column widths of the session viewer with tables of inputs and
 * expected values, with no window involved.
 */
#include "ui/SessionResultRows.h"

#include <clocale>

#include <gtest/gtest.h>

namespace quillmark {
namespace {

TEST(SessionResultRowsTest, PictureAndTextFollowThePercentage) {
    const struct {
        float percent;
        ResultPicture picture;
        const char* text;
    } cases[] = {
        {100.0f, ResultPicture::Completed, "100.00"},
        {99.9995f, ResultPicture::Completed, "100.00"},
        {99.99f, ResultPicture::Partial, "99.99"},
        {300.0f / 7.0f, ResultPicture::Partial, "42.86"},
        {50.0f, ResultPicture::Partial, "50.00"},
        {0.001f, ResultPicture::Partial, "0.00"},
        {0.0f, ResultPicture::Missed, "0.00"},
        {-1.0f, ResultPicture::Missed, "-1.00"},
    };
    // A locale with a decimal comma must not change the text.
    const char* comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // setlocale returns null where the locale is not installed; the cases then run in the current
    // locale, and a failure message lacks the suffix.
    for (const auto& c : cases) {
        EXPECT_EQ(c.picture, PictureForPercent(c.percent)) << c.percent;
        EXPECT_EQ(c.text, PercentText(c.percent)) << c.percent << (comma ? " (de_DE)" : "");
    }
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, "C");
}

// Fractions are cut off: 401 / 1.5 is 267.33, giving 267, and 401 - 267 - 64 leaves 70.
TEST(SessionResultRowsTest, ColumnsShareTheWidthAndMakeRoomForAScrollBar) {
    const struct {
        int width;
        bool overflow;
        int activity;
        int completion;
    } cases[] = {
        {500, false, 333, 135},
        {500, true, 333, 103},
        {400, false, 266, 102},
        {401, true, 267, 70},
    };
    for (const auto& c : cases) {
        const auto widths = ResultColumnsFor(c.width, c.overflow);
        EXPECT_EQ(c.activity, widths.activity) << c.width << " " << c.overflow;
        EXPECT_EQ(c.completion, widths.completion) << c.width << " " << c.overflow;
    }
}

}  // namespace
}  // namespace quillmark
