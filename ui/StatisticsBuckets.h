#pragma once

#include <string>
#include <vector>

#include "store/HistoryStatistics.h"

namespace quillmark {

class WallClock;

// A calendar day as a count of days since 1970-01-01 (negative before), so
// that ranges and buckets are plain integer arithmetic.
struct CalendarDay {
    int year = 1970;
    int month = 1;
    int day = 1;
};
int DayNumber(const CalendarDay& day);
CalendarDay FromDayNumber(int number);
// 0 for Monday ... 6 for Sunday.
int Weekday(int number);
// "YYYY-MM-DD"; false for a text that is no valid date.
bool ParseDayText(const std::string& text, int& number);
std::string DayText(int number);
// The local calendar day (TZ) the wall clock reads now; day 0 when the C
// library cannot place its reading.
int TodayOf(const WallClock& clock);

// The ranges the statistics window offers. A week runs Monday to Sunday.
enum class PeriodChoice { ThisWeek, ThisMonth, ThisYear, All, Between };

// The range of a choice on `today`; Between takes `from` and `to` (swapped
// when backwards). All leaves both ends open.
StatisticsRange RangeFor(PeriodChoice choice, int today, int from, int to,
                         const std::string& listName);

// How many days one bar of the time chart covers: a day up to two months,
// a week (Monday to Sunday) up to two years, a month beyond.
enum class BucketSize { Day, Week, Month };
BucketSize ChooseBucketSize(int dayCount);

// One bar of the time chart: the days it covers, clipped to the range.
struct TimeBucket {
    int firstDay = 0;
    int lastDay = 0;
    long long seconds = 0;
    long long visits = 0;
};

// Every bucket from the first to the last day, empty ones included, with
// the day totals that fall in them summed. An open range (All) runs from
// the first to the last day with visits; no visits and an open range give
// no buckets.
std::vector<TimeBucket> MakeTimeBuckets(const StatisticsRange& range,
                                        const std::vector<DayTotal>& days, BucketSize& size);

}  // namespace quillmark
