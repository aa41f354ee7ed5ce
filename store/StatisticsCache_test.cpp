/*
 * Checks that the cache gives the same answers as the database it reads from. One history is
 * queried through both over a set of ranges, before and after warming and again after a write from
 * outside, and the results are compared as text. A second test covers a database with no history.
 */
#include "store/StatisticsCache.h"

#include <gtest/gtest.h>

#include "store/Database.h"
#include "tests/HistoryRows.h"
#include "tests/TempDir.h"

namespace quillmark {
namespace {

using testing::Describe;
using testing::HistorySession;

// A visit at the start, middle and end of each year from 2018 to 2024, of
// two lists (every fifth one paused half a minute), and an undated one.
std::vector<HistorySession> Years() {
    std::vector<HistorySession> sessions;
    int n = 0;
    // Three days a year make n run from 0 to 20. End minutes therefore stay between 31 and 50,
    // within the day the visit began, and "Read" falls on each 1 January while the other two days
    // get "Walk".
    for (int year = 2018; year <= 2024; ++year) {
        for (const char* day : {"-01-01", "-06-30", "-12-31"}) {
            const std::string date = std::to_string(year) + day;
            const std::string list = n % 2 == 0 ? "Morning" : "Evening";
            sessions.push_back({"s" + std::to_string(n),
                                list,
                                date + " 23:30:00",
                                {{n % 3 == 0 ? "Read" : "Walk", date + " 23:30:00",
                                  date + " 23:" + std::to_string(31 + n % 20) + ":00",
                                  n % 4 == 0 ? "50" : "100", n % 5 == 0 ? 30 : 0}}});
            ++n;
        }
    }
    sessions.push_back({"undated", "Morning", "", {{"Read", "", "", "100"}}});
    return sessions;
}

TEST(StatisticsCacheTest, AnswersAsTheDatabaseDoesColdWarmAndAfterAChange) {
    testing::TempDir dir;
    Database database(dir.File("Content.sdb"));
    ASSERT_TRUE(testing::WriteHistory(dir.File("Content.sdb"), Years()));
    StatisticsCache cache(database);
    // The ranges take different paths: whole years, part years at either end, open ends, and years
    // outside the history. 2021 to 2022 is too short for the kept years and "Morning" names a
    // list, so both go straight to the database.
    const StatisticsRange ranges[] = {
        {"", "", ""},
        {"2018-06-30", "2024-06-30", ""},
        {"2019-01-01", "2023-12-31", ""},
        {"2019-01-02", "2023-12-30", ""},
        {"2000-01-01", "2030-12-31", ""},
        {"", "2021-06-30", ""},
        {"2020-12-31", "", ""},
        {"2021-01-01", "2022-12-31", ""},
        {"", "", "Morning"},
        {"2030-01-01", "2040-12-31", ""},
    };
    // A failed ASSERT leaves only this lambda, so the later checks still run.
    const auto check = [&](const char* when) {
        for (const auto& range : ranges) {
            HistoryStatistics expected;
            HistoryStatistics kept;
            ASSERT_TRUE(database.GetStatistics(range, expected));
            ASSERT_TRUE(cache.GetStatistics(range, kept));
            EXPECT_EQ(Describe(expected), Describe(kept))
                << when << ": " << range.firstDay << ".." << range.lastDay << " " << range.listName;
        }
    };
    check("cold");
    // The open range in the cold check already has all seven years read, 2018 to 2024; the loop
    // ends once WarmOneYear finds none left.
    while (cache.WarmOneYear()) {
    }
    EXPECT_EQ(7u, cache.KeptYears());
    check("warm");

    // The new visit falls in 2020, a whole year inside several of the ranges, so a sum kept from
    // before would show as a difference.
    ASSERT_TRUE(testing::WriteHistory(  // another connection writes
        dir.File("Content.sdb"),
        {{"late",
          "Evening",
          "2020-03-03 10:00:00",
          {{"Walk", "2020-03-03 10:00:00", "2020-03-03 11:00:00", "100"}}}}));
    check("after a change");
    HistoryStatistics all;
    ASSERT_TRUE(cache.GetStatistics({"", "", ""}, all));
    // 21 dated sessions and the late one; the undated session is not counted.
    EXPECT_EQ(22, all.sessions);
}

TEST(StatisticsCacheTest, AnEmptyHistoryHasNothingToKeep) {
    testing::TempDir dir;
    Database database(dir.File("Content.sdb"));
    StatisticsCache cache(database);
    EXPECT_FALSE(cache.WarmOneYear());
    HistoryStatistics statistics;
    ASSERT_TRUE(cache.GetStatistics({"", "", ""}, statistics));
    EXPECT_EQ(0, statistics.visits);
    EXPECT_TRUE(statistics.days.empty());
}

}  // namespace
}  // namespace quillmark
