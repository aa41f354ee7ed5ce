/*
 * Checks date-time formatting, text validation and the reading of instants as local time by
 * running tables of cases. Where a table allows a null expected text, it stands for a refusal, and
 * the output string starts as "unchanged" so that a refusal can be seen to leave it alone. Cases
 * that depend on local time set a zone for their own scope, and the current time comes from a fake
 * clock set in milliseconds.
 */
#include "util/DateTimeUtility.h"

#include <gtest/gtest.h>

#include "tests/FakeWallClock.h"
#include "tests/ScopedTimeZone.h"

namespace quillmark {
namespace {

TEST(DateTimeUtilityTest, FormatDateTimeValidatesBeforeWriting) {
    const struct {
        int y, mo, d, h, mi, s;
        const char* expected;  // nullptr: refused
    } cases[] = {
        {2017, 2, 29, 0, 0, 0, "2017-02-29 00:00:00"},  // 29 Feb accepted every year
        {7, 1, 2, 3, 4, 5, "0007-01-02 03:04:05"},
        {9999, 12, 31, 23, 59, 59, "9999-12-31 23:59:59"},
        {2017, 4, 31, 0, 0, 0, nullptr},
        {2017, 2, 30, 0, 0, 0, nullptr},
        {2017, 13, 1, 0, 0, 0, nullptr},
        {2017, 1, 1, 24, 0, 0, nullptr},
        {2017, 1, 1, 0, 0, 60, nullptr},
        {-1, 1, 1, 0, 0, 0, nullptr},
        {10000, 1, 1, 0, 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        std::string text = "unchanged";
        const bool ok = FormatDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s, text);
        EXPECT_EQ(c.expected != nullptr, ok) << c.y << "-" << c.mo << "-" << c.d;
        // A refused row expects the starting text back, so writing part of the form before failing
        // would show up here.
        EXPECT_EQ(c.expected ? c.expected : "unchanged", text);
    }
}

// The refused texts fail in different ways: a missing zero leaves 18 characters, two have wrong
// separators, and 31 June has the right shape but an impossible day.
TEST(DateTimeUtilityTest, IsValidDateTimeTextChecksShapeAndFields) {
    EXPECT_TRUE(IsValidDateTimeText("2017-01-26 10:05:00"));
    EXPECT_FALSE(IsValidDateTimeText("2017-1-26 10:05:00"));
    EXPECT_FALSE(IsValidDateTimeText("2017/01/26 10:05:00"));
    EXPECT_FALSE(IsValidDateTimeText("2017-01-26T10:05:00"));
    EXPECT_FALSE(IsValidDateTimeText("2017-06-31 10:05:00"));
    EXPECT_FALSE(IsValidDateTimeText(""));
}

// Central European time by its rule (no time zone files needed): summer
// time from the last Sunday of March, 02:00, to the last Sunday of October,
// 03:00.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

// 1'774'746'000 is 01:00 UTC, when the zone goes from one to two hours ahead, so the local reading
// jumps to 03:00. 1'792'888'200 and the instant 3600 seconds later are 00:30 and 01:30 UTC; with
// two hours and then one hour added, both read 02:30.
TEST(DateTimeUtilityTest, AnInstantReadsAsTheLocalTimeOfTheZone) {
    const struct {
        const char* zone;
        long long unixSeconds;
        const char* expected;  // nullptr: no date-time
    } cases[] = {
        {"UTC", 0, "1970-01-01 00:00:00"},
        {"UTC", -1, "1969-12-31 23:59:59"},
        {"UTC", 1'800'000'000, "2027-01-15 08:00:00"},
        {kCentralEurope, 1'800'000'000, "2027-01-15 09:00:00"},
        // The clocks go forward: 01:59:59 is followed by 03:00:00.
        {kCentralEurope, 1'774'745'999, "2026-03-29 01:59:59"},
        {kCentralEurope, 1'774'746'000, "2026-03-29 03:00:00"},
        // They go back: 02:30 comes twice, an hour apart.
        {kCentralEurope, 1'792'888'200, "2026-10-25 02:30:00"},
        {kCentralEurope, 1'792'891'800, "2026-10-25 02:30:00"},
        {"UTC", 253'402'300'800, nullptr},  // year 10000
    };
    for (const auto& c : cases) {
        // Must be in place before the conversion, which depends on the zone's rules; it lasts for
        // one row.
        testing::ScopedTimeZone zone(c.zone);
        std::string text = "unchanged";
        DateTimeTextAt(c.unixSeconds, text);
        EXPECT_EQ(c.expected ? c.expected : "unchanged", text) << c.zone << " " << c.unixSeconds;
    }
}

// Milliseconds have to be floored to seconds: -1 ms lies in second -1, while a division truncating
// towards zero would give second 0 and read 1970-01-01 00:00:00.
TEST(DateTimeUtilityTest, TheCurrentTimeIsTheWallClocksInWholeSeconds) {
    testing::ScopedTimeZone utc("UTC");
    testing::FakeWallClock clock;
    const struct {
        std::int64_t unixMilliseconds;
        const char* expected;
    } cases[] = {
        {1'800'000'000'999, "2027-01-15 08:00:00"},  // the second is not rounded up
        {-1, "1969-12-31 23:59:59"},                 // nor, before 1970, towards 1970
    };
    for (const auto& c : cases) {
        clock.now = c.unixMilliseconds;
        std::string text;
        CurrentDateTimeText(clock, text);
        EXPECT_EQ(c.expected, text) << c.unixMilliseconds;
    }
}

}  // namespace
}  // namespace quillmark
