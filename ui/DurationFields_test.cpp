/*
 * Checks both directions of DurationFields, including durations below zero and beyond a day.
 */
#include "ui/DurationFields.h"

#include <gtest/gtest.h>

namespace quillmark {
namespace {

TEST(DurationFieldsTest, SecondsShowAsClampedFields) {
    const struct {
        std::int32_t duration;
        int hours, minutes, seconds;
    } cases[] = {
        {1800, 0, 30, 0}, {5400, 1, 30, 0},  {7205, 2, 0, 5}, {86399, 23, 59, 59},
        {0, 0, 0, 0},     {90000, 23, 0, 0},  // 25 hours: the hours field cannot show more
        {-5, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const DurationFields fields = DurationFields::FromSeconds(c.duration);
        EXPECT_EQ(c.hours, fields.hours) << c.duration;
        EXPECT_EQ(c.minutes, fields.minutes) << c.duration;
        EXPECT_EQ(c.seconds, fields.seconds) << c.duration;
    }
}

TEST(DurationFieldsTest, FieldsAddUpTruncated) {
    EXPECT_EQ(7205, DurationFields::ToSeconds(2, 0, 5));
    EXPECT_EQ(86399, DurationFields::ToSeconds(23, 59, 59));
    EXPECT_EQ(0, DurationFields::ToSeconds(0, 0, 0));
    // Each field is cut before it is multiplied: 1 hour, 1 minute and 1 second give 3600 + 60 + 1.
    // Cutting just the sum would give 6931.
    EXPECT_EQ(3661, DurationFields::ToSeconds(1.9, 1.5, 1.99));
}

}  // namespace
}  // namespace quillmark
