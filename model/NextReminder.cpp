#include "model/NextReminder.h"

#include <algorithm>

#include "model/TaskList.h"
#include "model/TaskListManager.h"
#include "util/TimeZone.h"

namespace quillmark {

namespace {

constexpr std::int64_t kDay = 86400;
// Longer than any list is: keeps the sums below far from overflowing.
constexpr std::int64_t kLongestList = 400 * kDay;

std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor) {
    return value >= 0 ? value / divisor : -((divisor - 1 - value) / divisor);
}

}  // namespace

std::int64_t LocalDayOf(std::int64_t unixSeconds, const TimeZone& zone) {
    return FloorDivide(unixSeconds + zone.OffsetSeconds(unixSeconds), kDay);
}

int WeekdayOf(std::int64_t localDay) {
    // 1970-01-01 was a Thursday.
    return static_cast<int>(((localDay + 3) % 7 + 7) % 7);
}

std::int64_t LocalMoment(std::int64_t localDay, int minuteOfDay, const TimeZone& zone) {
    const std::int64_t wall = localDay * kDay + minuteOfDay * 60;
    // A zone changes its offset at most once in a day or so: the offsets a
    // day either side are the ones the time can have.
    const std::int64_t before = wall - zone.OffsetSeconds(wall - kDay);
    const std::int64_t after = wall - zone.OffsetSeconds(wall + kDay);
    const auto shows = [&](std::int64_t moment) {
        return moment + zone.OffsetSeconds(moment) == wall;
    };
    const bool beforeShows = shows(before);
    const bool afterShows = shows(after);
    if (beforeShows && afterShows) {
        return std::min(before, after);
    }
    if (afterShows) {
        return after;
    }
    // Shown by the earlier offset, or skipped: then as the clocks before
    // the change count it.
    return before;
}

std::optional<Reminder> NextReminder(const Schedule& rules, std::int64_t listSeconds,
                                     std::int64_t nowUnixSeconds, const TimeZone& zone) {
    const std::int64_t length = std::clamp<std::int64_t>(listSeconds, 0, kLongestList);
    std::optional<Reminder> next;
    for (std::size_t index = 0; index < rules.size(); ++index) {
        const ScheduleRule& rule = rules[index];
        if (!rule.IsValid()) {
            continue;
        }
        const std::int64_t lead = rule.kind == ScheduleRule::Kind::DoneBy ? length : 0;
        // No day before the one of now + lead, less a day for the zone's
        // changes, can end late enough; a week and two days from there hold
        // every weekday.
        const std::int64_t firstDay = LocalDayOf(nowUnixSeconds + lead, zone) - 1;
        for (std::int64_t day = firstDay; day <= firstDay + 8; ++day) {
            if (!rule.HasDay(WeekdayOf(day))) {
                continue;
            }
            const std::int64_t due = LocalMoment(day, rule.minuteOfDay, zone);
            const std::int64_t start = due - lead;
            if (start <= nowUnixSeconds) {
                continue;
            }
            if (!next || start < next->unixSeconds) {
                next = Reminder{start, due, index};
            }
            break;
        }
    }
    return next;
}

std::optional<ListReminder> NextListReminder(const TaskListManager& lists,
                                             std::int64_t nowUnixSeconds, const TimeZone& zone) {
    std::optional<ListReminder> next;
    for (int index = 0; index < lists.GetListCount(); ++index) {
        const auto list = lists.GetList(index);
        const auto reminder =
            NextReminder(list->GetSchedule(), list->GetTotalSeconds(), nowUnixSeconds, zone);
        if (reminder && (!next || reminder->unixSeconds < next->reminder.unixSeconds)) {
            next = ListReminder{list, *reminder};
        }
    }
    return next;
}

}  // namespace quillmark
