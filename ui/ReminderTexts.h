#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/NextReminder.h"
#include "session/ReminderQuestions.h"
#include "util/TimeOfDayText.h"

namespace quillmark {

class TimeZone;

// "Monday" .. "Sunday" (Monday 0), in the user's language.
std::string WeekdayName(int weekdayFromMonday);

// When a moment comes, seen from `nowUnixSeconds`: "today at 07:00",
// "tomorrow at 07:00", "on Tuesday at 07:00" within the week, "on
// 2027-01-11 at 07:00" from a week on, by the local calendar.
std::string WhenText(std::int64_t unixSeconds, std::int64_t nowUnixSeconds, const TimeZone& zone,
                     ClockForm form);

// The main window's line about the next reminder: "Next: Morning Routine
// today at 07:00"; for a "be done by" rule with its end: "Next: Morning
// Routine today at 06:25 (done by 07:00)".
std::string NextReminderLine(const ListReminder& next, std::int64_t nowUnixSeconds,
                             const TimeZone& zone, ClockForm form);

// A reminder too late to be asked: "Missed: Morning Routine at 07:00" the
// same day, "Missed: Morning Routine yesterday at 07:00", "Missed: Morning
// Routine on Tuesday at 07:00" within the week, else with its date.
std::string MissedReminderText(const MissedReminder& missed, std::int64_t nowUnixSeconds,
                               const TimeZone& zone, ClockForm form);
// The whole line under the chooser: the missed reminders, oldest first,
// then the next reminder, " · " between them; empty when there is neither.
std::string RemindersLine(const std::vector<MissedReminder>& missed,
                          const std::optional<ListReminder>& next, std::int64_t nowUnixSeconds,
                          const TimeZone& zone, ClockForm form);

// The reminder's question, its first line: "Morning Routine — 35 min, done
// by 07:35", the end as it would be when started at the moment it is asked.
std::string ReminderQuestionTitle(const ReminderQuestion& question, const TimeZone& zone,
                                  ClockForm form);
// Its second line: "Start it now?", and for one asked late "Start it now?
// (planned 07:00)"; for a list that starts by itself, the notice.
std::string ReminderQuestionBody(const ReminderQuestion& question, const TimeZone& zone,
                                 ClockForm form);

// The notice of a list that starts by itself, in place of the question:
// "Starts by itself in 10 seconds."
std::string StartsByItselfText(std::int64_t secondsLeft);

}  // namespace quillmark
