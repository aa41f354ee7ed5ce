#pragma once

#include <cstdint>
#include <string>

namespace quillmark {

class TimeZone;

// How the user reads the time of day: "07:00" or "7:00 AM".
enum class ClockForm { TwentyFourHour, TwelveHour };

// "07:00", "23:59"; "7:00 AM", "12:00 PM", "12:30 AM". UTF-8, in the user's
// language.
std::string TimeOfDayText(int minuteOfDay, ClockForm form);
// The local time of day at a moment, as above.
std::string TimeOfDayTextAt(std::int64_t unixSeconds, const TimeZone& zone, ClockForm form);

}  // namespace quillmark
