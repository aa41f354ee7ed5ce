#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "store/ExtensionLadder.h"
#include "store/HistoryStatistics.h"
#include "store/SessionResult.h"
#include "store/SessionSummary.h"

struct sqlite3;

namespace quillmark {

struct StoredLists;
struct StoredListOptionRow;
struct StoredScheduleRow;
class StoredListsReader;
class StringRegistry;
class WallClock;

// The content database (Content.sdb): the activity lists and the session
// history in five tables of schema version 100, and beside them what the
// program adds, brought up to date by an ExtensionLadder as the file opens.
// The lists cross into and out of it as typed rows (StoredLists, read back
// through a StoredListsReader), the history as the metrics tree
// ("metrics_list"). Every value reaches SQL as a bound parameter. Used from
// one thread; it is not copied, since a file made again (see
// SetMadeAgainHandler) takes a new connection.
//
// Writes that touch several rows (saving the lists, saving or deleting a
// session) run in one transaction: they happen whole or not at all.
//
// The member functions are defined by concern: the connection and schema in
// Database.cpp, the list records in DatabaseLists.cpp, the session history in
// DatabaseHistory.cpp, the statistics queries in DatabaseStatistics.cpp.
class Database {
public:
    // One result row: column name to value text; a NULL column is absent.
    using Row = std::map<std::string, std::string>;

    // Opens the file, creating it and any missing table (a new file gets the
    // version row), then climbs `ladder` (the indexes that keep reading and
    // deleting one session cheap are its first step); `clock` names the
    // copy kept before a step changes the file. Throws std::runtime_error
    // with the message shown to the user: "Unable to create local database
    // file.", "Unable to open/create database file." (also for a file that
    // is not a database, which is left as it was), "Unable to add table to
    // database.", "Unable to update settings in database." or "Invalid or
    // missing database version." (no version row, or one other than 100, or
    // an extension version that cannot be read). A refused file is not
    // changed, but for the ladder's steps that ran before the one that
    // failed. What is thrown is a DetailedError whose detail names the file
    // and the reason (the system's or SQLite's). Both the clock and the
    // ladder must outlive the database.
    Database(const std::string& path, const WallClock& clock,
             const ExtensionLadder& ladder = ExtensionLadder::Program());
    // The same with the system's clock.
    explicit Database(const std::string& path);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::string& GetPath() const { return path_; }
    // The file's extension version after opening: the ladder's newest, one
    // below it when a step that only speed depends on could not run, or
    // higher for a file of a newer program.
    int GetExtensionVersion() const { return extensionVersion_; }
    // Called when a write found the file gone from its path (deleted while
    // the program runs) and made it again, with every table and the version
    // row as at a first start, before that write goes into the new file.
    // What the old file held is not in it. A handler may write (the lists,
    // say): no transaction is open then.
    void SetMadeAgainHandler(std::function<void()> handler) { madeAgain_ = std::move(handler); }
    // Why the last operation that failed on this connection failed, in
    // SQLite's words and, for a failed file access, the system's ("database
    // or disk is full"); kept across the rollback of a failed write; empty
    // when nothing failed. Ask right after the failure, on the same thread:
    // a later failure replaces it.
    std::string GetLastError() const;
    // FileFailureDetail of the file and GetLastError, for a message box.
    std::string GetLastErrorDetail() const;

    bool TableExists(const std::string& table) const;
    bool IndexExists(const std::string& index) const;
    // Runs "select * from <table> [where <where>];" and appends the rows.
    // Both texts are SQL written by the program; never put a value in them.
    bool Select(const std::string& table, std::vector<Row>& rows,
                const std::string& where = "") const;
    // Runs one statement written by the program (no values in the text).
    bool Execute(const std::string& statement);
    // `text` with every single quote doubled, for a literal between quotes.
    static std::string Quote(const std::string& text);

    // Throws std::runtime_error "Unable to begin grouped database session."
    void BeginGroup();
    // Throws std::runtime_error "Unable to end grouped database session."
    void EndGroup();
    // Differs after any change of the file, by this connection or another,
    // from what it was before (the change count and SQLite's data version).
    std::pair<long long, long long> GetChangeStamp();
    // Hands back the pages the connection keeps cached; they are read
    // again from the file when next needed.
    void ReleaseMemory();

    // The list records (DatabaseLists.cpp).

    // Hands the stored rows to `reader` as they are read, lists first, each
    // table in stored order; a NULL settings text reads as empty text. False
    // when a read fails or a row lacks a column (a NULL anywhere else); rows
    // before it were handed over.
    bool ReadLists(StoredListsReader& reader);
    // The two parts of that, for reading the activities in two goes: every
    // list row, then the activity rows of one parent GUID and those whose
    // list is gone (OnlyOf), and later every other (AllBut); each list gets
    // its activities in stored order either way.
    enum class Activities { All, OnlyOf, AllBut };
    bool ReadListRows(StoredListsReader& reader);
    bool ReadActivityRows(StoredListsReader& reader, Activities which,
                          const std::string& parentGuid);
    // Replaces every stored list, activity, schedule rule and list option by
    // `rows` (the activities are written first), so the rules and options of
    // a list that is gone go with it. False, with the previous rows kept, when a statement fails.
    // Throws as BeginGroup and EndGroup.
    bool SaveLists(const StoredLists& rows);
    // Replaces `rows` by the stored rules of the lists' schedules, in stored
    // order, whatever list they name. Empty for a file without them. False
    // when a read fails.
    bool ReadSchedules(std::vector<StoredScheduleRow>& rows);
    // The same for the lists' options, a row with a NULL column left out.
    bool ReadListOptions(std::vector<StoredListOptionRow>& rows);

    // The session history (DatabaseHistory.cpp).

    // Appends one session from a "metrics_list" tree: the session row from
    // the first "metrics" child (replacing an earlier row of the same GUID)
    // and one metrics row per child, with its "metrics_paused" seconds (when
    // above 0) beside the five tables. A tree without children writes nothing.
    // False, with nothing of the session kept, when an entry is missing or a
    // statement fails. Throws as BeginGroup and EndGroup.
    bool SaveSession(const StringRegistry& root);
    // As SaveSession, but the session's earlier metrics rows go too: what is
    // stored of the session afterwards is exactly this tree. A running
    // session is stored this way after every visit, each time whole, and
    // once more when it stops.
    bool ReplaceSession(const StringRegistry& root);

    // Appends (GUID, "<started> - <list name>") for each matching session,
    // newest first. The filter, trimmed of spaces, matches as SQL LIKE
    // ("%" and "_" are wildcards, ASCII letters match either case): empty
    // lists every session; "a" finds sessions whose start date-time or list
    // name contains a; "a, b" those whose date-time contains a and whose list
    // name contains b.
    bool FindSessions(const std::string& filter,
                      std::vector<std::pair<std::string, std::string>>& sessions);
    // One session found, its label as above.
    struct FoundSession {
        std::string guid;
        std::string label;   // "<started> - <list name>"
        std::size_t listAt;  // where the list name begins in the label
        std::string_view Started() const {
            return std::string_view(label).substr(0, listAt >= 3 ? listAt - 3 : 0);
        }
        std::string_view ListName() const { return std::string_view(label).substr(listAt); }
    };
    // The same, each session's start and list name told apart.
    bool FindSessions(const std::string& filter, std::vector<FoundSession>& sessions);
    // Names `root` "metrics_list" and fills it with the session's metrics
    // tree. False when `root` already holds entries or children (it is then
    // left as it was), when the session does not exist or a read fails.
    bool LoadSession(const std::string& guid, StringRegistry& root);
    // Replaces `results` by the session's visits in the order recorded,
    // each with its paused and real seconds and what its activity's list
    // holds now.
    bool GetSessionResults(const std::string& guid, std::vector<SessionResult>& results);
    // The session's summary (SessionSummary), summed in SQL from its visits
    // alone: a seek, whatever the history's length. A session without
    // visits has an empty summary; false only when the read fails.
    bool GetSessionSummary(const std::string& guid, SessionSummary& summary);
    // The same for each of `guids`, put into `summaries` by GUID (one
    // statement for them all).
    bool GetSessionSummaries(const std::vector<std::string>& guids,
                             std::unordered_map<std::string, SessionSummary>& summaries);
    // Replaces `summaries` by the summary of every session that has visits,
    // by GUID: one scan of the history, for ordering it by its sums.
    bool GetSessionSummaries(std::unordered_map<std::string, SessionSummary>& summaries);
    // False when no session has that GUID.
    bool GetSessionListName(const std::string& guid, std::string& name);
    // Removes the session and all its metrics rows together. Throws
    // std::runtime_error "Unable to remove session content from database." or
    // "Unable to remove session metric content from database." (nothing is
    // removed then), or as BeginGroup and EndGroup.
    void DeleteSession(const std::string& guid);
    // Removes the sessions and all their metrics rows in one transaction: all
    // of them or none. `progress`, when given, hears how many are done after
    // every few hundred. Throws as DeleteSession.
    void DeleteSessions(const std::vector<std::string>& guids,
                        const std::function<void(std::size_t done)>& progress = {});

    // One activity visit of a stored session, every text as stored.
    struct Visit {
        std::string sessionStarted;
        std::string listName;
        std::string activityName;  // as recorded with the session
        std::string started;
        std::string stopped;
        std::string percentCompleted;
        // Real seconds of the visit and of all its session's visits
        // (VisitSeconds).
        long long seconds = 0;
        long long sessionSeconds = 0;
    };
    // Calls `visit` for each visit of the sessions, in the order of `guids`
    // and, within a session, in the order recorded; a GUID of no session adds
    // nothing. False when a read fails.
    bool ForEachVisit(const std::vector<std::string>& guids,
                      const std::function<void(const Visit&)>& visit);

    // The statistics queries (DatabaseStatistics.cpp).

    // Replaces `statistics` by the aggregates of the range, summed per day
    // and activity name: in SQL over the index of start days for every list
    // (a few rows per day reach the program, never one per visit), in the
    // program for one list's visits. False, with `statistics` empty, when a
    // read fails.
    bool GetStatistics(const StatisticsRange& range, HistoryStatistics& statistics);
    // The parts of that: appends the range's rows per day and activity name,
    // oldest day first; counts the sessions that started in the range.
    bool GetDayActivityTotals(const StatisticsRange& range, std::vector<DayActivityTotal>& rows);
    bool CountSessions(const StatisticsRange& range, long long& sessions);
    // The first and last start day of any visit, false when there is none.
    bool GetHistorySpan(std::string& firstDay, std::string& lastDay);
    // Replaces `names` by the list names of the stored sessions, each once,
    // in byte order.
    bool GetSessionListNames(std::vector<std::string>& names);

private:
    // The transaction of a write (store/DatabaseGroup.h).
    class Group;
    // Runs each step in a Group of its own.
    friend class ExtensionLadder;

    sqlite3* Handle() const { return connection_.get(); }
    // Creates an empty file of mode 0600; throws "Unable to create local
    // database file."
    static void CreateFile(const std::string& path);
    // Connects to the file at path_ and completes its schema; throws as the
    // constructor.
    void Open();
    // Before each write (Group): when the file is gone from its path, makes
    // it again and connects to it; true when it did.
    bool MakeAgainIfGone();
    // The five tables and their version; true when the file held none of
    // them before.
    bool CreateSchema();
    void RegisterFunctions();
    // The first text of each key, in the order of `keys`; false when one is
    // absent.
    static bool FirstValues(const StringRegistry& node, const std::vector<const char*>& keys,
                            std::vector<std::string>& values);
    // The loaders fill a tree of their own making: an entry already named
    // like a node they add would refuse that node.
    static bool IsEmptyTree(const StringRegistry& root);

    bool WriteSession(const StringRegistry& root, bool replaceVisits);
    // Adds to each visit's place in `paused` (one per visit of the session)
    // the seconds it stood paused.
    bool GetVisitPauses(const std::string& guid, std::vector<long long>& paused);
    bool GetListDayActivityTotals(const std::string& listName, const std::string& first,
                                  const std::string& last, std::vector<DayActivityTotal>& rows);
    // The time the visits stood paused, summed per start day, activity name
    // and list, read again when the file changed since (GetChangeStamp).
    bool ReadPausedVisits();
    // Takes the time the visits of the range (of one list, or of every list
    // with an empty name) stood paused off the seconds of their rows, from
    // `firstRow` on, which are in day order.
    bool SubtractVisitPauses(const std::string& listName, const std::string& first,
                             const std::string& last, std::vector<DayActivityTotal>& rows,
                             std::size_t firstRow);
    // Throws a DetailedError of `message` with the connection's reason.
    [[noreturn]] void Refuse(const std::string& message);
    [[noreturn]] void Refuse(const std::string& message, const std::string& reason);

    std::string path_;
    const WallClock& clock_;
    const ExtensionLadder& ladder_;
    int extensionVersion_ = 0;
    // The file keeps the visits' pauses (a file whose step could not run
    // keeps none, and its visits read as never paused).
    bool visitPauses_ = false;
    struct PausedVisits {
        std::string day;  // "YYYY-MM-DD", as stored
        std::string name;
        std::string list;
        long long seconds = 0;
    };
    // In the order of day, name and list.
    std::vector<PausedVisits> pausedVisits_;
    std::pair<long long, long long> pausedVisitsStamp_{-1, -1};
    bool pausedVisitsRead_ = false;
    std::shared_ptr<sqlite3> connection_;
    std::function<void()> madeAgain_;
    bool makingAgain_ = false;
    // What the connections before this one changed, for GetChangeStamp.
    long long changesBefore_ = 0;
};

}  // namespace quillmark
