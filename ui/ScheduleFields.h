#pragma once

#include <cstdint>

#include "model/ScheduleRule.h"
#include "ui/ReminderTexts.h"

namespace quillmark {

// The schedule editor's fields of one rule as plain values: the quick
// choice of days and the time of day as the user's clock shows it.
namespace schedule_fields {

// The quick choices of days, in the order the editor offers them; Custom is
// any other set of days (none included).
enum class QuickDays { Weekdays, EveryDay, Weekends, Custom };

QuickDays QuickDaysOf(std::uint8_t days);
// The days of a quick choice; Custom keeps `current`.
std::uint8_t DaysOf(QuickDays quick, std::uint8_t current);

// A time of day as its fields show it: the hour 0-23 on the 24-hour clock,
// 1-12 with `pm` on the 12-hour one.
struct TimeFields {
    int hour = 0;
    int minute = 0;
    bool pm = false;
};
TimeFields FieldsOf(int minuteOfDay, ClockForm form);
// The minute of the day of the fields; values outside their ranges are
// brought into them (hour 0-23 or 1-12, minute 0-59).
int MinuteOfDayOf(const TimeFields& fields, ClockForm form);

// The rule a new row of the editor starts with: after the last rule's time
// on the other days (weekends after weekdays), else weekdays at 07:00.
ScheduleRule NewRuleAfter(const Schedule& rules);

}  // namespace schedule_fields

}  // namespace quillmark
