/*
 * Tests the day arithmetic, the ranges of the period choices and the filling of the time buckets.
 * Dates go in and come out as text, through Day and DayText, so a failure shows a readable date
 * instead of a day number. The expected values sit at the edges: days before 1970, zones on either
 * side of midnight, December, and buckets cut by the range.
 */
#include "ui/StatisticsBuckets.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/FakeWallClock.h"
#include "tests/ScopedTimeZone.h"

namespace quillmark {
namespace {

// EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value; a bad
// text therefore yields 0 and the test goes on.
int Day(const char* text) {
    int number = 0;
    EXPECT_TRUE(ParseDayText(text, number)) << text;
    return number;
}

TEST(StatisticsBucketsTest, DayNumbersRoundTripAndKnowTheWeekday) {
    for (const char* text : {"1970-01-01", "1969-12-31", "2000-02-29", "2024-12-31", "2025-03-03",
                             "0001-01-01", "9999-12-31"}) {
        EXPECT_EQ(text, DayText(Day(text)));
    }
    EXPECT_EQ(0, Day("1970-01-01"));
    EXPECT_EQ(0, Weekday(Day("2025-03-03")));  // a Monday
    EXPECT_EQ(6, Weekday(Day("1969-12-28")));  // a Sunday before day 0
    int number = 0;
    // Each text fails for another reason: empty, one character short, no such day, a time behind
    // the date, and letters where the length and dashes are right.
    for (const char* bad : {"", "2025-3-03", "2025-02-30", "2025-03-03 07:00", "abcd-ef-gh"}) {
        EXPECT_FALSE(ParseDayText(bad, number)) << bad;
    }
}

// Today is the local date: the same instant is another day in another zone.
TEST(StatisticsBucketsTest, TodayIsTheWallClocksLocalDate) {
    // At 23:30 UTC it is 00:30 of the next day in the zone one hour ahead and 18:30 of the same
    // day in the one five hours behind.
    const struct {
        const char* zone;
        std::int64_t unixSeconds;
        const char* today;
    } cases[] = {
        {"UTC", 1'772'926'200, "2026-03-07"},  // 2026-03-07 23:30:00 UTC
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1'772'926'200, "2026-03-08"},
        {"EST5EDT,M3.2.0,M11.1.0", 1'772'926'200, "2026-03-07"},
        {"UTC", 0, "1970-01-01"},
    };
    for (const auto& c : cases) {
        testing::ScopedTimeZone zone(c.zone);
        testing::FakeWallClock clock;
        clock.now = c.unixSeconds * 1000;
        EXPECT_EQ(c.today, DayText(TodayOf(clock))) << c.zone << " " << c.unixSeconds;
    }
}

TEST(StatisticsBucketsTest, RangesOfTheChoices) {
    const int today = Day("2025-03-05");  // a Wednesday
    const struct {
        PeriodChoice choice;
        const char* from;
        const char* to;
        const char* first;
        const char* last;
    } cases[] = {
        {PeriodChoice::ThisWeek, "", "", "2025-03-03", "2025-03-09"},
        {PeriodChoice::ThisMonth, "", "", "2025-03-01", "2025-03-31"},
        {PeriodChoice::ThisYear, "", "", "2025-01-01", "2025-12-31"},
        {PeriodChoice::All, "", "", "", ""},
        {PeriodChoice::Between, "2025-02-10", "2025-01-20", "2025-01-20", "2025-02-10"},
    };
    for (const auto& c : cases) {
        // Only Between has ends; Day would report an empty text as a failure.
        const int from = *c.from ? Day(c.from) : 0;
        const int to = *c.to ? Day(c.to) : 0;
        const auto range = RangeFor(c.choice, today, from, to, "Morning");
        EXPECT_EQ(c.first, range.firstDay) << static_cast<int>(c.choice);
        EXPECT_EQ(c.last, range.lastDay) << static_cast<int>(c.choice);
        EXPECT_EQ("Morning", range.listName);
    }
    // In December the next month's first lies in the following year.
    const auto december = RangeFor(PeriodChoice::ThisMonth, Day("2024-12-15"), 0, 0, "");
    EXPECT_EQ("2024-12-31", december.lastDay);
}

// Leaves out the year and the visits; each bucket ends with a space, which the expected texts
// include.
std::string Describe(const std::vector<TimeBucket>& buckets) {
    std::ostringstream text;
    for (const auto& b : buckets) {
        text << DayText(b.firstDay).substr(5) << ".." << DayText(b.lastDay).substr(5) << "="
             << b.seconds << " ";
    }
    return text.str();
}

TEST(StatisticsBucketsTest, BucketsCoverTheRangeWithEmptyOnesIncluded) {
    const std::vector<DayTotal> days = {
        {"2025-03-03", 60, 1},
        {"2025-03-05", 120, 2},
        {"2025-04-30", 30, 1},
        {"bad", 999, 1},  // no day: left out
    };
    // Starts with a value other than the expected one, so the check below proves that the call set
    // it.
    BucketSize size = BucketSize::Month;
    EXPECT_EQ("03-03..03-03=60 03-04..03-04=0 03-05..03-05=120 03-06..03-06=0 ",
              Describe(MakeTimeBuckets({"2025-03-03", "2025-03-06", ""}, days, size)));
    EXPECT_EQ(BucketSize::Day, size);

    // 88 days are more than 62, hence weeks. Thirteen Mondays from 3 March to 26 May start them,
    // and 4 May, the end of the ninth, still takes in the total of 30 April.
    auto weeks = MakeTimeBuckets({"2025-03-05", "2025-05-31", ""}, days, size);
    EXPECT_EQ(BucketSize::Week, size);
    ASSERT_EQ(13u, weeks.size());
    EXPECT_EQ("03-05..03-09=120 ", Describe({weeks.front()}));  // 3 March is before the range
    EXPECT_EQ("05-26..05-31=0 ", Describe({weeks.back()}));
    EXPECT_EQ("04-28..05-04=30 ", Describe({weeks[8]}));

    // An open range runs from the first to the last day with visits.
    auto open = MakeTimeBuckets({"", "", ""}, days, size);
    EXPECT_EQ(BucketSize::Day, size);  // 59 days
    ASSERT_EQ(59u, open.size());
    EXPECT_EQ("03-03..03-03=60 ", Describe({open.front()}));
    EXPECT_EQ("04-30..04-30=30 ", Describe({open.back()}));

    // 786 days exceed 731, hence months: 12 + 12 + 3 = 27. The last one sums 60 + 120 = 180 and
    // leaves out 30 April, which is past the range.
    auto years = MakeTimeBuckets({"2023-01-15", "2025-03-10", ""}, days, size);
    EXPECT_EQ(BucketSize::Month, size);
    ASSERT_EQ(27u, years.size());
    EXPECT_EQ("01-15..01-31=0 ", Describe({years.front()}));
    EXPECT_EQ("03-01..03-10=180 ", Describe({years.back()}));

    EXPECT_TRUE(MakeTimeBuckets({"", "", ""}, {}, size).empty());
    // A closed range needs no totals to have its buckets.
    EXPECT_EQ(7u, MakeTimeBuckets({"2025-03-03", "2025-03-09", ""}, {}, size).size());
}

}  // namespace
}  // namespace quillmark
