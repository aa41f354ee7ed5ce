/*
 * Checks the validating, formatting and current-time functions with fixed tables of accepted and
 * refused values.
 */
#include "util/DateTimeUtility.h"

#include <gtest/gtest.h>

namespace quillmark {
namespace {

TEST(DateTimeUtilityTest, FormatDateTimeValidatesBeforeWriting) {
    const struct {
        int y, mo, d, h, mi, s;
        const char* expected;  // nullptr: refused
    } cases[] = {
        {2017, 2, 29, 0, 0, 0, "2017-02-29 00:00:00"},  // 29 Feb accepted every year
        {7, 1, 2, 3, 4, 5, "0007-01-02 03:04:05"},
        {9999, 12, 31, 23, 59, 59, "9999-12-31 23:59:59"},
        {2017, 4, 31, 0, 0, 0, nullptr},
        {2017, 2, 30, 0, 0, 0, nullptr},
        {2017, 13, 1, 0, 0, 0, nullptr},
        {2017, 1, 1, 24, 0, 0, nullptr},
        {2017, 1, 1, 0, 0, 60, nullptr},
        {-1, 1, 1, 0, 0, 0, nullptr},
        {10000, 1, 1, 0, 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        // A text no date can produce, so a refused case also proves that the output argument was
        // left alone.
        std::string text = "unchanged";
        const bool ok = FormatDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s, text);
        EXPECT_EQ(c.expected != nullptr, ok) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(c.expected ? c.expected : "unchanged", text);
    }
}

TEST(DateTimeUtilityTest, IsValidDateTimeTextChecksShapeAndFields) {
    EXPECT_TRUE(IsValidDateTimeText("2017-01-26 10:05:00"));
    // One character short; the next two have the right length but a wrong separator, and 31 June
    // has the right shape but fails the day check.
    EXPECT_FALSE(IsValidDateTimeText("2017-1-26 10:05:00"));
    EXPECT_FALSE(IsValidDateTimeText("2017/01/26 10:05:00"));
    EXPECT_FALSE(IsValidDateTimeText("2017-01-26T10:05:00"));
    EXPECT_FALSE(IsValidDateTimeText("2017-06-31 10:05:00"));
    EXPECT_FALSE(IsValidDateTimeText(""));
}

TEST(DateTimeUtilityTest, CurrentDateTimeTextIsTheLocalTimeInTheForm) {
    std::string text;
    // The clock's value cannot be predicted, so only the form is checked; a failure would leave
    // the text empty, which is not valid.
    CurrentDateTimeText(text);
    EXPECT_TRUE(IsValidDateTimeText(text)) << text;
}

}  // namespace
}  // namespace quillmark
