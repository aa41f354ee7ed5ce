/*
 * Checks the reader against fixed visit lengths and epoch values in Berlin time, compares it with
 * LocalSecondsBetween, and then tries texts it must refuse. Each test sets its time zone before it
 * makes the reader, because the reader keeps a day's offset from the first text it reads of that
 * day.
 */
#include "util/LocalTimeReader.h"

#include <gtest/gtest.h>

#include "tests/ScopedTimeZone.h"
#include "util/DateTimeUtility.h"

namespace quillmark {
namespace {

using testing::ScopedTimeZone;

// Visits in Berlin around the two changes of 2026: the clocks go from 02:00
// to 03:00 on 29 March and from 03:00 back to 02:00 on 25 October. Each
// lasts what a stopwatch would have shown, not what the wall-clock texts
// subtract to.
const struct {
    const char* name;
    const char* started;
    const char* stopped;
    // Real elapsed time: 01:30 to 03:30 on 29 March is two hours on the clock but 3600 seconds
    // here, as the hour from 02:00 was skipped.
    long long seconds;
} kVisits[] = {
    {"across the spring change", "2026-03-29 01:30:00", "2026-03-29 03:30:00", 3600},
    {"up to the spring change", "2026-03-29 01:00:00", "2026-03-29 01:59:59", 3599},
    {"overnight into summer time", "2026-03-28 22:00:00", "2026-03-29 06:00:00", 7 * 3600},
    {"across the autumn change", "2026-10-25 01:30:00", "2026-10-25 03:30:00", 3 * 3600},
    {"into the repeated hour (its first time)", "2026-10-25 01:30:00", "2026-10-25 02:30:00", 3600},
    {"out of the repeated hour (its first time)", "2026-10-25 02:30:00", "2026-10-25 03:00:00",
     3600 + 1800},
    {"overnight into winter time", "2026-10-24 22:00:00", "2026-10-25 06:00:00", 9 * 3600},
    {"a whole day with no change", "2026-06-01 00:00:00", "2026-06-02 00:00:00", 86400},
    {"a whole year", "2026-01-01 00:00:00", "2027-01-01 00:00:00", 365 * 86400LL},
    {"reversed", "2026-03-29 03:30:00", "2026-03-29 01:30:00", -3600},
};

TEST(LocalTimeTest, AVisitAcrossADaylightSavingChangeLastsItsRealLength) {
    ScopedTimeZone berlin("Europe/Berlin");
    LocalTimeReader reader;
    for (int pass = 0; pass < 2; ++pass) {  // the second from what the reader keeps
        for (const auto& v : kVisits) {
            long long seconds = 0;
            // 29 March and 25 October open and close with different offsets, so the reader keeps
            // kMixed for them and sends each text through LocalSeconds. A steady day such as 28
            // March keeps -3600, which is added to the wall-clock seconds.
            ASSERT_TRUE(reader.SecondsBetween(v.started, v.stopped, seconds)) << v.name;
            EXPECT_EQ(v.seconds, seconds) << v.name << " pass " << pass;
            // Only the reversed visit sets the two apart: the reader gives -3600, while
            // LocalSecondsBetween is expected to give 0.
            EXPECT_EQ(v.seconds > 0 ? v.seconds : 0, LocalSecondsBetween(v.started, v.stopped))
                << v.name;
        }
    }
}

TEST(LocalTimeTest, TheSecondsAreTheEpochsAndTheRepeatedHourIsItsFirstTime) {
    ScopedTimeZone berlin("Europe/Berlin");
    LocalTimeReader reader;
    const struct {
        const char* text;
        long long seconds;
    } cases[] = {
        {"2026-01-15 12:00:00", 1768474800},  // 11:00 UTC
        {"2026-07-15 12:00:00", 1784109600},  // 10:00 UTC
        {"2026-10-25 02:30:00", 1792888200},  // 00:30 UTC, in summer time
        {"2026-10-25 03:00:00", 1792893600},  // 02:00 UTC
    };
    // The last two cases are half an hour apart on the clock but 5400 seconds in the epoch, since
    // the second run of the repeated hour lies between them.
    for (const auto& c : cases) {
        long long seconds = 0;
        ASSERT_TRUE(reader.ToSeconds(c.text, seconds)) << c.text;
        EXPECT_EQ(c.seconds, seconds) << c.text;
    }
}

TEST(LocalTimeTest, TextsThatAreNoDateTimeAreRefused) {
    ScopedTimeZone utc("UTC");
    LocalTimeReader reader;
    long long seconds = 0;
    // The last text has the right length but a space for its first digit, which a lenient number
    // reader such as strtol would skip.
    for (const char* text : {"", "soon", "2026-02-30 10:00:00", "2026-1-05 10:00:00",
                             "2026-01-05 10:00:0x", "2026-01-05T10:00:00", " 026-01-05 10:00:00"}) {
        EXPECT_FALSE(reader.ToSeconds(text, seconds)) << text;
    }
    EXPECT_EQ(0, LocalSecondsBetween("soon", "2026-01-05 10:00:00"));
    // In UTC the offset is zero, so ten seconds past the epoch's midnight reads as 10.
    EXPECT_TRUE(reader.ToSeconds("1970-01-01 00:00:10", seconds));
    EXPECT_EQ(10, seconds);
}

}  // namespace
}  // namespace quillmark
