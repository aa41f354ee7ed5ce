#pragma once

#include <string>
#include <vector>

#include "store/HistoryStatistics.h"

namespace quillmark::testing {

// One stored visit written as it lies in the database, bypassing the
// session engine, so that tests can store what it never would: reversed or
// unreadable times, undated sessions.
struct HistoryVisit {
    std::string activity;
    std::string started;
    std::string stopped;
    std::string percent;  // bound as text; the column converts numbers
    // Kept beside the five tables by its place among the session's visits
    // when not 0, as stored (never clipped to the visit's length).
    long long paused = 0;
};

struct HistorySession {
    std::string guid;
    std::string listName;
    std::string started;
    std::vector<HistoryVisit> visits;
};

// Appends the sessions and their visits to the database file (which
// Database has created) in one transaction; false on any SQLite error.
bool WriteHistory(const std::string& path, const std::vector<HistorySession>& sessions);

// Runs SQL on the database file; false on any SQLite error.
bool ExecuteSql(const std::string& path, const std::string& sql);

// The statistics as one line:
// "day seconds/visits; ..." | "name completed/visits seconds; ..." | totals
std::string Describe(const HistoryStatistics& statistics);

}  // namespace quillmark::testing
