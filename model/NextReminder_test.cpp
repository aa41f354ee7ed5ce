/*
 * Checks the search for the next reminder, first on single schedules and then across the lists of
 * a TaskListManager. The first test is a table: each row gives a zone, rules, a list length, a
 * current moment and the expected answer, and one loop runs the rows through NextReminder. The
 * zone is process-wide state held in TZ, so ScopedZone sets it for a test and restores it at the
 * end. At turns the written moments into Unix seconds without using that zone, so expected values
 * stay independent of the conversion under test.
 */
#include "model/NextReminder.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include "model/TaskList.h"
#include "model/TaskListManager.h"
#include "util/SystemTimeZone.h"

namespace quillmark {
namespace {

using Kind = ScheduleRule::Kind;

// Sets TZ for one test and gives it back.
class ScopedZone {
public:
    // The old value is copied into a string before Set runs, because setenv may invalidate the
    // pointer getenv returned.
    explicit ScopedZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            old_ = old;
            hadOld_ = true;
        }
        Set(zone);
    }
    ~ScopedZone() {
        // An unset TZ and an empty one mean different things to the C library, so hadOld_ decides
        // between restoring a text and removing the variable. The tzset after it makes the library
        // reread the result.
        hadOld_ ? ::setenv("TZ", old_.c_str(), 1) : ::unsetenv("TZ");
        ::tzset();
    }
    // Changing the variable alone is not enough: localtime_r, for one, need not reread TZ, so
    // tzset applies the new zone at once.
    void Set(const char* zone) {
        ::setenv("TZ", zone, 1);
        ::tzset();
    }

private:
    std::string old_;
    bool hadOld_ = false;
};

// "2026-03-29 03:30 +02" (seconds optional) as a moment; the offset is
// written out, so the cases do not lean on the code they check.
std::int64_t At(const std::string& text) {
    std::tm tm{};
    int offset = 0;
    int second = 0;
    // Without seconds, as in "2026-03-29 03:30 +02", this scan stops at the missing second colon
    // with five fields read. The shorter format then reads the text again from the start and
    // overwrites them, and second stays 0.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d %d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday,
                    &tm.tm_hour, &tm.tm_min, &second, &offset) != 7) {
        EXPECT_EQ(std::sscanf(text.c_str(), "%d-%d-%d %d:%d %d", &tm.tm_year, &tm.tm_mon,
                              &tm.tm_mday, &tm.tm_hour, &tm.tm_min, &offset),
                  6)
            << text;
    }
    // A tm counts years from 1900 and months from 0, so 2026-03 becomes 126 and 2.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    tm.tm_sec = second;
    // timegm reads the fields as UTC whatever TZ says, and taking off the offset gives the real
    // moment: 03:30 +02 is 01:30 UTC. Offsets are whole hours here.
    return static_cast<std::int64_t>(::timegm(&tm)) - offset * 3600;
}

// Takes the time as hour and minute: 6, 25 gives minute 385 of the day.
ScheduleRule Rule(std::uint8_t days, int hour, int minute, Kind kind = Kind::StartAt) {
    return ScheduleRule{days, hour * 60 + minute, kind};
}

constexpr std::uint8_t kMondayOnly = ScheduleRule::kMonday;
// Seconds in a minute, so 35 * kMinutes is a list of 2100 seconds.
constexpr int kMinutes = 60;

// 2026-01-02 is a Friday, which the weekday and weekend cases build on. A DoneBy rule is searched
// by its start, not its end: a 30-hour list due on the 6th at 07:00 starts on the 5th at 01:00, so
// the due day can lie beyond tomorrow. In spring Berlin jumps from 02:00 to 03:00, so one real
// hour before 03:30 +02 is 01:30 +01.
TEST(NextReminderTest, FindsTheFirstReminderAfterNow) {
    const struct {
        const char* name;
        const char* zone;
        Schedule rules;
        // Matters to DoneBy rules only; a StartAt rule reminds at its own time whatever the
        // length.
        std::int64_t listSeconds;
        const char* now;
        const char* expected;  // nullptr: none
        // Index into rules of the rule that should give the reminder; not compared when none is
        // expected.
        std::size_t rule;
    } cases[] = {
        {"later today", "Europe/Berlin", {Rule(ScheduleRule::kWeekdays, 7, 0)}, 0,
         "2026-01-02 06:50 +01", "2026-01-02 07:00 +01", 0},
        {"at the moment itself: the next one, over the weekend", "Europe/Berlin",
         {Rule(ScheduleRule::kWeekdays, 7, 0)}, 0, "2026-01-02 07:00 +01",
         "2026-01-05 07:00 +01", 0},
        {"weekends only", "Europe/Berlin", {Rule(ScheduleRule::kWeekend, 9, 0)}, 0,
         "2026-01-02 12:00 +01", "2026-01-03 09:00 +01", 0},
        {"several rules: the weekend's comes first on a Friday", "Europe/Berlin",
         {Rule(ScheduleRule::kWeekdays, 7, 0), Rule(ScheduleRule::kWeekend, 9, 0)}, 0,
         "2026-01-02 08:00 +01", "2026-01-03 09:00 +01", 1},
        {"several rules at one moment: the first", "Europe/Berlin",
         {Rule(ScheduleRule::kEveryDay, 7, 0, Kind::DoneBy), Rule(ScheduleRule::kEveryDay, 6, 25)},
         35 * kMinutes, "2026-01-02 05:00 +01", "2026-01-02 06:25 +01", 0},
        {"done by: starts the list's length before", "Europe/Berlin",
         {Rule(ScheduleRule::kEveryDay, 7, 0, Kind::DoneBy)}, 35 * kMinutes,
         "2026-01-02 06:00 +01", "2026-01-02 06:25 +01", 0},
        {"done by, too late to start today: tomorrow", "Europe/Berlin",
         {Rule(ScheduleRule::kEveryDay, 7, 0, Kind::DoneBy)}, 35 * kMinutes,
         "2026-01-02 06:30 +01", "2026-01-03 06:25 +01", 0},
        {"done by just after midnight starts the evening before", "Europe/Berlin",
         {Rule(kMondayOnly, 0, 10, Kind::DoneBy)}, 35 * kMinutes, "2026-01-04 20:00 +01",
         "2026-01-04 23:35 +01", 0},
        {"a list longer than a day", "Europe/Berlin",
         {Rule(ScheduleRule::kEveryDay, 7, 0, Kind::DoneBy)}, 30 * 60 * kMinutes,
         "2026-01-05 00:00 +01", "2026-01-05 01:00 +01", 0},
        {"an empty list is done by its start", "Europe/Berlin",
         {Rule(ScheduleRule::kEveryDay, 7, 0, Kind::DoneBy)}, 0, "2026-01-02 06:00 +01",
         "2026-01-02 07:00 +01", 0},
        {"midnight", "Europe/Berlin", {Rule(kMondayOnly, 0, 0)}, 0, "2026-01-04 23:59:59 +01",
         "2026-01-05 00:00 +01", 0},
        {"the last minute of a day", "Europe/Berlin", {Rule(kMondayOnly, 23, 59)}, 0,
         "2026-01-05 00:00 +01", "2026-01-05 23:59 +01", 0},
        {"spring: a skipped 02:30 comes an hour after 01:30", "Europe/Berlin",
         {Rule(ScheduleRule::kEveryDay, 2, 30)}, 0, "2026-03-29 00:00 +01",
         "2026-03-29 03:30 +02", 0},
        {"spring: the hour before the jump is as always", "Europe/Berlin",
         {Rule(ScheduleRule::kEveryDay, 1, 59)}, 0, "2026-03-29 00:00 +01",
         "2026-03-29 01:59 +01", 0},
        {"spring: a list's length is real time across the jump", "Europe/Berlin",
         {Rule(ScheduleRule::kEveryDay, 3, 30, Kind::DoneBy)}, 60 * kMinutes,
         "2026-03-29 00:00 +01", "2026-03-29 01:30 +01", 0},
        {"spring: the day after has its own offset", "Europe/Berlin",
         {Rule(ScheduleRule::kEveryDay, 2, 30)}, 0, "2026-03-29 03:30 +02",
         "2026-03-30 02:30 +02", 0},
        {"autumn: a repeated 02:30 comes the first time", "Europe/Berlin",
         {Rule(ScheduleRule::kEveryDay, 2, 30)}, 0, "2026-10-25 00:00 +02",
         "2026-10-25 02:30 +02", 0},
        {"autumn: and never the second time", "Europe/Berlin",
         {Rule(ScheduleRule::kEveryDay, 2, 30)}, 0, "2026-10-25 02:30 +02",
         "2026-10-26 02:30 +01", 0},
        {"autumn: after the repeated hour, winter time", "Europe/Berlin",
         {Rule(ScheduleRule::kEveryDay, 3, 0)}, 0, "2026-10-25 00:00 +02",
         "2026-10-25 03:00 +01", 0},
        {"the local day, not UTC's: late Friday in New York", "America/New_York",
         {Rule(ScheduleRule::kWeekdays, 7, 0)}, 0, "2026-01-02 23:30 -05",
         "2026-01-05 07:00 -05", 0},
        {"a zone far east of UTC", "Pacific/Kiritimati", {Rule(kMondayOnly, 7, 0)}, 0,
         "2026-01-04 20:00 +14", "2026-01-05 07:00 +14", 0},
        {"off: no rules", "Europe/Berlin", {}, 0, "2026-01-02 06:00 +01", nullptr, 0},
        {"a rule without a day", "Europe/Berlin", {Rule(0, 7, 0)}, 0, "2026-01-02 06:00 +01",
         nullptr, 0},
        {"a time outside the day is left out", "Europe/Berlin",
         {ScheduleRule{ScheduleRule::kEveryDay, 24 * 60, Kind::StartAt},
          Rule(ScheduleRule::kEveryDay, 8, 0)},
         0, "2026-01-02 06:00 +01", "2026-01-02 08:00 +01", 1},
    };
    // The starting zone is a placeholder, replaced by each case; the object is here to restore TZ
    // after the last one.
    ScopedZone zone("UTC");
    // One object serves all cases, so they count on it following the zone in force at each call,
    // not the one at its construction.
    const SystemTimeZone system;
    for (const auto& c : cases) {
        zone.Set(c.zone);
        const auto reminder = NextReminder(c.rules, c.listSeconds, At(c.now), system);
        if (c.expected == nullptr) {
            EXPECT_FALSE(reminder) << c.name;
            continue;
        }
        // ASSERT rather than EXPECT, since the lines below dereference the result; a failure here
        // ends the test and skips the remaining cases.
        ASSERT_TRUE(reminder) << c.name;
        EXPECT_EQ(reminder->unixSeconds, At(c.expected)) << c.name;
        EXPECT_EQ(reminder->rule, c.rule) << c.name;
        // Looks up the expected rule, not the reported one, so a wrong index in the result cannot
        // read outside the rules.
        const bool doneBy = c.rules[c.rule].kind == Kind::DoneBy;
        // The due moment is the end for DoneBy and the start itself for StartAt: 06:25 and 07:00
        // are 2100 seconds apart.
        EXPECT_EQ(reminder->dueUnixSeconds - reminder->unixSeconds, doneBy ? c.listSeconds : 0)
            << c.name;
    }
}

TEST(NextReminderTest, TheListsLengthIsItsTimersAndTheEarliestListReminds) {
    ScopedZone zone("Europe/Berlin");
    TaskListManager lists;
    auto morning = lists.AddList("Morning");
    morning->AddActivity(ActivityType::Timer, "Shower", -1)->SetDuration(10 * kMinutes);
    // The reminder's 50 minutes must not count: the total below is 10 + 25 = 35.
    morning->AddActivity(ActivityType::Reminder, "Pills", -1)->SetDuration(50 * kMinutes);
    morning->AddActivity(ActivityType::Timer, "Breakfast", -1)->SetDuration(25 * kMinutes);
    EXPECT_EQ(morning->GetTotalSeconds(), 35 * kMinutes);
    // Due at 07:00 with 35 minutes of timers, this list reminds at 06:25, five minutes before the
    // next list's 06:30 although its rule names the later time.
    morning->SetSchedule({Rule(ScheduleRule::kEveryDay, 7, 0, Kind::DoneBy)});
    auto later = lists.AddList("Later");
    later->SetSchedule({Rule(ScheduleRule::kEveryDay, 6, 30)});
    lists.AddList("Unscheduled");

    const SystemTimeZone system;
    auto next = NextListReminder(lists, At("2026-01-02 06:00 +01"), system);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->list, morning);
    EXPECT_EQ(next->reminder.unixSeconds, At("2026-01-02 06:25 +01"));

    // A reminder at exactly the current moment is no longer next, so the first list moves on to
    // tomorrow and the 06:30 one wins.
    next = NextListReminder(lists, At("2026-01-02 06:25 +01"), system);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->list, later);

    // With no lists there is nothing to find, and the result is empty.
    EXPECT_FALSE(NextListReminder(TaskListManager(), At("2026-01-02 06:00 +01"), system));
}

// If the copy kept the rules, both lists would remind at the same moments.
TEST(NextReminderTest, ADuplicateHasNoSchedule) {
    TaskList list("Morning");
    list.SetSchedule({Rule(ScheduleRule::kWeekdays, 7, 0)});
    EXPECT_TRUE(list.Duplicate()->GetSchedule().empty());
}

}  // namespace
}  // namespace quillmark
