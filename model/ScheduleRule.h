#pragma once

#include <cstdint>
#include <vector>

namespace quillmark {

// One rule of a list's schedule: on the days it names, at a time of day, the
// list is either to start, or to be done (it then starts its length before).
struct ScheduleRule {
    enum class Kind { StartAt, DoneBy };

    // The days as bits, Monday the lowest: kMonday << 0 ... kMonday << 6
    // for Sunday. A "be done by" rule's days are the days of its end, which
    // may start the evening before.
    static constexpr std::uint8_t kMonday = 1;
    static constexpr std::uint8_t kWeekdays = 0x1F;
    static constexpr std::uint8_t kWeekend = 0x60;
    static constexpr std::uint8_t kEveryDay = 0x7F;

    std::uint8_t days = kWeekdays;
    // Minutes after the local midnight, 0 to 1439.
    int minuteOfDay = 7 * 60;
    Kind kind = Kind::StartAt;

    static constexpr std::uint8_t DayBit(int weekdayFromMonday) {
        return static_cast<std::uint8_t>(kMonday << weekdayFromMonday);
    }
    bool HasDay(int weekdayFromMonday) const { return (days & DayBit(weekdayFromMonday)) != 0; }
    // Whether it can give a reminder at all: a day and a time of the day.
    bool IsValid() const {
        return (days & kEveryDay) != 0 && (days & ~kEveryDay) == 0 && minuteOfDay >= 0 &&
               minuteOfDay < 24 * 60;
    }

    bool operator==(const ScheduleRule& other) const {
        return days == other.days && minuteOfDay == other.minuteOfDay && kind == other.kind;
    }
    bool operator!=(const ScheduleRule& other) const { return !(*this == other); }
};

// A list's schedule: its rules in the order the user made them; none is off.
using Schedule = std::vector<ScheduleRule>;

}  // namespace quillmark
