// Speed of the stores at the scale of ten heavy years of use: 100,000
// sessions with 1,000,000 metrics rows and 100 lists of 30 activities. The
// list save and load each run beside a baseline doing the same SQLite work
// directly, so their ratio shows what the typed rows and the safety (one
// transaction, bound values) cost, and for the load what building the lists
// themselves costs.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/StoredListsReader.h"
#include "model/StringRegistry.h"
#include "model/TaskListManager.h"
#include "store/Database.h"
#include "store/StatisticsCache.h"
#include "tools/bench/HeavyYears.h"
#include "util/DateTimeUtility.h"
#include "util/Guid.h"

namespace quillmark {
namespace {

void BM_SaveLists(benchmark::State& state) {
    auto& years = HeavyYears::Get();
    for (auto _ : state) {
        if (!years.GetDatabase().SaveLists(years.ListRows())) {
            state.SkipWithError("SaveLists failed");
        }
    }
}

// The same rows written the most direct way: one transaction, one prepared
// insert per table reused, values bound without copies.
void BM_SaveListsBaseline(benchmark::State& state) {
    auto& years = HeavyYears::Get();
    std::vector<std::vector<std::string>> activities;
    std::vector<std::vector<std::string>> lists;
    for (const StoredListRow& list : years.ListRows().lists) {
        lists.push_back({list.name, list.guid, list.settings});
    }
    for (const StoredActivityRow& a : years.ListRows().activities) {
        activities.push_back({a.type, a.guid, a.parentGuid, a.name, a.duration, a.settings});
    }
    sqlite3* db = nullptr;
    Check(sqlite3_open(years.Path().c_str(), &db), db);
    auto insertAll = [db](const char* sql, const std::vector<std::vector<std::string>>& rows) {
        sqlite3_stmt* insert = nullptr;
        Check(sqlite3_prepare_v2(db, sql, -1, &insert, nullptr), db);
        for (const auto& row : rows) {
            for (std::size_t c = 0; c < row.size(); ++c) {
                sqlite3_bind_text(insert, static_cast<int>(c) + 1, row[c].c_str(),
                                  static_cast<int>(row[c].size()), SQLITE_STATIC);
            }
            Check(sqlite3_step(insert), db);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
    };
    for (auto _ : state) {
        Check(sqlite3_exec(db, "BEGIN; delete from tb_activity_list; delete from tb_activity;",
                           nullptr, nullptr, nullptr),
              db);
        insertAll(
            "insert into tb_activity (c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings) "
            "VALUES (?1,?2,?3,?4,?5,?6);",
            activities);
        insertAll("insert into tb_activity_list (c_name,c_guid,c_settings) VALUES (?1,?2,?3);",
                  lists);
        Check(sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr), db);
    }
    sqlite3_close(db);
}

void BM_LoadLists(benchmark::State& state) {
    auto& years = HeavyYears::Get();
    for (auto _ : state) {
        TaskListManager lists;
        StoredListsReader reader(lists);
        if (!years.GetDatabase().ReadLists(reader)) {
            state.SkipWithError("ReadLists failed");
        }
        benchmark::DoNotOptimize(lists);
    }
}

// The same rows read the most direct way, into plain strings.
void BM_LoadListsBaseline(benchmark::State& state) {
    auto& years = HeavyYears::Get();
    sqlite3* db = nullptr;
    Check(sqlite3_open(years.Path().c_str(), &db), db);
    auto readAll = [db](const char* sql, std::vector<std::string>& texts) {
        sqlite3_stmt* select = nullptr;
        Check(sqlite3_prepare_v2(db, sql, -1, &select, nullptr), db);
        while (sqlite3_step(select) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(select); ++c) {
                texts.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(select, c)));
            }
        }
        sqlite3_finalize(select);
    };
    for (auto _ : state) {
        std::vector<std::string> texts;
        readAll("select c_name,c_guid,c_settings from tb_activity_list order by rowid;", texts);
        readAll(
            "select c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings from tb_activity "
            "order by rowid;",
            texts);
        benchmark::DoNotOptimize(texts);
    }
    sqlite3_close(db);
}

void BM_FindSessions(benchmark::State& state, const char* filter) {
    auto& years = HeavyYears::Get();
    std::size_t found = 0;
    for (auto _ : state) {
        std::vector<std::pair<std::string, std::string>> sessions;
        if (!years.GetDatabase().FindSessions(filter, sessions)) {
            state.SkipWithError("FindSessions failed");
        }
        found = sessions.size();
    }
    state.counters["sessions"] = static_cast<double>(found);
}

void BM_LoadSession(benchmark::State& state) {
    auto& years = HeavyYears::Get();
    std::size_t next = 0;
    for (auto _ : state) {
        StringRegistry root("", "");
        if (!years.GetDatabase().LoadSession(years.SessionGuids()[next++ % kSessions], root)) {
            state.SkipWithError("LoadSession failed");
        }
        benchmark::DoNotOptimize(root);
    }
}

void BM_GetSessionResults(benchmark::State& state) {
    auto& years = HeavyYears::Get();
    std::size_t next = 0;
    for (auto _ : state) {
        std::vector<SessionResult> results;
        if (!years.GetDatabase().GetSessionResults(years.SessionGuids()[next++ % kSessions],
                                                   results) ||
            results.size() != kVisitsPerSession) {
            state.SkipWithError("GetSessionResults failed");
        }
    }
}

// Deletes a different session each time, from the far end of the shuffled
// guids so the reads above keep finding theirs.
// The statistics window's one query: a week, a month, a year or all ten
// years, of every list or of one (a hundredth of the sessions).
void BM_Statistics(benchmark::State& state, const char* first, const char* last, const char* list) {
    auto& years = HeavyYears::Get();
    HistoryStatistics statistics;
    for (auto _ : state) {
        if (!years.GetDatabase().GetStatistics({first, last, list}, statistics)) {
            state.SkipWithError("GetStatistics failed");
        }
    }
    state.counters["visits"] = static_cast<double>(statistics.visits);
    state.counters["days"] = static_cast<double>(statistics.days.size());
}

// All ten years through the cache the window keeps, once it has read the
// years in idle time (a run of WarmOneYear per year, not timed).
void BM_StatisticsKeptYears(benchmark::State& state, const char* first, const char* last) {
    auto& years = HeavyYears::Get();
    StatisticsCache cache(years.GetDatabase());
    while (cache.WarmOneYear()) {
    }
    HistoryStatistics statistics;
    for (auto _ : state) {
        if (!cache.GetStatistics({first, last, ""}, statistics)) {
            state.SkipWithError("GetStatistics failed");
        }
    }
    state.counters["visits"] = static_cast<double>(statistics.visits);
}

// Reading one year into the cache: the most an idle moment of the window
// takes.
void BM_StatisticsWarmOneYear(benchmark::State& state) {
    auto& years = HeavyYears::Get();
    for (auto _ : state) {
        StatisticsCache cache(years.GetDatabase());
        if (!cache.WarmOneYear()) {
            state.SkipWithError("WarmOneYear failed");
        }
    }
}

void BM_DeleteSession(benchmark::State& state) {
    auto& years = HeavyYears::Get();
    std::size_t next = kSessions - 1;
    for (auto _ : state) {
        years.GetDatabase().DeleteSession(years.SessionGuids()[next--]);
    }
}

// "Delete ALL listed" over 10,000 listed sessions (100,000 metrics rows):
// one transaction, one synced commit. Runs last: it takes sessions away.
void BM_DeleteListedSessions(benchmark::State& state) {
    auto& years = HeavyYears::Get();
    constexpr std::size_t kListed = 10000;
    std::size_t next = 0;
    for (auto _ : state) {
        const auto first = years.SessionGuids().begin() + static_cast<std::ptrdiff_t>(next);
        years.GetDatabase().DeleteSessions(std::vector<std::string>(first, first + kListed));
        next += kListed;
    }
}

// About the size of Settings.xml: a few dozen entries and a theme child.
void BM_SettingsWriteAndRead(benchmark::State& state) {
    StringRegistry root("settings", "");
    for (int i = 0; i < 40; ++i) {
        root.AddValue("setting_" + std::to_string(i), i % 2 ? "true" : "0F1E2D3C-4B5A-6978");
    }
    auto theme = root.AddChild("themes", "default")->AddChild("theme", "");
    for (int i = 0; i < 20; ++i) {
        theme->AddValue("window_display_" + std::to_string(i), std::to_string(i * 37));
    }
    const std::string path = HeavyYears::Get().Folder() + "/Settings.xml";
    for (auto _ : state) {
        if (!StringRegistry::WriteFile(root, path) || !StringRegistry::ReadFile(path)) {
            state.SkipWithError("WriteFile or ReadFile failed");
        }
    }
}

// A damaged settings column of `state.range(0)` megabytes of "x:y|" pairs:
// reading it must take time in proportion to its size, not its square.
void BM_ParseDamagedSettings(benchmark::State& state) {
    std::string text;
    const std::size_t bytes = static_cast<std::size_t>(state.range(0)) << 20;
    text.reserve(bytes);
    while (text.size() < bytes) {
        text += "x:y|";
    }
    Activity activity(ActivityType::Timer, "Damaged", "LIST");
    for (auto _ : state) {
        benchmark::DoNotOptimize(activity.ParseSettings(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

BENCHMARK(BM_ParseDamagedSettings)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLists)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveListsBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLists)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadListsBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindSessions, all, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindSessions, month, "2019-03")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindSessions, year_and_list, "2019, Morning")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSession)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetSessionResults)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Statistics, week, "2019-03-04", "2019-03-10", "")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Statistics, month, "2019-03-01", "2019-03-31", "")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Statistics, year, "2019-01-01", "2019-12-31", "")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Statistics, all, "", "", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Statistics, week_list, "2019-03-04", "2019-03-10", "Study Routine 3")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Statistics, month_list, "2019-03-01", "2019-03-31", "Study Routine 3")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Statistics, year_list, "2019-01-01", "2019-12-31", "Study Routine 3")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Statistics, all_list, "", "", "Study Routine 3")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StatisticsKeptYears, all, "", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StatisticsKeptYears, eight_years_and_parts, "2012-06-15", "2021-03-10")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsWarmOneYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteSession)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingsWriteAndRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteListedSessions)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillmark

BENCHMARK_MAIN();
