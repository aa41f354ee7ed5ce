/*
 * Checks visit lengths and session summaries, first as computed by the program alone, then as the
 * database returns them for stored rows. The tests that cross a clock change set Berlin time
 * first, so their expected seconds do not depend on the machine's zone. Each database test works
 * on a file in its own TempDir, so no rows pass from one to another. PausedSession builds the
 * trees for the last two tests; its ten-minute visits make an expected length 600 seconds less the
 * pause, and never below 0.
 */
#include "store/SessionSummary.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "model/StringRegistry.h"
#include "store/Database.h"
#include "store/ExtensionLadder.h"
#include "tests/FakeWallClock.h"
#include "tests/HistoryRows.h"
#include "tests/ScopedTimeZone.h"
#include "tests/TempDir.h"
#include "util/LocalTimeReader.h"

namespace quillmark {
namespace {

TEST(SessionSummaryTest, AVisitLastsItsRealTimeLessItsPauses) {
    // Berlin: clocks go forward 2024-03-31 02:00 -> 03:00 and back
    // 2024-10-27 03:00 -> 02:00.
    testing::ScopedTimeZone berlin("Europe/Berlin");
    // The plain visit runs 39 minutes 30 seconds, 2370 in all, and 1770 once 600 are paused. Both
    // clock-change rows show two hours on the clock: in March the skipped hour leaves 3600
    // seconds, in October the repeated one makes 10800.
    const struct {
        const char* name;
        const char* started;
        const char* stopped;
        long long paused;
        long long seconds;
    } cases[] = {
        {"plain", "2027-01-04 07:02:00", "2027-01-04 07:41:30", 0, 2370},
        {"paused ten minutes", "2027-01-04 07:02:00", "2027-01-04 07:41:30", 600, 1770},
        {"paused all along", "2027-01-04 07:00:00", "2027-01-04 07:05:00", 300, 0},
        {"pauses longer than the visit", "2027-01-04 07:00:00", "2027-01-04 07:05:00", 900, 0},
        {"a negative pause counts none", "2027-01-04 07:00:00", "2027-01-04 07:05:00", -60, 300},
        {"across midnight", "2027-01-04 23:50:00", "2027-01-05 00:20:00", 0, 1800},
        {"across new year", "2026-12-31 23:59:00", "2027-01-01 00:01:00", 60, 60},
        {"clocks forward", "2024-03-31 01:30:00", "2024-03-31 03:30:00", 0, 3600},
        {"clocks back", "2024-10-27 01:30:00", "2024-10-27 03:30:00", 0, 10800},
        {"clocks forward, paused", "2024-03-31 01:30:00", "2024-03-31 03:30:00", 1200, 2400},
        {"reversed", "2027-01-04 08:00:00", "2027-01-04 07:00:00", 0, 0},
        {"unreadable stop", "2027-01-04 08:00:00", "soon", 0, 0},
        {"empty start", "", "2027-01-04 08:00:00", 0, 0},
    };
    LocalTimeReader reader;
    for (const auto& c : cases) {
        // The name tells which row failed; EXPECT rather than ASSERT lets the remaining rows run.
        EXPECT_EQ(c.seconds, VisitSeconds(reader, c.started, c.stopped, c.paused)) << c.name;
    }
}

TEST(SessionSummaryTest, ASessionSumsItsVisitsAndSpansTheirTimes) {
    testing::ScopedTimeZone berlin("Europe/Berlin");
    // Declared after the zone, so the reader is destroyed before the zone object is.
    LocalTimeReader reader;
    // Over midnight, with a visit paused and one whose times are damaged.
    const std::vector<VisitTimes> visits = {
        {"2024-03-30 23:40:00", "2024-03-30 23:55:00", 0, 100.0},
        {"2024-03-30 23:55:00", "2024-03-31 01:55:00", 1800, 50.0},
        {"2024-03-31 01:55:00", "2024-03-31 03:05:00", 0, 100.0},  // 10 real minutes
        {"broken", "2024-03-31 03:10:00", 0, 150.0},
        {"2024-03-31 03:10:00", "2024-03-31 03:12:00", 0, -20.0},
    };
    const SessionSummary summary = SummariseVisits(visits, reader);
    EXPECT_EQ("2024-03-30 23:40:00", summary.started);
    EXPECT_EQ("2024-03-31 03:12:00", summary.stopped);
    // In minutes: 15, then 120 less 30 paused, then 70 on the clock less the skipped hour, then 0
    // for the broken start, then 2. That is 117 minutes, or 7020 seconds.
    EXPECT_EQ(15 * 60 + 90 * 60 + 10 * 60 + 0 + 2 * 60, summary.seconds);
    EXPECT_EQ(5, summary.visits);
    EXPECT_EQ(3, summary.done);  // 150 counts as done, -20 as nothing
    // 150 is held to 100 and -20 to 0 before averaging, so the mean is 350 / 5 = 70.
    EXPECT_DOUBLE_EQ((100.0 + 50.0 + 100.0 + 100.0 + 0.0) / 5, summary.completion);

    // Without visits the division is skipped and the completion keeps its initial 0.
    const SessionSummary none = SummariseVisits({}, reader);
    EXPECT_EQ("", none.started);
    EXPECT_EQ(0, none.seconds);
    EXPECT_DOUBLE_EQ(0.0, none.completion);
}

// The selector sums in SQL what the viewer sums in the program: both must
// agree, visit for visit, on the stored texts as they are.
TEST(SessionSummaryTest, TheDatabaseSumsAsTheProgramDoes) {
    testing::ScopedTimeZone berlin("Europe/Berlin");
    testing::TempDir dir;
    const std::string path = dir.File("Content.sdb");
    Database database(path);
    const std::vector<testing::HistoryVisit> stored = {
        {"Wind down", "2024-03-30 23:40:00", "2024-03-31 00:10:00", "100"},
        {"Sleep", "2024-03-31 01:30:00", "2024-03-31 03:30:00", "42.857"},
        {"Damaged", "2024-03-31 03:30:00", "not a time", "oops"},
        {"Reversed", "2024-03-31 05:00:00", "2024-03-31 04:00:00", "100.5"},
        {"Behind", "2024-03-31 04:00:00", "2024-03-31 04:01:00", "-3"},
    };
    ASSERT_TRUE(testing::WriteHistory(
        path, {{"S1", "Night", "2024-03-30 23:40:00", stored}, {"S2", "Empty", "2024-04-01 07:00:00", {}}}));

    std::vector<VisitTimes> visits;
    for (const auto& v : stored) {
        // atof reads "oops" as 0, so the damaged row counts as a visit with nothing done. The five
        // rows give two done (100 and 100.5) and a mean of 242.857 / 5, about 48.571.
        visits.push_back({v.started, v.stopped, 0, std::atof(v.percent.c_str())});
    }
    LocalTimeReader reader;
    const SessionSummary expected = SummariseVisits(visits, reader);
    SessionSummary summary;
    ASSERT_TRUE(database.GetSessionSummary("S1", summary));
    std::unordered_map<std::string, SessionSummary> all;
    ASSERT_TRUE(database.GetSessionSummaries(all));
    // Must hold before all["S1"] is used below, since operator[] would add an empty summary for a
    // missing key.
    ASSERT_EQ(1u, all.count("S1"));
    for (const SessionSummary* s : {&summary, &all["S1"]}) {
        EXPECT_EQ(expected.started, s->started);
        EXPECT_EQ(expected.stopped, s->stopped);
        // Written out as well as compared with expected, so an error shared by the program and the
        // SQL still shows. The second visit is two hours on the clock but 3600 real seconds.
        EXPECT_EQ(30 * 60 + 3600 + 0 + 0 + 60, s->seconds);
        EXPECT_EQ(expected.seconds, s->seconds);
        EXPECT_EQ(expected.visits, s->visits);
        EXPECT_EQ(expected.done, s->done);
        // Compared within a tolerance because a mean computed in SQL may round differently in the
        // last digits.
        EXPECT_NEAR(expected.completion, s->completion, 1e-9);
    }
    // A session without visits has an empty summary, and none in the list.
    ASSERT_TRUE(database.GetSessionSummary("S2", summary));
    // The summary still held S1's five visits before this call, so the zero also shows that the
    // call clears old values.
    EXPECT_EQ(0, summary.visits);
    EXPECT_EQ("", summary.started);
    EXPECT_EQ(0u, all.count("S2"));
}

// A session tree as the engine hands it over: visits of ten minutes each,
// the n-th paused for pauses[n] seconds.
StringRegistry PausedSession(const std::string& guid, const std::vector<long long>& pauses,
                             int firstMinute = 0) {
    StringRegistry root("metrics_list", "");
    for (std::size_t i = 0; i < pauses.size(); ++i) {
        // Start and stop minutes must stay below 60, since the hour is fixed at 07. From minute 0
        // that allows five visits; a sixth would stop at 07:60.
        const int minute = firstMinute + static_cast<int>(i) * 10;
        auto node = root.AddChild("metrics", "");
        const auto at = [](int m) {
            char text[32];
            std::snprintf(text, sizeof text, "2027-01-04 07:%02d:00", m);
            return std::string(text);
        };
        node->AddValue("metrics_session_guid", guid);
        node->AddValue("metrics_tasklist_name", "Morning");
        // The index restarts with each call, so a second tree for the same session repeats A0 and
        // "Visit 0" at other times.
        node->AddValue("metrics_activity_guid", "A" + std::to_string(i));
        node->AddValue("metrics_activity_name", "Visit " + std::to_string(i));
        node->AddValue("metrics_started", at(minute));
        node->AddValue("metrics_stopped", at(minute + 10));
        node->AddValue("metrics_completed", "100.00000");
        node->AddValue("metrics_paused", std::to_string(pauses[i]));
    }
    return root;
}

TEST(SessionSummaryTest, StoredPausesAreLeftOutOfEveryLength) {
    testing::TempDir dir;
    Database database(dir.File("Content.sdb"));
    ASSERT_TRUE(database.ReplaceSession(PausedSession("S1", {60, 0, 700})));
    ASSERT_TRUE(database.ReplaceSession(PausedSession("S2", {30})));
    // Saved on: the visits appended after the first keep their own places.
    ASSERT_TRUE(database.SaveSession(PausedSession("S2", {0, 90}, 10)));

    std::vector<SessionResult> results;
    ASSERT_TRUE(database.GetSessionResults("S1", results));
    ASSERT_EQ(3u, results.size());
    EXPECT_EQ(60, results[0].pausedSeconds);
    EXPECT_EQ(540, results[0].seconds);
    EXPECT_EQ(600, results[1].seconds);
    EXPECT_EQ(0, results[2].seconds) << "a pause longer than its visit leaves none";
    SessionSummary summary;
    ASSERT_TRUE(database.GetSessionSummary("S2", summary));
    EXPECT_EQ(3 * 600 - 30 - 90, summary.seconds);
    std::unordered_map<std::string, SessionSummary> all;
    ASSERT_TRUE(database.GetSessionSummaries(all));
    EXPECT_EQ(3 * 600 - 30 - 90, all["S2"].seconds);
    // The floor of 0 applies to each visit, not to the total: taking all 760 paused seconds from
    // 1800 would give 1040 instead of 1140.
    EXPECT_EQ(540 + 600 + 0, all["S1"].seconds);

    std::vector<long long> csv;
    ASSERT_TRUE(database.ForEachVisit({"S2"}, [&](const Database::Visit& visit) {
        csv.push_back(visit.seconds);
        csv.push_back(visit.sessionSeconds);
    }));
    // Pairs of a visit's own length and its session's total: 600 less 30, 0 and 90, each followed
    // by the same 1680.
    EXPECT_EQ((std::vector<long long>{570, 1680, 600, 1680, 510, 1680}), csv);

    // Loaded and stored again whole, a session keeps its pauses; replaced,
    // it has only the new ones; deleted, none is left.
    StringRegistry loaded("", "");
    ASSERT_TRUE(database.LoadSession("S2", loaded));
    ASSERT_TRUE(database.ReplaceSession(loaded));
    ASSERT_TRUE(database.GetSessionSummary("S2", summary));
    // Pauses lost on the way through the loaded tree would make this 1800.
    EXPECT_EQ(3 * 600 - 30 - 90, summary.seconds);
    ASSERT_TRUE(database.ReplaceSession(PausedSession("S2", {0})));
    ASSERT_TRUE(database.GetSessionSummary("S2", summary));
    // Exactly one unpaused visit: the old first pause of 30 left in place would give 570.
    EXPECT_EQ(600, summary.seconds);
    database.DeleteSessions({"S1", "S2"});
    std::vector<Database::Row> rows;
    // Read from the table itself, for both sessions at once: a single row left behind by either
    // fails the test.
    ASSERT_TRUE(database.Select("quillmark_visit_pauses", rows));
    EXPECT_TRUE(rows.empty());
}

// A file whose pauses' step could not run (or a ladder without it) keeps
// the history as before: visits read as never paused, saves go through.
TEST(SessionSummaryTest, AFileWithoutThePausesTableReadsAndSavesAsBefore) {
    testing::TempDir dir;
    // The ladder and the clock are declared before the database, so both outlive it.
    const ExtensionLadder none{{}};
    testing::FakeWallClock clock;
    Database database(dir.File("Content.sdb"), clock, none);
    // Confirms the setup; with the table present, the lengths below would test something else.
    ASSERT_FALSE(database.TableExists("quillmark_visit_pauses"));
    ASSERT_TRUE(database.ReplaceSession(PausedSession("S1", {60})));
    std::vector<SessionResult> results;
    ASSERT_TRUE(database.GetSessionResults("S1", results));
    // The tree carried a pause of 60, yet the full 600 comes back rather than 540. Using at()
    // makes an empty result throw instead of reading past the end.
    EXPECT_EQ(600, results.at(0).seconds);
    SessionSummary summary;
    ASSERT_TRUE(database.GetSessionSummary("S1", summary));
    EXPECT_EQ(600, summary.seconds);
    database.DeleteSessions({"S1"});
    ASSERT_TRUE(database.GetSessionSummary("S1", summary));
    // Deleting works without the table too, and asking for a session that is gone succeeds with an
    // empty summary.
    EXPECT_EQ(0, summary.visits);
}

}  // namespace
}  // namespace quillmark
