/*
 * Turns a minute of the day, or a moment shifted by its zone's offset, into clock text; only the
 * 12-hour form goes through translation.
 */
#include "util/TimeOfDayText.h"

#include <cstdio>

#include "util/TimeZone.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

constexpr std::int64_t kDay = 86400;

int MinuteOfDayAt(std::int64_t unixSeconds, const TimeZone& zone) {
    const std::int64_t local = unixSeconds + zone.OffsetSeconds(unixSeconds);
    // The remainder is negative before 1970, so a day is added: -60 gives 86340, minute 1439,
    // which is 23:59.
    return static_cast<int>(((local % kDay + kDay) % kDay) / 60);
}

}  // namespace

std::string TimeOfDayText(int minuteOfDay, ClockForm form) {
    const int hour = minuteOfDay / 60 % 24;
    const int minute = minuteOfDay % 60;
    char digits[16];
    if (form == ClockForm::TwentyFourHour) {
        std::snprintf(digits, sizeof digits, "%02d:%02d", hour, minute);
        return digits;
    }
    // Hours 0 and 12 both show as 12; 13 shows as 1.
    std::snprintf(digits, sizeof digits, "%d:%02d", hour % 12 == 0 ? 12 : hour % 12, minute);
    // TRANSLATORS: a time of day on the 12-hour clock; %s is "7:00".
    return FormatText(hour < 12 ? Tr("%s AM") : Tr("%s PM"), std::string(digits));
}

std::string TimeOfDayTextAt(std::int64_t unixSeconds, const TimeZone& zone, ClockForm form) {
    return TimeOfDayText(MinuteOfDayAt(unixSeconds, zone), form);
}

}  // namespace quillmark
