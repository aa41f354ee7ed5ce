#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "store/Database.h"
#include "tests/HistoryRows.h"
#include "tests/ScopedTimeZone.h"
#include "tests/TempDir.h"

namespace quillmark {
namespace {

using testing::Describe;
using testing::HistorySession;
using testing::TempDir;

// Hand-computed: Morning on 3 March (10 + 30 min), an Evening session that
// starts on 3 March and runs past midnight (30 min on the 3rd, because a
// visit counts on the day it started, and 5 min started on the 4th), a
// Morning session on 5 March whose visits have a stop before the start and
// an unreadable stop (0 each), an undated Evening session, and Morning on
// 1 April (20 min).
const std::vector<HistorySession> kHistory = {
    {"s1",
     "Morning",
     "2025-03-03 07:00:00",
     {{"Stretch", "2025-03-03 07:00:00", "2025-03-03 07:10:00", "100"},
      {"Read", "2025-03-03 07:10:00", "2025-03-03 07:40:00", "50"}}},
    {"s2",
     "Evening",
     "2025-03-03 23:50:00",
     {{"Read", "2025-03-03 23:50:00", "2025-03-04 00:20:00", "100.00000"},
      {"Stretch", "2025-03-04 00:20:00", "2025-03-04 00:25:00", "87.5"}}},
    {"s3",
     "Morning",
     "2025-03-05 07:00:00",
     {{"Stretch", "2025-03-05 07:00:00", "2025-03-05 06:59:00", "100"},
      {"Read", "2025-03-05 07:00:00", "soon", "0"}}},
    {"s4", "Evening", "", {{"Read", "", "", "100"}}},
    {"s5",
     "Morning",
     "2025-04-01 08:00:00",
     {{"Stretch", "2025-04-01 08:00:00", "2025-04-01 08:20:00", "100"}}},
};

// GoogleTest builds a new fixture for each test, so sessions that one test adds do not reach the
// others.
class DatabaseStatisticsTest : public ::testing::Test {
protected:
    // The file is opened by Database first and filled second; the tests then query through the
    // connection that was already open.
    void SetUp() override {
        database_ = std::make_unique<Database>(dir_.File("Content.sdb"));
        ASSERT_TRUE(testing::WriteHistory(dir_.File("Content.sdb"), kHistory));
    }

    // Declared before database_ and therefore destroyed after it, so the database is closed before
    // its directory goes.
    TempDir dir_;
    std::unique_ptr<Database> database_;
};

// The expected text gives seconds/visits per day, then completed/visits and seconds per activity,
// then the totals. For everything, 3 March is 600 + 1800 + 1800 = 4200 seconds in 3 visits, and
// Stretch is 600 + 300 + 0 + 1200 = 2100 with 3 of 4 completed, as 87.5 falls short of 100. The
// undated session is left out, which makes 4 sessions of 5.
TEST_F(DatabaseStatisticsTest, SumsPerDayAndActivityOverTheRangeAndList) {
    // Sessions and visits are each counted by their own start. On 4 March alone there is one visit
    // but no session, because the session it belongs to began at 23:50 the day before.
    const struct {
        const char* name;
        StatisticsRange range;
        const char* expected;
    } cases[] = {
        {"everything",
         {"", "", ""},
         "2025-03-03 4200/3; 2025-03-04 300/1; 2025-03-05 0/2; 2025-04-01 1200/1; | "
         "Stretch 3/4 2100s; Read 1/3 3600s; | sessions 4, visits 7, completed 4, seconds 5700"},
        {"one list in March",
         {"2025-03-01", "2025-03-31", "Morning"},
         "2025-03-03 2400/2; 2025-03-05 0/2; | Stretch 2/2 600s; Read 0/2 1800s; | "
         "sessions 2, visits 4, completed 2, seconds 2400"},
        {"the day after midnight holds only what started on it",
         {"2025-03-04", "2025-03-04", ""},
         "2025-03-04 300/1; | Stretch 0/1 300s; | sessions 0, visits 1, completed 0, seconds 300"},
        {"first and last day both included",
         {"2025-03-03", "2025-03-05", "Evening"},
         "2025-03-03 1800/1; 2025-03-04 300/1; | Read 1/1 1800s; Stretch 0/1 300s; | "
         "sessions 1, visits 2, completed 1, seconds 2100"},
        {"open start",
         {"", "2025-03-03", ""},
         "2025-03-03 4200/3; | Stretch 1/1 600s; Read 1/2 3600s; | "
         "sessions 2, visits 3, completed 2, seconds 4200"},
        {"empty range",
         {"2024-01-01", "2024-12-31", ""},
         "| | sessions 0, visits 0, completed 0, seconds 0"},
        {"range backwards",
         {"2025-04-30", "2025-03-01", ""},
         "| | sessions 0, visits 0, completed 0, seconds 0"},
        {"list with no sessions",
         {"", "", "Nobody's"},
         "| | sessions 0, visits 0, completed 0, seconds 0"},
        {"a quote in the list name stays a value",
         {"", "", "Morning' or '1'='1"},
         "| | sessions 0, visits 0, completed 0, seconds 0"},
    };
    // The case name is streamed into both checks, since the line number of a failure is the same
    // for all cases.
    for (const auto& c : cases) {
        HistoryStatistics statistics;
        statistics.sessions = 99;  // replaced, not added to
        ASSERT_TRUE(database_->GetStatistics(c.range, statistics)) << c.name;
        EXPECT_EQ(c.expected, Describe(statistics)) << c.name;
    }
}

// All three activities have a rate of 1, so the order rests on the tie-breaks: Tea leads with two
// visits, and Nap comes before Walk by name although Walk was visited first.
TEST_F(DatabaseStatisticsTest, EqualRatesPutTheMoreVisitedActivityFirst) {
    // A day in 2026 lies outside the shared history, so the range below sees these four visits
    // alone.
    ASSERT_TRUE(
        testing::WriteHistory(dir_.File("Content.sdb"),
                              {{"s6",
                                "Evening",
                                "2026-01-01 10:00:00",
                                {{"Walk", "2026-01-01 10:00:00", "2026-01-01 10:01:00", "100"},
                                 {"Tea", "2026-01-01 10:01:00", "2026-01-01 10:02:00", "100"},
                                 {"Tea", "2026-01-01 10:02:00", "2026-01-01 10:03:00", "100"},
                                 {"Nap", "2026-01-01 10:03:00", "2026-01-01 10:04:00", "100"}}}}));
    HistoryStatistics statistics;
    ASSERT_TRUE(database_->GetStatistics({"2026-01-01", "2026-01-01", ""}, statistics));
    EXPECT_EQ(
        "2026-01-01 240/4; | Tea 2/2 120s; Nap 1/1 60s; Walk 1/1 60s; | "
        "sessions 1, visits 4, completed 4, seconds 240",
        Describe(statistics));
}

TEST_F(DatabaseStatisticsTest, VisitsAcrossADaylightSavingChangeCountTheirRealLength) {
    // Has to stay in force while GetStatistics runs: the file holds local times as text, and the
    // seconds are worked out inside the query.
    testing::ScopedTimeZone berlin("Europe/Berlin");
    // Two hours on the wall clock each: one real hour when the clocks went
    // forward at 02:00, three when they went back at 03:00.
    ASSERT_TRUE(testing::WriteHistory(
        dir_.File("Content.sdb"),
        {{"spring",
          "Night",
          "2026-03-29 01:30:00",
          {{"Watch", "2026-03-29 01:30:00", "2026-03-29 03:30:00", "100"}}},
         {"autumn",
          "Night",
          "2026-10-25 01:30:00",
          {{"Watch", "2026-10-25 01:30:00", "2026-10-25 03:30:00", "100"}}}}));
    HistoryStatistics statistics;
    ASSERT_TRUE(database_->GetStatistics({"2026-01-01", "2026-12-31", ""}, statistics));
    // The figures per day carry this test. Subtracting wall clock times would give 7200 seconds
    // for each visit, and the total would still be 14400.
    EXPECT_EQ(
        "2026-03-29 3600/1; 2026-10-25 10800/1; | Watch 2/2 14400s; | "
        "sessions 2, visits 2, completed 2, seconds 14400",
        Describe(statistics));
}

// Hand-computed: Morning on 3 March with Stretch paused 2 of its 10 min,
// Read not paused and a second Stretch whose pause, written by hand, is
// longer than the visit (it counts 0, and takes nothing off the first);
// Evening from 23:50 with Read paused 5 of 30 min and, after midnight,
// Stretch paused 1 of 5. Pause rows of a place past the session's visits
// and of no stored session count nowhere.
TEST(DatabasePausedStatisticsTest, PausedTimeIsNotTimeSpent) {
    TempDir dir;
    const std::string path = dir.File("Content.sdb");
    Database database(path);
    ASSERT_TRUE(testing::WriteHistory(
        path, {{"s1",
                "Morning",
                "2025-03-03 07:00:00",
                {{"Stretch", "2025-03-03 07:00:00", "2025-03-03 07:10:00", "100", 120},
                 {"Read", "2025-03-03 07:10:00", "2025-03-03 07:40:00", "50"},
                 {"Stretch", "2025-03-03 07:40:00", "2025-03-03 07:50:00", "100", 9999}}},
               {"s2",
                "Evening",
                "2025-03-03 23:50:00",
                {{"Read", "2025-03-03 23:50:00", "2025-03-04 00:20:00", "100", 300},
                 {"Stretch", "2025-03-04 00:20:00", "2025-03-04 00:25:00", "87.5", 60}}}}));
    ASSERT_TRUE(testing::ExecuteSql(path,
                                    "insert into quillmark_visit_pauses values ('s1',3,500),"
                                    "('s1',-1,500),('gone',0,500);"));
    const struct {
        const char* name;
        StatisticsRange range;
        const char* expected;
    } cases[] = {
        {"everything",
         {"", "", ""},
         "2025-03-03 3780/4; 2025-03-04 240/1; | Stretch 2/3 720s; Read 1/2 3300s; | "
         "sessions 2, visits 5, completed 3, seconds 4020"},
        {"one list",
         {"2025-03-01", "2025-03-31", "Morning"},
         "2025-03-03 2280/3; | Stretch 2/2 480s; Read 0/1 1800s; | "
         "sessions 1, visits 3, completed 2, seconds 2280"},
        {"the day after midnight, of one list",
         {"2025-03-04", "2025-03-04", "Evening"},
         "2025-03-04 240/1; | Stretch 0/1 240s; | sessions 0, visits 1, completed 0, seconds 240"},
        {"the day after midnight, of every list",
         {"2025-03-04", "2025-03-04", ""},
         "2025-03-04 240/1; | Stretch 0/1 240s; | sessions 0, visits 1, completed 0, seconds 240"},
    };
    for (const auto& c : cases) {
        HistoryStatistics statistics;
        ASSERT_TRUE(database.GetStatistics(c.range, statistics)) << c.name;
        EXPECT_EQ(c.expected, Describe(statistics)) << c.name;
    }
    // A pause stored since, by another connection, counts at the next read.
    ASSERT_TRUE(
        testing::ExecuteSql(path, "insert into quillmark_visit_pauses values ('s1',1,600);"));
    HistoryStatistics statistics;
    ASSERT_TRUE(database.GetStatistics({"2025-03-01", "2025-03-31", "Morning"}, statistics));
    EXPECT_EQ(
        "2025-03-03 1680/3; | Stretch 2/2 480s; Read 0/1 1200s; | "
        "sessions 1, visits 3, completed 2, seconds 1680",
        Describe(statistics));
}

TEST_F(DatabaseStatisticsTest, ListNamesOfTheHistoryComeOnceEach) {
    // The entry already in the vector must be gone afterwards. Evening has two sessions and
    // Morning three, the undated one included, yet each name comes once and in sorted order.
    std::vector<std::string> names = {"stale"};
    ASSERT_TRUE(database_->GetSessionListNames(names));
    EXPECT_EQ((std::vector<std::string>{"Evening", "Morning"}), names);
}

// One list's statistics go their own way through the database; on a sample
// of several lists over months, with visits past midnight, reversed and
// unreadable stops, they must equal the statistics of a history holding
// that list's sessions alone.
TEST(DatabaseListStatisticsTest, OneListEqualsAHistoryOfThatListAlone) {
    const char* const lists[] = {"Morning", "Evening", "Study"};
    const char* const names[] = {"Stretch", "Read", "Write", "Walk"};
    std::vector<HistorySession> history;
    unsigned seed = 7;
    const auto next = [&seed](unsigned bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % bound;
    };
    for (int i = 0; i < 240; ++i) {
        const std::string list = lists[next(3)];
        const int month = 1 + static_cast<int>(next(4));
        const int day = 1 + static_cast<int>(next(27));
        const int hour = next(5) == 0 ? 23 : 6 + static_cast<int>(next(12));
        char date[16];
        std::snprintf(date, sizeof date, "2025-%02d-%02d", month, day);
        const auto at = [&](int minutes) {
            char text[32];
            const int total = hour * 60 + minutes;
            // Past midnight the visit runs into the next day.
            std::snprintf(text, sizeof text, "2025-%02d-%02d %02d:%02d:00", month,
                          day + total / (24 * 60), total / 60 % 24, total % 60);
            return std::string(text);
        };
        HistorySession session{"g" + std::to_string(i), list, at(0), {}};
        int minute = 0;
        for (unsigned v = 0, count = 1 + next(4); v < count; ++v) {
            const int length = 5 + static_cast<int>(next(50));
            const unsigned odd = next(20);
            const std::string stop = odd == 0 ? "soon" : odd == 1 ? at(minute - 1) : at(minute + length);
            const std::string percent = next(3) == 0 ? "100" : std::to_string(next(100));
            // Some visits paused, a few of them (written by hand) for
            // longer than they lasted.
            const unsigned pause = next(6);
            const long long paused = pause == 0 ? 60 * (1 + next(10)) : pause == 1 ? 99999 : 0;
            session.visits.push_back({names[next(4)], at(minute), stop, percent, paused});
            minute += length;
        }
        history.push_back(session);
    }
    history.push_back({"undated", "Study", "", {{"Read", "", "", "100"}}});
    for (const char* list : lists) {  // a visit on the day after its session's start
        history.push_back({std::string("late ") + list,
                           list,
                           "2025-02-28 23:50:00",
                           {{"Walk", "2025-02-28 23:50:00", "2025-03-01 00:10:00", "100"},
                            {"Read", "2025-03-01 00:10:00", "2025-03-01 00:40:00", "40"}}});
    }

    TempDir dir;
    Database everything(dir.File("All.sdb"));
    ASSERT_TRUE(testing::WriteHistory(dir.File("All.sdb"), history));
    const StatisticsRange ranges[] = {{"", "", ""},
                                      {"2025-02-01", "2025-02-28", ""},
                                      {"2025-03-15", "2025-03-16", ""},
                                      {"", "2025-02-10", ""},
                                      {"2025-03-01", "", ""},
                                      {"2025-04-01", "2025-01-01", ""}};
    for (const char* list : lists) {
        std::vector<HistorySession> alone;
        for (const auto& session : history) {
            if (session.listName == list) {
                alone.push_back(session);
            }
        }
        const std::string path = dir.File(std::string(list) + ".sdb");
        Database onlyThisList(path);
        ASSERT_TRUE(testing::WriteHistory(path, alone));
        for (StatisticsRange range : ranges) {
            HistoryStatistics expected;
            ASSERT_TRUE(onlyThisList.GetStatistics(range, expected));
            range.listName = list;
            HistoryStatistics statistics;
            ASSERT_TRUE(everything.GetStatistics(range, statistics));
            EXPECT_EQ(Describe(expected), Describe(statistics))
                << list << " from '" << range.firstDay << "' to '" << range.lastDay << "'";
            if (range.firstDay.empty() && range.lastDay.empty()) {
                EXPECT_GT(expected.visits, 50) << list << ": too small a sample";
            }
        }
    }
}

}  // namespace
}  // namespace quillmark
