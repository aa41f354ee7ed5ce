#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "model/ScheduleRule.h"

namespace quillmark {

class TaskList;
class TaskListManager;
class TimeZone;

// When a schedule next reminds, worked out from the local calendar of
// `zone`, the same for any machine and any moment of the day.
//
// Each rule names a local time on some days. Its reminder on such a day is
// that time for "start at", and that time less the list's length (the
// launcher's total: timers count, reminders do not) for "be done by"; a
// "be done by" whose start falls on the day before still belongs to the day
// of its end. Changes of the clocks:
// - a time the day skips (02:30 on the day summer time begins in Berlin)
//   counts as the clocks before the change would have shown it, the same
//   real time after midnight as on any other day: 03:30 summer time;
// - a time the day shows twice (02:30 on the day summer time ends) counts
//   once, the first time: in summer time.
struct Reminder {
    // When to remind: when the list is to start.
    std::int64_t unixSeconds = 0;
    // The rule's own time on that day: the start again, or the end it must
    // be done by.
    std::int64_t dueUnixSeconds = 0;
    // Which of the rules it came from.
    std::size_t rule = 0;
};

// The first reminder of `rules` strictly after `nowUnixSeconds`, for a list
// lasting `listSeconds` (negative counts as 0); nothing for no rules, or
// only rules without a day. A "be done by" reminder that has passed is
// never given, so a list longer than the time left before its end reminds
// at the next day of the rule. Of two rules reminding at the same moment,
// the first.
std::optional<Reminder> NextReminder(const Schedule& rules, std::int64_t listSeconds,
                                     std::int64_t nowUnixSeconds, const TimeZone& zone);

// The moment the clocks of `zone` show `minuteOfDay` on the local day
// `localDay` (days since 1970-01-01), by the rules above.
std::int64_t LocalMoment(std::int64_t localDay, int minuteOfDay, const TimeZone& zone);

// The local day (days since 1970-01-01) and its weekday (Monday 0) at a
// moment.
std::int64_t LocalDayOf(std::int64_t unixSeconds, const TimeZone& zone);
int WeekdayOf(std::int64_t localDay);

// The next reminder of every list, and the list it is for: the first list's
// of two at the same moment.
struct ListReminder {
    std::shared_ptr<TaskList> list;
    Reminder reminder;
};
std::optional<ListReminder> NextListReminder(const TaskListManager& lists,
                                             std::int64_t nowUnixSeconds, const TimeZone& zone);

}  // namespace quillmark
