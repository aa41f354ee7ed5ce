/*
 * Checks the conversions between rule values and field values in both directions, then the rule a
 * new row starts from. Tables drive the first two tests: each case goes through the fields and
 * must come back as the value it started with. Separate checks cover what a round trip can't show,
 * such as fields outside their ranges.
 */
#include "ui/ScheduleFields.h"

#include <gtest/gtest.h>

namespace quillmark::schedule_fields {
namespace {

TEST(ScheduleFieldsTest, QuickChoicesOfDaysAndBack) {
    // A single day, the weekdays less one and no day at all are Custom: a quick choice needs
    // exactly its own set.
    const struct {
        std::uint8_t days;
        QuickDays quick;
    } cases[] = {
        {ScheduleRule::kWeekdays, QuickDays::Weekdays},
        {ScheduleRule::kEveryDay, QuickDays::EveryDay},
        {ScheduleRule::kWeekend, QuickDays::Weekends},
        {ScheduleRule::kMonday, QuickDays::Custom},
        {ScheduleRule::kWeekdays & ~ScheduleRule::DayBit(4), QuickDays::Custom},
        {0, QuickDays::Custom},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.quick, QuickDaysOf(c.days)) << int(c.days);
        EXPECT_EQ(c.days, DaysOf(c.quick, c.days)) << int(c.days);
    }
    // The loop passes the expected days as current, so it can't show that a quick choice ignores
    // them; here Monday must give way to the weekend.
    EXPECT_EQ(ScheduleRule::kWeekend, DaysOf(QuickDays::Weekends, ScheduleRule::kMonday));
}

TEST(ScheduleFieldsTest, TimesGoThroughTheFieldsOfEitherClock) {
    // The cases sit where the shown hour or half day changes: 59 is still 12:59 am, 60 is 1:00 am,
    // 720 is 12:00 pm.
    const struct {
        int minute;
        TimeFields twelve;
    } cases[] = {
        {0, {12, 0, false}},       {59, {12, 59, false}},     {60, {1, 0, false}},
        {11 * 60 + 59, {11, 59, false}}, {12 * 60, {12, 0, true}}, {13 * 60 + 5, {1, 5, true}},
        {23 * 60 + 59, {11, 59, true}},
    };
    for (const auto& c : cases) {
        const TimeFields twelve = FieldsOf(c.minute, ClockForm::TwelveHour);
        EXPECT_EQ(c.twelve.hour, twelve.hour) << c.minute;
        EXPECT_EQ(c.twelve.pm, twelve.pm) << c.minute;
        EXPECT_EQ(c.minute, MinuteOfDayOf(twelve, ClockForm::TwelveHour)) << c.minute;
        const TimeFields twentyFour = FieldsOf(c.minute, ClockForm::TwentyFourHour);
        EXPECT_EQ(c.minute / 60, twentyFour.hour) << c.minute;
        EXPECT_EQ(c.minute, MinuteOfDayOf(twentyFour, ClockForm::TwentyFourHour)) << c.minute;
    }
    // Out of range, as a field being typed may be: brought into it.
    EXPECT_EQ(23 * 60 + 59, MinuteOfDayOf({30, 75, false}, ClockForm::TwentyFourHour));
    EXPECT_EQ(13 * 60, MinuteOfDayOf({0, 0, true}, ClockForm::TwelveHour));  // hour 1 at least
    EXPECT_EQ(0, MinuteOfDayOf({23, 0, false}, ClockForm::TwelveHour));  // 12 at most
}

TEST(ScheduleFieldsTest, ANewRuleTakesTheDaysTheLastLeftOut) {
    EXPECT_EQ(ScheduleRule{}, NewRuleAfter({}));
    const ScheduleRule weekdays{ScheduleRule::kWeekdays, 7 * 60, ScheduleRule::Kind::DoneBy};
    const ScheduleRule weekend = NewRuleAfter({weekdays});
    EXPECT_EQ(ScheduleRule::kWeekend, weekend.days);
    EXPECT_EQ(weekdays.minuteOfDay, weekend.minuteOfDay);
    EXPECT_EQ(weekdays.kind, weekend.kind);
    // Every day leaves no day over, so the new rule has every day again rather than none.
    EXPECT_EQ(ScheduleRule::kEveryDay,
              NewRuleAfter({{ScheduleRule::kEveryDay, 8 * 60, ScheduleRule::Kind::StartAt}}).days);
}

}  // namespace
}  // namespace quillmark::schedule_fields
