/*
 * Writes test rows straight into an SQLite file and turns computed statistics into text that a
 * test can compare. Each writer opens its own connection and closes it before returning, so
 * nothing is shared between calls except the file. The tables must already exist, as the inserts
 * do not create them.
 */
#include "tests/HistoryRows.h"

#include <sstream>

#include <sqlite3.h>

namespace quillmark::testing {

namespace {

// Resetting first lets one prepared insert serve row after row. Values bind by position, values[0]
// to ?1, and SQLITE_TRANSIENT makes SQLite keep its own copy of each.
bool Step(sqlite3_stmt* statement, const std::vector<std::string>& values) {
    sqlite3_reset(statement);
    for (std::size_t i = 0; i < values.size(); ++i) {
        sqlite3_bind_text(statement, static_cast<int>(i) + 1, values[i].c_str(), -1,
                          SQLITE_TRANSIENT);
    }
    return sqlite3_step(statement) == SQLITE_DONE;
}

}  // namespace

bool WriteHistory(const std::string& path, const std::vector<HistorySession>& sessions) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* session = nullptr;
    sqlite3_stmt* metrics = nullptr;
    sqlite3_stmt* pause = nullptr;
    bool ok = sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db,
                                 "insert into tb_session (c_guid,c_tasklist_name,c_dt_started) "
                                 "VALUES (?1,?2,?3);",
                                 -1, &session, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db,
                                 "insert into tb_session_metrics (c_guid_session,c_guid_activity,"
                                 "c_name_activity,c_dt_started,c_dt_stopped,c_percent_completed) "
                                 "VALUES (?1,?2,?3,?4,?5,?6);",
                                 -1, &metrics, nullptr) == SQLITE_OK;
    // After the first failure ok stays false, so the remaining rows are skipped and control still
    // reaches the cleanup.
    for (const auto& s : sessions) {
        ok = ok && Step(session, {s.guid, s.listName, s.started});
        for (std::size_t i = 0; i < s.visits.size(); ++i) {
            const HistoryVisit& v = s.visits[i];
            ok = ok && Step(metrics, {s.guid, "activity-" + v.activity, v.activity, v.started,
                                      v.stopped, v.percent});
            if (ok && v.paused != 0) {
                // Prepared only at the first nonzero pause, so a database without this table still
                // takes sessions that have none. The visit number counts from 0: a pause in the
                // second visit is stored under "1".
                ok = (pause != nullptr ||
                      sqlite3_prepare_v2(db,
                                         "insert into quillmark_visit_pauses (c_guid_session,"
                                         "c_visit,c_paused_seconds) VALUES (?1,?2,?3);",
                                         -1, &pause, nullptr) == SQLITE_OK) &&
                     Step(pause, {s.guid, std::to_string(i), std::to_string(v.paused)});
            }
        }
    }
    // Statements still open would make sqlite3_close refuse; finalizing a null one does nothing.
    sqlite3_finalize(session);
    sqlite3_finalize(metrics);
    sqlite3_finalize(pause);
    // Without the COMMIT, closing the connection rolls back every row.
    ok = ok && sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

bool ExecuteSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    const bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Every entry ends in "; ", the last included, so empty statistics with zero totals begin "| |
// sessions 0, visits 0".
std::string Describe(const HistoryStatistics& s) {
    std::ostringstream text;
    for (const auto& d : s.days) {
        text << d.day << " " << d.seconds << "/" << d.visits << "; ";
    }
    text << "| ";
    for (const auto& a : s.activities) {
        text << a.name << " " << a.completed << "/" << a.visits << " " << a.seconds << "s; ";
    }
    text << "| sessions " << s.sessions << ", visits " << s.visits << ", completed " << s.completed
         << ", seconds " << s.seconds;
    return text.str();
}

}  // namespace quillmark::testing
