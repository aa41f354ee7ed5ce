#include "ui/ReminderTexts.h"

#include <cstdio>

#include "model/TaskList.h"
#include "ui/StatisticsTexts.h"
#include "util/TimeZone.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

// "2027-01-11": the local date of a moment, in the program's own digits.
std::string DateText(std::int64_t unixSeconds, const TimeZone& zone) {
    // Days since 1970-01-01 to a civil date (Howard Hinnant's algorithm).
    const std::int64_t days = LocalDayOf(unixSeconds, zone) + 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    char text[24];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d", year, month, day);
    return text;
}

}  // namespace

std::string WeekdayName(int weekdayFromMonday) {
    static const char* const kNames[] = {TrLater("Monday"),   TrLater("Tuesday"),
                                         TrLater("Wednesday"), TrLater("Thursday"),
                                         TrLater("Friday"),   TrLater("Saturday"),
                                         TrLater("Sunday")};
    return Tr(kNames[((weekdayFromMonday % 7) + 7) % 7]);
}

std::string WhenText(std::int64_t unixSeconds, std::int64_t nowUnixSeconds, const TimeZone& zone,
                     ClockForm form) {
    const std::string time = TimeOfDayTextAt(unixSeconds, zone, form);
    const std::int64_t day = LocalDayOf(unixSeconds, zone);
    const std::int64_t days = day - LocalDayOf(nowUnixSeconds, zone);
    if (days == 0) {
        // TRANSLATORS: %s is a time of day ("07:00", "7:00 AM").
        return FormatText(Tr("today at %s"), time);
    }
    if (days == 1) {
        // TRANSLATORS: %s is a time of day ("07:00", "7:00 AM").
        return FormatText(Tr("tomorrow at %s"), time);
    }
    const std::string date =
        days > 1 && days < 7 ? WeekdayName(WeekdayOf(day)) : DateText(unixSeconds, zone);
    // TRANSLATORS: the first %s is a weekday's name ("Tuesday") or a date
    // ("2027-01-11"), the second a time of day ("07:00", "7:00 AM").
    return FormatText(Tr("on %s at %s"), date, time);
}

std::string NextReminderLine(const ListReminder& next, std::int64_t nowUnixSeconds,
                             const TimeZone& zone, ClockForm form) {
    // TRANSLATORS: %s is the name of a list, then when it is to start
    // ("today at 07:00", "on Tuesday at 07:00").
    std::string line = FormatText(Tr("Next: %s %s"), next.list->GetName(),
                                  WhenText(next.reminder.unixSeconds, nowUnixSeconds, zone, form));
    const Schedule& rules = next.list->GetSchedule();
    if (next.reminder.rule < rules.size() &&
        rules[next.reminder.rule].kind == ScheduleRule::Kind::DoneBy) {
        // TRANSLATORS: the first %s is the whole "Next: ..." line, the second
        // the time of day the list is to be done by.
        line = FormatText(Tr("%s (done by %s)"), line,
                          TimeOfDayTextAt(next.reminder.dueUnixSeconds, zone, form));
    }
    return line;
}

std::string MissedReminderText(const MissedReminder& missed, std::int64_t nowUnixSeconds,
                               const TimeZone& zone, ClockForm form) {
    const std::int64_t planned = missed.plannedUnixSeconds;
    const std::string& name = missed.list->GetName();
    const std::string time = TimeOfDayTextAt(planned, zone, form);
    const std::int64_t day = LocalDayOf(planned, zone);
    const std::int64_t daysAgo = LocalDayOf(nowUnixSeconds, zone) - day;
    if (daysAgo <= 0) {
        // TRANSLATORS: a reminder that came while the computer was asleep or
        // off; %s is the name of a list, then the time of day it was for.
        return FormatText(Tr("Missed: %s at %s"), name, time);
    }
    if (daysAgo == 1) {
        // TRANSLATORS: a reminder that came while the computer was asleep or
        // off; %s is the name of a list, then the time of day it was for.
        return FormatText(Tr("Missed: %s yesterday at %s"), name, time);
    }
    const std::string date =
        daysAgo < 7 ? WeekdayName(WeekdayOf(day)) : DateText(planned, zone);
    // TRANSLATORS: a reminder that came while the computer was asleep or
    // off; the name of a list, a weekday's name ("Tuesday") or a date
    // ("2027-01-11"), and the time of day it was for.
    return FormatText(Tr("Missed: %s on %s at %s"), name, date, time);
}

std::string RemindersLine(const std::vector<MissedReminder>& missed,
                          const std::optional<ListReminder>& next, std::int64_t nowUnixSeconds,
                          const TimeZone& zone, ClockForm form) {
    std::string line;
    const auto add = [&line](const std::string& part) {
        line += line.empty() ? part : " · " + part;
    };
    for (const MissedReminder& each : missed) {
        add(MissedReminderText(each, nowUnixSeconds, zone, form));
    }
    if (next) {
        add(NextReminderLine(*next, nowUnixSeconds, zone, form));
    }
    return line;
}

std::string ReminderQuestionTitle(const ReminderQuestion& question, const TimeZone& zone,
                                  ClockForm form) {
    const std::int64_t length = question.list->GetTotalSeconds();
    // TRANSLATORS: the name of a list, its length ("35 min") and the time of
    // day it would end if started now ("07:35").
    return FormatText(Tr("%s — %s, done by %s"), question.list->GetName(),
                      DurationText(length),
                      TimeOfDayTextAt(question.askedUnixSeconds + length, zone, form));
}

std::string ReminderQuestionBody(const ReminderQuestion& question, const TimeZone& zone,
                                 ClockForm form) {
    if (question.startsUnixSeconds != 0) {
        return StartsByItselfText(question.startsUnixSeconds - question.askedUnixSeconds);
    }
    const std::string ask = Tr("Start it now?");
    if (!question.late) {
        return ask;
    }
    // TRANSLATORS: the question "Start it now?", then the time of day the
    // list was planned to start ("07:00").
    return FormatText(Tr("%s (planned %s)"), ask,
                      TimeOfDayTextAt(question.plannedUnixSeconds, zone, form));
}

std::string StartsByItselfText(std::int64_t secondsLeft) {
    const long long left = secondsLeft < 0 ? 0 : secondsLeft;
    // TRANSLATORS: a list whose reminder starts it without asking, unless
    // the user cancels within these seconds.
    return FormatText(TrPlural("Starts by itself in %lld second.", "Starts by itself in %lld seconds.",
                               static_cast<unsigned long>(left)),
                      left);
}

}  // namespace quillmark
