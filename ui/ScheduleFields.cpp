/*
 * Converts a rule's day bits and minute of the day to the values its fields show and back, without
 * keeping state, and derives a new rule from the last one.
 */
#include "ui/ScheduleFields.h"

#include <algorithm>

namespace quillmark::schedule_fields {

QuickDays QuickDaysOf(std::uint8_t days) {
    switch (days) {
        case ScheduleRule::kWeekdays:
            return QuickDays::Weekdays;
        case ScheduleRule::kEveryDay:
            return QuickDays::EveryDay;
        case ScheduleRule::kWeekend:
            return QuickDays::Weekends;
        default:
            return QuickDays::Custom;
    }
}

std::uint8_t DaysOf(QuickDays quick, std::uint8_t current) {
    switch (quick) {
        case QuickDays::Weekdays:
            return ScheduleRule::kWeekdays;
        case QuickDays::EveryDay:
            return ScheduleRule::kEveryDay;
        case QuickDays::Weekends:
            return ScheduleRule::kWeekend;
        case QuickDays::Custom:
            break;
    }
    return current;
}

TimeFields FieldsOf(int minuteOfDay, ClockForm form) {
    const int minute = std::clamp(minuteOfDay, 0, 24 * 60 - 1);
    TimeFields fields{minute / 60, minute % 60, minute >= 12 * 60};
    if (form == ClockForm::TwelveHour) {
        // Hours 0 and 12 both leave remainder 0 and show as 12, told apart by pm: minute 785
        // becomes 1:05 pm, minute 0 becomes 12:00 am.
        fields.hour = fields.hour % 12 == 0 ? 12 : fields.hour % 12;
    }
    return fields;
}

int MinuteOfDayOf(const TimeFields& fields, ClockForm form) {
    const int minute = std::clamp(fields.minute, 0, 59);
    if (form == ClockForm::TwentyFourHour) {
        return std::clamp(fields.hour, 0, 23) * 60 + minute;
    }
    // The remainder turns 12 into 0 before the half day is added, so 12 am gives minute 0 and 12
    // pm gives 720.
    const int hour = std::clamp(fields.hour, 1, 12) % 12 + (fields.pm ? 12 : 0);
    return hour * 60 + minute;
}

ScheduleRule NewRuleAfter(const Schedule& rules) {
    if (rules.empty()) {
        return ScheduleRule{};
    }
    ScheduleRule rule = rules.back();
    // The mask drops the bits above the week that ~ also sets. When no day is left over, the new
    // rule gets every day instead of none.
    const std::uint8_t others = static_cast<std::uint8_t>(~rule.days & ScheduleRule::kEveryDay);
    rule.days = others != 0 ? others : ScheduleRule::kEveryDay;
    return rule;
}

}  // namespace quillmark::schedule_fields
