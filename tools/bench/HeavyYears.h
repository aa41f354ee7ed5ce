/*
 * Builds one large database on first use and hands the same one to every caller. The constructor
 * makes the folder, saves the lists through the program's own Database, then FillHistory writes
 * sessions, metrics and pauses with plain SQLite statements over a second connection. Both work
 * from the same TaskListManager, so the history carries the ids and names of the saved activities.
 * Since callers share the Database, what one benchmark changes the next one sees.
 */
#pragma once

// Ten heavy years of use, generated once per run in a temporary folder and
// removed at exit: 100,000 sessions with 1,000,000 metrics rows (a visit of
// every twentieth session paused), and 100 lists of 30 activities. Shared
// by the benchmarks of the stores and of the history windows.
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/TaskListManager.h"
#include "store/Database.h"
#include "util/DateTimeUtility.h"
#include "util/Guid.h"

namespace quillmark {

constexpr int kLists = 100;
constexpr int kActivitiesPerList = 30;
constexpr int kSessions = 100000;
// Must not exceed kActivitiesPerList: FillHistory takes visit v from activity v of the list.
constexpr int kVisitsPerSession = 10;

// Lets through the three results that mean success: OK, and DONE or ROW from a step. The message
// is that of the connection's latest failure, so check each call before making the next on that
// connection.
inline void Check(int result, sqlite3* db) {
    if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW) {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
}

// The generated database, made once per run in a temporary folder and
// removed at exit.
class HeavyYears {
public:
    static HeavyYears& Get() {
        // Constructed on the first call only, and destroyed at normal exit, which removes the
        // folder.
        static HeavyYears instance;
        return instance;
    }

    const std::string& Path() const { return path_; }
    Database& GetDatabase() { return *database_; }
    const StoredLists& ListRows() const { return listRows_; }
    // Sessions in random order; benchmarks take them from different ends.
    const std::vector<std::string>& SessionGuids() const { return sessionGuids_; }
    std::string Folder() const { return folder_; }

    ~HeavyYears() {
        // The database is closed before its files are removed. Errors in removing are ignored,
        // since a destructor must not throw.
        database_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

private:
    HeavyYears() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillmark-bench-XXXXXX").string();
        // mkdtemp writes the real name over the X characters in place, so the pattern has to be a
        // writable string and is the folder's path afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder");
        }
        folder_ = pattern;
        path_ = folder_ + "/Content.sdb";
        database_ = std::make_unique<Database>(path_);  // schema and indexes

        TaskListManager manager;
        const char* kinds[] = {"Morning", "Evening", "Study", "Workout", "Weekend"};
        for (int i = 0; i < kLists; ++i) {
            // Five kinds with twenty numbers each make 100 distinct names: i = 0 gives "Morning
            // Routine 1", i = 7 "Study Routine 2".
            auto list = manager.AddList(std::string(kinds[i % 5]) + " Routine " +
                                        std::to_string(i / 5 + 1));
            for (int j = 0; j < kActivitiesPerList; ++j) {
                auto activity =
                    list->AddActivity(j % 4 == 3 ? ActivityType::Reminder : ActivityType::Timer,
                                      "Activity " + std::to_string(j + 1), -1);
                // Every fourth activity is a reminder with no duration, 7 of the 30. The timers
                // grow with their place, from 300 for the first to 2040 for the last.
                activity->SetDuration(j % 4 == 3 ? 0 : 300 + 60 * j);
            }
        }
        listRows_ = manager.ToStoredLists();
        if (!database_->SaveLists(listRows_)) {
            throw std::runtime_error("cannot save the lists");
        }
        FillHistory(manager);
    }

    void FillHistory(const TaskListManager& manager) {
        sqlite3* db = nullptr;
        Check(sqlite3_open(path_.c_str(), &db), db);
        // One transaction for the more than a million inserts, and no waiting for the disk:
        // committing each row alone would take far longer. A crash could damage the file, which
        // does not matter for a throwaway database.
        Check(sqlite3_exec(db, "PRAGMA synchronous=OFF; BEGIN;", nullptr, nullptr, nullptr), db);
        sqlite3_stmt* session = nullptr;
        sqlite3_stmt* metrics = nullptr;
        sqlite3_stmt* pause = nullptr;
        Check(sqlite3_prepare_v2(db,
                                 "insert into quillmark_visit_pauses (c_guid_session,c_visit,"
                                 "c_paused_seconds) VALUES (?1,?2,120);",
                                 -1, &pause, nullptr),
              db);
        Check(sqlite3_prepare_v2(db,
                                 "insert into tb_session (c_guid,c_tasklist_name,c_dt_started) "
                                 "VALUES (?1,?2,?3);",
                                 -1, &session, nullptr),
              db);
        Check(sqlite3_prepare_v2(
                  db,
                  "insert into tb_session_metrics (c_guid_session,c_guid_activity,"
                  "c_name_activity,c_dt_started,c_dt_stopped,c_percent_completed) VALUES "
                  "(?1,?2,?3,?4,?5,?6);",
                  -1, &metrics, nullptr),
              db);
        // The fixed seed makes runs of the same build draw the same dates and lists, so their
        // timings can be compared.
        std::mt19937 random(20120101);
        for (int i = 0; i < kSessions; ++i) {
            // 10,000 sessions a year: i = 0 falls in 2012, i = 99,999 in 2021.
            const int year = 2012 + i / (kSessions / 10);  // ten years, in order
            std::string started;
            auto draw = [&random](int count) { return static_cast<int>(random() % count); };
            // Days stop at 28, so every month drawn has the day. Within a year the sessions are in
            // no order.
            FormatDateTime(year, 1 + draw(12), 1 + draw(28), draw(24), draw(60), draw(60), started);
            const auto list = manager.GetList(draw(kLists));
            const std::string guid = NewGuid();
            sessionGuids_.push_back(guid);
            // SQLITE_TRANSIENT has SQLite copy the text at once, so the strings need not outlive
            // the step. Only the literal percentages below can be bound as SQLITE_STATIC.
            sqlite3_bind_text(session, 1, guid.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(session, 2, list->GetName().c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(session, 3, started.c_str(), -1, SQLITE_TRANSIENT);
            Check(sqlite3_step(session), db);
            // A statement has to be reset before it is bound and run again.
            sqlite3_reset(session);
            for (int v = 0; v < kVisitsPerSession; ++v) {
                const auto activity = list->GetActivity(v);
                sqlite3_bind_text(metrics, 1, guid.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(metrics, 2, activity->GetGuid().c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(metrics, 3, activity->GetName().c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(metrics, 4, started.c_str(), -1, SQLITE_TRANSIENT);
                // Start and stop are both the session's start, so each visit has zero length.
                sqlite3_bind_text(metrics, 5, started.c_str(), -1, SQLITE_TRANSIENT);
                // Visits 0, 3, 6 and 9 are left at 87.5 percent, the other six are complete.
                sqlite3_bind_text(metrics, 6, v % 3 == 0 ? "87.5" : "100", -1, SQLITE_STATIC);
                Check(sqlite3_step(metrics), db);
                sqlite3_reset(metrics);
            }
            if (i % 20 == 0) {  // a pause in every twentieth session
                sqlite3_bind_text(pause, 1, guid.c_str(), -1, SQLITE_TRANSIENT);
                // The paused visit moves on with each paused session: i = 0 pauses visit 0, i = 20
                // visit 1, i = 200 visit 0 again. That makes 5,000 pauses in all.
                sqlite3_bind_int(pause, 2, i / 20 % kVisitsPerSession);
                Check(sqlite3_step(pause), db);
                sqlite3_reset(pause);
            }
        }
        // Finalized before the close below, because sqlite3_close refuses a connection that still
        // has statements.
        sqlite3_finalize(session);
        sqlite3_finalize(metrics);
        sqlite3_finalize(pause);
        Check(sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr), db);
        sqlite3_close(db);
        // The ids were gathered year by year; shuffled, neighbours in the vector are no longer
        // neighbours in time or in the table.
        std::shuffle(sessionGuids_.begin(), sessionGuids_.end(), random);
    }

    std::string folder_;
    std::string path_;
    std::unique_ptr<Database> database_;
    StoredLists listRows_;
    std::vector<std::string> sessionGuids_;
};

}  // namespace quillmark
