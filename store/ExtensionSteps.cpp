// The program's steps of the extension ladder, oldest first. A new stored
// thing is one more function here and one more line at the end of the list
// in Program(); a step once released never changes, since files out there
// already record that they have it.
#include <string>

#include "store/Database.h"
#include "store/ExtensionLadder.h"

namespace quillmark {

namespace {

// Version 0 to 1: the history's indexes. Without them reading or deleting
// one session scans the whole history, and the statistics sum every visit
// unordered. They change no table, so any reader of the five tables opens
// the file as before.
const struct {
    const char* name;
    const char* create;
} kHistoryIndexes[] = {
    {"ix_session_guid", "create index if not exists ix_session_guid on tb_session (c_guid);"},
    // Carries every column the search reads, so listing and filtering the
    // history scan only the index, newest first, and never visit the table.
    {"ix_session_listing",
     "create index if not exists ix_session_listing on tb_session "
     "(c_dt_started,c_tasklist_name,c_guid);"},
    // A session's visits, carrying every column the statistics read: one
    // list's statistics seek each of its sessions' visits in the range and
    // never visit the table.
    {"ix_session_metrics_visits",
     "create index if not exists ix_session_metrics_visits on tb_session_metrics "
     "(c_guid_session,substr(c_dt_started,1,10),c_name_activity,c_dt_started,c_dt_stopped,"
     "c_percent_completed);"},
    {"ix_activity_guid", "create index if not exists ix_activity_guid on tb_activity (c_guid);"},
    // The statistics: visits in the order of their start day, then activity
    // name, carrying every column the sums read, so a range is one ordered
    // scan of the index with no sort and no visit to the table.
    {"ix_session_metrics_statistics",
     "create index if not exists ix_session_metrics_statistics on tb_session_metrics "
     "(substr(c_dt_started,1,10),c_name_activity,c_dt_started,c_dt_stopped,"
     "c_percent_completed);"},
    // The statistics of one list: its sessions, in the order they started,
    // without a scan of them all.
    {"ix_session_list_started",
     "create index if not exists ix_session_list_started on tb_session "
     "(c_tasklist_name,c_dt_started,c_guid);"},
};
// What older Quillmarks made instead: the visits and the one-list indexes
// above stand in for them.
const char* const kReplacedIndexes[] = {"ix_session_metrics_session", "ix_session_list"};

bool HasHistoryIndexes(const Database& database) {
    for (const auto& index : kHistoryIndexes) {
        if (!database.IndexExists(index.name)) {
            return false;
        }
    }
    for (const char* replaced : kReplacedIndexes) {
        if (database.IndexExists(replaced)) {
            return false;
        }
    }
    return true;
}

bool AddHistoryIndexes(Database& database) {
    for (const auto& index : kHistoryIndexes) {
        if (!database.Execute(index.create)) {
            return false;
        }
    }
    for (const char* replaced : kReplacedIndexes) {
        if (!database.Execute("drop index if exists " + std::string(replaced) + ";")) {
            return false;
        }
    }
    return true;
}

// Version 1 to 2: the lists' schedules, one row a rule (StoredScheduleRow),
// keyed by the list's GUID. Rows of a GUID no list has any more (a list
// another writer removed) are ignored as they are read, and go at the next
// save of the lists.
bool AddSchedules(Database& database) {
    return database.Execute(
        "create table quillmark_schedule (c_list_guid TEXT NOT NULL,c_days TEXT NOT NULL,"
        "c_time TEXT NOT NULL,c_kind TEXT NOT NULL);");
}

// Version 2 to 3: how long each visit stood paused, which the five tables do not hold: one
// row per paused visit of a session, by its place among the session's
// visits in stored order (from 0). Rows of a session no longer stored, or
// of a place past its visits, are never read.
bool AddVisitPauses(Database& database) {
    return database.Execute(
               "create table if not exists quillmark_visit_pauses (c_guid_session TEXT NOT NULL,"
               "c_visit INTEGER NOT NULL,c_paused_seconds INTEGER NOT NULL);") &&
           database.Execute(
               "create index if not exists ix_visit_pauses on quillmark_visit_pauses "
               "(c_guid_session,c_visit,c_paused_seconds);");
}

// Version 3 to 4: the lists' options (TaskList::Options), one row an option,
// keyed by the list's GUID as the schedules are and, like theirs, rows of a
// list that is gone are ignored as they are read and go at the next save.
bool AddListOptions(Database& database) {
    return database.Execute(
        "create table quillmark_list_options (c_list_guid TEXT NOT NULL,c_name TEXT NOT NULL,"
        "c_value TEXT NOT NULL);");
}

}  // namespace

const ExtensionLadder& ExtensionLadder::Program() {
    static const ExtensionLadder ladder({
        {"the history's indexes", &AddHistoryIndexes, true, &HasHistoryIndexes},
        {"the lists' schedules", &AddSchedules},
        // Without it (no room for the copy, a read-only file) the history
        // reads as never paused and new pauses are not kept: the file opens.
        {"the visits' pauses", &AddVisitPauses, true},
        {"the lists' options", &AddListOptions},
    });
    return ladder;
}

}  // namespace quillmark
