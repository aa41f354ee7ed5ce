#include "ui/HistoryTexts.h"

#include "ui/StatisticsTexts.h"
#include "util/DateTimeUtility.h"
#include "util/LocaleForms.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

std::string DayText(const DateTimeFields& fields) {
    // TRANSLATORS: a day in the session viewer's summary, as a strftime
    // pattern: "Monday 4 January" (%A the weekday, %-d the day without a
    // leading zero, %B the month's name).
    return FormatDateFields(Tr("%A %-d %B"), fields);
}

}  // namespace

std::string LengthText(long long seconds) {
    if (seconds < 0) {
        seconds = 0;
    }
    if (seconds < 60) {
        // TRANSLATORS: a length in seconds, short: "45 s".
        return FormatText(Tr("%s s"), ShownInteger(seconds));
    }
    if (seconds < 600 && seconds % 60 != 0) {
        // TRANSLATORS: a length in minutes and seconds, short: "4 min 30 s".
        return FormatText(Tr("%s min %s s"), ShownInteger(seconds / 60),
                          ShownInteger(seconds % 60));
    }
    return DurationText(seconds);
}

std::string DoneText(long long done, long long visits) {
    // TRANSLATORS: activities done of all in a session: "8 of 10".
    return FormatText(Tr("%s of %s"), ShownInteger(done), ShownInteger(visits));
}

std::string SummaryLine(const std::string& listName, const SessionSummary& summary) {
    std::string line = listName;
    DateTimeFields from;
    DateTimeFields to;
    if (ParseDateTimeText(summary.started, from)) {
        std::string when;
        if (!ParseDateTimeText(summary.stopped, to)) {
            when = DayText(from) + ", " + ShownClockTime(from);
        } else if (summary.started.compare(0, 10, summary.stopped, 0, 10) == 0) {
            // TRANSLATORS: the day and the times a session ran: "Monday 4
            // January, 07:02–07:41" (an en dash between the times).
            when = FormatText(Tr("%1$s, %2$s\u2013%3$s"), DayText(from), ShownClockTime(from),
                              ShownClockTime(to));
        } else {
            // TRANSLATORS: a session that ended on a later day: "Monday 4
            // January, 23:50 – Tuesday 5 January, 00:20".
            when = FormatText(Tr("%1$s, %2$s \u2013 %3$s, %4$s"), DayText(from),
                              ShownClockTime(from), DayText(to), ShownClockTime(to));
        }
        line += (line.empty() ? "" : " \u2014 ") + when;
    }
    line += (line.empty() ? "" : ", ") + LengthText(summary.seconds);
    // TRANSLATORS: the end of the session viewer's summary: "8 of 10 done";
    // %s is "8 of 10".
    line += ", " + FormatText(Tr("%s done"), DoneText(summary.done, summary.visits));
    return line;
}

}  // namespace quillmark
