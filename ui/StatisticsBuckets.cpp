/*
 * Turns calendar dates into day numbers and back, and builds the date ranges and chart buckets of
 * the statistics on top of them. RangeFor writes a range as date texts, with empty texts for an
 * open end; MakeTimeBuckets parses these again, picks a bucket size from the length and adds the
 * day totals to the buckets. Because days are plain integers, the length of months and leap years
 * matters only in DayNumber and FromDayNumber.
 */
#include "ui/StatisticsBuckets.h"

#include <algorithm>
#include <cstdio>

#include "util/DateTimeUtility.h"
#include "util/WallClock.h"

namespace quillmark {

int DayNumber(const CalendarDay& date) {
    // The proleptic Gregorian count of days (H. Hinnant's days_from_civil).
    const int y = date.year - (date.month <= 2 ? 1 : 0);
    // Integer division truncates towards zero, so a negative year is shifted first to round down:
    // y = -1 gives (-1 - 399) / 400 = -1, not 0.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    // Years are counted from March, which puts the leap day last. (153 * m + 2) / 5 is the number
    // of days before month m: April is m = 1 and gives 31. For 1970-01-01, m = 10 gives 306.
    const int dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CalendarDay FromDayNumber(int number) {
    const int z = number + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int dayOfEra = z - era * 146097;
    // Takes out the leap days before dividing by 365. Day number 0 has dayOfEra 135080: (135080 -
    // 92 + 3 - 0) / 365 = 369, which becomes 1970 because January belongs to the March year
    // before.
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int mp = (5 * dayOfYear + 2) / 153;
    CalendarDay date;
    date.day = dayOfYear - (153 * mp + 2) / 5 + 1;
    date.month = mp < 10 ? mp + 3 : mp - 9;
    date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
    return date;
}

// Adding 7 keeps the sum positive for days before 1970: -4 gives (-4 + 7 + 3) % 7 = 6, a Sunday.
int Weekday(int number) {
    // 1970-01-01 was a Thursday.
    return ((number % 7) + 7 + 3) % 7;
}

bool ParseDayText(const std::string& text, int& number) {
    CalendarDay date;
    char tail = 0;
    // The length is tested first, so the indexing below stays in range. A fourth conversion, into
    // tail, means trailing text. The dash positions reject what sscanf lets through, such as a
    // leading space in " 2025-1-01". On failure number is unchanged.
    if (text.size() != 10 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &date.year, &date.month, &date.day, &tail) !=
            3 ||
        text[4] != '-' || text[7] != '-' ||
        !IsValidDateTime(date.year, date.month, date.day, 0, 0, 0)) {
        return false;
    }
    // 29 February of a common year is a valid stored text; it is 1 March.
    number = DayNumber(date);
    return true;
}

int TodayOf(const WallClock& clock) {
    DateTimeFields now;
    if (!LocalDateTimeAt(UnixSecondsOf(clock.UnixMilliseconds()), now)) {
        return 0;
    }
    return DayNumber({now.year, now.month, now.day});
}

std::string DayText(int number) {
    const CalendarDay date = FromDayNumber(number);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

StatisticsRange RangeFor(PeriodChoice choice, int today, int from, int to,
                         const std::string& listName) {
    const CalendarDay date = FromDayNumber(today);
    int first = today;
    int last = today;
    switch (choice) {
        case PeriodChoice::ThisWeek:
            first = today - Weekday(today);
            last = first + 6;
            break;
        case PeriodChoice::ThisMonth:
            first = DayNumber({date.year, date.month, 1});
            // The day before the next month's first, which spares a table of month lengths.
            last = (date.month == 12 ? DayNumber({date.year + 1, 1, 1})
                                     : DayNumber({date.year, date.month + 1, 1})) -
                   1;
            break;
        case PeriodChoice::ThisYear:
            first = DayNumber({date.year, 1, 1});
            last = DayNumber({date.year, 12, 31});
            break;
        case PeriodChoice::All:
            return {"", "", listName};
        case PeriodChoice::Between:
            first = std::min(from, to);
            last = std::max(from, to);
            break;
    }
    return {DayText(first), DayText(last), listName};
}

BucketSize ChooseBucketSize(int dayCount) {
    // 62 is two months of 31 days, 731 two years with one leap day; both limits belong to the
    // finer size.
    if (dayCount <= 62) {
        return BucketSize::Day;
    }
    return dayCount <= 731 ? BucketSize::Week : BucketSize::Month;
}

namespace {

int BucketStart(int day, BucketSize size) {
    switch (size) {
        case BucketSize::Day:
            return day;
        case BucketSize::Week:
            return day - Weekday(day);
        case BucketSize::Month: {
            const CalendarDay date = FromDayNumber(day);
            return DayNumber({date.year, date.month, 1});
        }
    }
    return day;
}

// Expects a value from BucketStart: adding 7 reaches a Monday only from a Monday.
int NextBucketStart(int start, BucketSize size) {
    switch (size) {
        case BucketSize::Day:
            return start + 1;
        case BucketSize::Week:
            return start + 7;
        case BucketSize::Month: {
            const CalendarDay date = FromDayNumber(start);
            return date.month == 12 ? DayNumber({date.year + 1, 1, 1})
                                    : DayNumber({date.year, date.month + 1, 1});
        }
    }
    return start + 1;
}

}  // namespace

// The totals must come in ascending day order: the first and last entry serve as open ends, and
// the buckets are walked only once. The pointers collected here refer into days.
std::vector<TimeBucket> MakeTimeBuckets(const StatisticsRange& range,
                                        const std::vector<DayTotal>& days, BucketSize& size) {
    std::vector<std::pair<int, const DayTotal*>> numbered;
    for (const auto& day : days) {
        int number = 0;
        if (ParseDayText(day.day, number)) {
            numbered.emplace_back(number, &day);
        }
    }
    int first = 0;
    int last = 0;
    if (!ParseDayText(range.firstDay, first)) {
        if (numbered.empty()) {
            size = BucketSize::Day;
            return {};
        }
        first = numbered.front().first;
    }
    if (!ParseDayText(range.lastDay, last)) {
        if (numbered.empty()) {
            size = BucketSize::Day;
            return {};
        }
        // An end before the given start is raised to it, leaving a single day.
        last = std::max(first, numbered.back().first);
    }
    if (last < first) {
        std::swap(first, last);
    }
    size = ChooseBucketSize(last - first + 1);
    std::vector<TimeBucket> buckets;
    for (int start = BucketStart(first, size); start <= last;
         start = NextBucketStart(start, size)) {
        const int end = NextBucketStart(start, size) - 1;
        // A week or month can begin before the range or end after it. For a range from Wednesday
        // 2025-03-05 the week starts on 03-03, but its bucket covers 03-05 to 03-09.
        buckets.push_back({std::max(start, first), std::min(end, last), 0, 0});
    }
    std::size_t at = 0;
    for (const auto& [number, total] : numbered) {
        while (at < buckets.size() && buckets[at].lastDay < number) {
            ++at;
        }
        if (at == buckets.size()) {
            break;
        }
        // Buckets have no gaps, so only a day before the whole range fails this test.
        if (number >= buckets[at].firstDay) {
            buckets[at].seconds += total->seconds;
            buckets[at].visits += total->visits;
        }
    }
    return buckets;
}

}  // namespace quillmark
