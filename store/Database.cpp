#include "store/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <tuple>
#include <unordered_map>

#include "util/DetailedError.h"
#include "util/FileUtility.h"
#include "util/LocalTimeReader.h"
#include "util/TextUtility.h"
#include "model/StoredListsReader.h"
#include "store/DatabaseStatement.h"
#include "model/StringRegistry.h"

namespace quillmark {

namespace {

// These texts are what other tools find in sqlite_master; they must not
// change.
const struct {
    const char* name;
    const char* create;
} kTables[] = {
    {"tb_settings", "create table tb_settings (c_version INTEGER NOT NULL);"},
    {"tb_activity",
     "create table tb_activity (c_type INTEGER NOT NULL,c_guid TEXT NOT NULL,c_parent_guid TEXT "
     "NOT NULL,c_name TEXT NOT NULL,c_duration INTEGER NOT NULL,c_settings TEXT);"},
    {"tb_activity_list",
     "create table tb_activity_list (c_name TEXT NOT NULL,c_guid TEXT NOT NULL,c_settings "
     "TEXT);"},
    {"tb_session",
     "create table tb_session (c_guid TEXT NOT NULL,c_tasklist_name TEXT NOT NULL,c_dt_started "
     "TEXT NOT NULL);"},
    {"tb_session_metrics",
     "create table tb_session_metrics (c_guid_session TEXT NOT NULL,c_guid_activity TEXT NOT "
     "NULL,c_name_activity TEXT NOT NULL,c_dt_started TEXT NOT NULL,c_dt_stopped TEXT NOT "
     "NULL,c_percent_completed INTEGER NOT NULL);"},
};

// Without these, reading or deleting one session scans the whole history.
// They change no table, so older readers open the file as before. The
// session listing index carries every column the search reads, so listing
// and filtering the history scan only the index, newest first, and never
// visit the table.
const char* const kIndexes[] = {
    "create index if not exists ix_session_guid on tb_session (c_guid);",
    "create index if not exists ix_session_listing on tb_session "
    "(c_dt_started,c_tasklist_name,c_guid);",
    // A session's visits, carrying every column the statistics read: one
    // list's statistics seek each of its sessions' visits in the range and
    // never visit the table. It stands in for the index on the session GUID
    // alone of older files.
    "create index if not exists ix_session_metrics_visits on tb_session_metrics "
    "(c_guid_session,substr(c_dt_started,1,10),c_name_activity,c_dt_started,c_dt_stopped,"
    "c_percent_completed);",
    "drop index if exists ix_session_metrics_session;",
    "create index if not exists ix_activity_guid on tb_activity (c_guid);",
    // The statistics: visits in the order of their start day, then activity
    // name, carrying every column the sums read, so a range is one ordered
    // scan of the index with no sort and no visit to the table.
    "create index if not exists ix_session_metrics_statistics on tb_session_metrics "
    "(substr(c_dt_started,1,10),c_name_activity,c_dt_started,c_dt_stopped,"
    "c_percent_completed);",
    // The statistics of one list: its sessions, in the order they started,
    // without a scan of them all. It stands in for the one by list and GUID
    // of older files.
    "create index if not exists ix_session_list_started on tb_session "
    "(c_tasklist_name,c_dt_started,c_guid);",
    "drop index if exists ix_session_list;",
};

const int kVersion = 100;
const int kBusyMilliseconds = 5000;

// Runs one statement whose parameters 1..n take `values` in order.
bool RunBound(DatabaseStatement& statement, const std::vector<std::string>& values) {
    statement.Reset();
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!statement.Bind(static_cast<int>(i) + 1, values[i])) {
            return false;
        }
    }
    return statement.Run();
}

bool RunBound(sqlite3* connection, const std::string& sql, const std::vector<std::string>& values) {
    DatabaseStatement statement(connection, sql);
    return RunBound(statement, values);
}

// The first text of each key, in the order of `keys`; false when one is absent.
bool FirstValues(const StringRegistry& node, const std::vector<const char*>& keys,
                 std::vector<std::string>& values) {
    values.assign(keys.size(), std::string());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!node.GetValue(keys[i], values[i])) {
            return false;
        }
    }
    return true;
}

// Copies the current row into `values`; false when a column is NULL, but for
// column `nullable`, whose NULL reads as empty text.
bool RowValues(const DatabaseStatement& statement, std::vector<std::string>& values,
               int nullable = -1) {
    values.resize(static_cast<std::size_t>(statement.ColumnCount()));
    for (int i = 0; i < statement.ColumnCount(); ++i) {
        if (statement.IsNull(i) && i != nullable) {
            return false;
        }
        values[static_cast<std::size_t>(i)] = statement.IsNull(i) ? "" : statement.Text(i);
    }
    return true;
}

// The loaders fill a tree of their own making: an entry already named like
// a node they add would refuse that node.
bool IsEmptyTree(const StringRegistry& root) {
    return root.GetValues().empty() && root.GetChildren().empty();
}

const std::vector<const char*> kMetricsKeys = {"metrics_session_guid",  "metrics_tasklist_name",
                                               "metrics_activity_guid", "metrics_activity_name",
                                               "metrics_started",       "metrics_stopped",
                                               "metrics_completed"};

const char* const kSessionMetricsColumns =
    "c_guid_session,c_guid_activity,c_name_activity,c_dt_started,c_dt_stopped,"
    "c_percent_completed";

}  // namespace

// Begins a transaction and rolls it back when it goes uncommitted, so an early
// return or an exception never keeps half a write.
class Database::Group {
public:
    explicit Group(Database& database) : database_(database) { database_.BeginGroup(); }
    ~Group() {
        if (!committed_ && sqlite3_get_autocommit(database_.Handle()) == 0) {
            sqlite3_exec(database_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    void Commit() {
        database_.EndGroup();
        committed_ = true;
    }

private:
    Database& database_;
    bool committed_ = false;
};

Database::Database(const std::string& path) : path_(path) {
    if (!FileExists(path)) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr) {
            throw DetailedError("Unable to create local database file.",
                                FileFailureDetail(path, std::strerror(errno)));
        }
        std::fclose(file);
    }
    sqlite3* handle = nullptr;
    // One thread uses the connection, so SQLite need not lock around every
    // call (a listing of a long history makes hundreds of thousands).
    if (sqlite3_open_v2(path.c_str(), &handle,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const int system = handle != nullptr ? sqlite3_system_errno(handle) : 0;
        const std::string reason = system != 0         ? std::strerror(system)
                                   : handle != nullptr ? sqlite3_errmsg(handle)
                                                       : "out of memory";
        sqlite3_close(handle);
        throw DetailedError("Unable to open/create database file.",
                            FileFailureDetail(path, reason));
    }
    connection_.reset(handle, [](sqlite3* connection) { sqlite3_close(connection); });
    // Another program reading the file (a backup tool, the sqlite3 shell)
    // holds it for moments; a save waits that long instead of failing.
    sqlite3_busy_timeout(handle, kBusyMilliseconds);
    RegisterFunctions();
    // SQLite reads the file lazily; a file that is no database shows here,
    // before anything could be written to it.
    if (!DatabaseStatement(Handle(), "select count(*) from sqlite_master;").Run()) {
        Refuse("Unable to open/create database file.");
    }
    CreateSchema();
    // Room for the pages one list's statistics over the whole history seek
    // (a leaf page of the visits index per session): read again from the
    // file at each choice, they cost more than the sums. The pages are held
    // only until the owner hands them back (ReleaseMemory).
    DatabaseStatement(Handle(), "pragma cache_size=-8192;").Run();
}

namespace {

// local_seconds(started, stopped): the real seconds between two stored local
// date-time texts under the time zone's rules (a visit across a
// daylight-saving change lasts what it really lasted), NULL when either is
// no date-time. SQLite's own date functions count every day as 24 hours.
void LocalSecondsFunction(sqlite3_context* context, int, sqlite3_value** values) {
    auto* reader = static_cast<LocalTimeReader*>(sqlite3_user_data(context));
    const auto text = [values](int i) {
        const auto* bytes = sqlite3_value_text(values[i]);
        return bytes == nullptr
                   ? std::string_view()
                   : std::string_view(reinterpret_cast<const char*>(bytes),
                                      static_cast<std::size_t>(sqlite3_value_bytes(values[i])));
    };
    long long seconds = 0;
    if (reader->SecondsBetween(text(0), text(1), seconds)) {
        sqlite3_result_int64(context, seconds);
    } else {
        sqlite3_result_null(context);
    }
}

}  // namespace

void Database::RegisterFunctions() {
    // Owned by the connection, which deletes it when it closes.
    auto* reader = new LocalTimeReader;
    if (sqlite3_create_function_v2(Handle(), "local_seconds", 2, SQLITE_UTF8 | SQLITE_INNOCUOUS,
                                   reader, &LocalSecondsFunction, nullptr, nullptr, [](void* data) {
                                       delete static_cast<LocalTimeReader*>(data);
                                   }) != SQLITE_OK) {
        Refuse("Unable to open/create database file.");
    }
}

void Database::Refuse(const std::string& message) { Refuse(message, GetLastError()); }

void Database::Refuse(const std::string& message, const std::string& reason) {
    throw DetailedError(message, FileFailureDetail(path_, reason));
}

std::string Database::GetLastError() const { return DatabaseStatement::LastError(Handle()); }

std::string Database::GetLastErrorDetail() const {
    return FileFailureDetail(path_, GetLastError());
}

void Database::CreateSchema() {
    // One transaction, so that a refused file keeps no table added on the way.
    Group group(*this);
    bool settingsCreated = false;
    for (const auto& table : kTables) {
        if (TableExists(table.name)) {
            continue;
        }
        if (!Execute(table.create)) {
            Refuse("Unable to add table to database.");
        }
        settingsCreated = settingsCreated || std::string(table.name) == "tb_settings";
    }
    if (settingsCreated && !Execute("insert into tb_settings (c_version) VALUES (100);")) {
        Refuse("Unable to update settings in database.");
    }
    DatabaseStatement version(Handle(), "select c_version from tb_settings order by rowid;");
    if (version.Next() != DatabaseStatement::Step::Row) {
        Refuse("Invalid or missing database version.", "no version in tb_settings");
    }
    if (TextToInt(version.Text(0)) != kVersion) {
        Refuse(
            "Invalid or missing database version.",
            "version " + version.Text(0) + " in tb_settings, " + IntToText(kVersion) + " expected");
    }
    // Only speed depends on the indexes: a file where they cannot be made
    // (read-only, say) still opens.
    for (const char* index : kIndexes) {
        Execute(index);
    }
    group.Commit();
}

bool Database::TableExists(const std::string& table) const {
    DatabaseStatement statement(Handle(),
                                "select name from sqlite_master where type='table' and name=?1;");
    return statement.Bind(1, table) && statement.Next() == DatabaseStatement::Step::Row;
}

bool Database::Select(const std::string& table, std::vector<Row>& rows,
                      const std::string& where) const {
    if (table.empty()) {
        return false;
    }
    DatabaseStatement statement(
        Handle(), "select * from " + table + (where.empty() ? "" : " where " + where) + ";");
    auto step = statement.Next();
    for (; step == DatabaseStatement::Step::Row; step = statement.Next()) {
        Row row;
        for (int i = 0; i < statement.ColumnCount(); ++i) {
            if (!statement.IsNull(i)) {
                row[statement.ColumnName(i)] = statement.Text(i);
            }
        }
        rows.push_back(std::move(row));
    }
    return step == DatabaseStatement::Step::Done;
}

bool Database::Execute(const std::string& statement) {
    return DatabaseStatement(Handle(), statement).Run();
}

std::string Database::Quote(const std::string& text) {
    char* quoted = sqlite3_mprintf("%q", text.c_str());
    if (quoted == nullptr) {
        return std::string();
    }
    std::string result(quoted);
    sqlite3_free(quoted);
    return result;
}

void Database::BeginGroup() {
    if (!Execute("BEGIN")) {
        Refuse("Unable to begin grouped database session.");
    }
}

void Database::EndGroup() {
    if (!Execute("COMMIT")) {
        Refuse("Unable to end grouped database session.");
    }
}

bool Database::LoadLists(StringRegistry& root) {
    if (!IsEmptyTree(root)) {
        return false;
    }
    root.SetName("list_index");
    DatabaseStatement lists(
        Handle(), "select c_name,c_guid,c_settings from tb_activity_list order by rowid;");
    // A later list with the same GUID takes the activities of that GUID.
    std::unordered_map<std::string, std::shared_ptr<StringRegistry>> listsByGuid;
    std::vector<std::string> row;
    auto step = lists.Next();
    for (; step == DatabaseStatement::Step::Row; step = lists.Next()) {
        if (!RowValues(lists, row, 2)) {  // c_settings may be NULL
            return false;
        }
        auto list = root.AddChild("activity_list", row[1]);
        list->AddValue("list_name", row[0]);
        list->AddValue("list_settings", row[2]);
        listsByGuid[row[1]] = list;
    }
    if (step != DatabaseStatement::Step::Done) {
        return false;
    }

    DatabaseStatement activities(Handle(),
                                 "select c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings "
                                 "from tb_activity order by rowid;");
    step = activities.Next();
    for (; step == DatabaseStatement::Step::Row; step = activities.Next()) {
        if (!RowValues(activities, row, 5)) {  // c_settings may be NULL
            return false;
        }
        const auto list = listsByGuid.find(row[2]);
        if (list == listsByGuid.end()) {
            continue;  // its list is gone; the next save drops it
        }
        auto activity = list->second->AddChild("activity", row[0]);
        activity->AddValue("id", row[1]);
        activity->AddValue("parent_id", row[2]);
        activity->AddValue("name", row[3]);
        activity->AddValue("duration", row[4]);
        activity->AddValue("settings", row[5]);
    }
    return step == DatabaseStatement::Step::Done;
}

bool Database::ReadLists(StoredListsReader& reader) {
    return ReadListRows(reader) && ReadActivityRows(reader, Activities::All, "");
}

bool Database::ReadListRows(StoredListsReader& reader) {
    DatabaseStatement lists(
        Handle(), "select c_guid,c_name,c_settings from tb_activity_list order by rowid;");
    std::vector<std::string> row;
    auto step = lists.Next();
    for (; step == DatabaseStatement::Step::Row; step = lists.Next()) {
        if (!RowValues(lists, row, 2)) {  // c_settings may be NULL
            return false;
        }
        reader.AddList(row[0], row[1]);
    }
    return step == DatabaseStatement::Step::Done;
}

bool Database::ReadActivityRows(StoredListsReader& reader, Activities which,
                                const std::string& parentGuid) {
    // The parent GUID is compared as the reader compares it: as the text
    // the row reads as. A row without one goes with the others, where it
    // fails the read as it would in one pass.
    const char* const where[] = {"", " where cast(c_parent_guid as text)=?1",
                                 " where cast(c_parent_guid as text) is not ?1"};
    DatabaseStatement activities(
        Handle(), std::string("select c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings "
                              "from tb_activity") +
                      where[static_cast<int>(which)] + " order by rowid;");
    if (which != Activities::All && !activities.Bind(1, parentGuid)) {
        return false;
    }
    std::vector<std::string> row;
    auto step = activities.Next();
    for (; step == DatabaseStatement::Step::Row; step = activities.Next()) {
        if (!RowValues(activities, row, 5)) {  // c_settings may be NULL
            return false;
        }
        reader.AddActivity(row[0], row[1], row[2], row[3], row[4], row[5]);
    }
    return step == DatabaseStatement::Step::Done;
}

bool Database::SaveLists(const StringRegistry& root) {
    if (root.GetName() != "list_index") {
        return false;
    }
    std::vector<std::vector<std::string>> listRows;
    std::vector<std::vector<std::string>> activityRows;
    for (int i = 0; i < root.GetChildCount("activity_list"); ++i) {
        const auto list = root.GetChild("activity_list", i);
        std::vector<std::string> values;
        if (!FirstValues(*list, {"list_name", "list_settings"}, values)) {
            return false;
        }
        listRows.push_back({values[0], list->GetNodeValue(), values[1]});
        for (int j = 0; j < list->GetChildCount("activity"); ++j) {
            const auto activity = list->GetChild("activity", j);
            if (!FirstValues(*activity, {"id", "parent_id", "name"}, values)) {
                return false;
            }
            std::string duration = "0";
            std::string settings;
            activity->GetValue("duration", duration);
            activity->GetValue("settings", settings);
            activityRows.push_back(
                {activity->GetNodeValue(), values[0], values[1], values[2], duration, settings});
        }
    }

    Group group(*this);
    if (!Execute("delete from tb_activity_list;") || !Execute("delete from tb_activity;")) {
        return false;
    }
    DatabaseStatement insertActivity(
        Handle(),
        "insert into tb_activity (c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings) "
        "VALUES (?1,?2,?3,?4,?5,?6);");
    for (const auto& row : activityRows) {
        if (!RunBound(insertActivity, row)) {
            return false;
        }
    }
    DatabaseStatement insertList(
        Handle(), "insert into tb_activity_list (c_name,c_guid,c_settings) VALUES (?1,?2,?3);");
    for (const auto& row : listRows) {
        if (!RunBound(insertList, row)) {
            return false;
        }
    }
    group.Commit();
    return true;
}

bool Database::SaveSession(const StringRegistry& root) { return WriteSession(root, false); }

bool Database::ReplaceSession(const StringRegistry& root) { return WriteSession(root, true); }

bool Database::WriteSession(const StringRegistry& root, bool replaceVisits) {
    if (root.GetName() != "metrics_list") {
        return false;
    }
    const int count = root.GetChildCount("metrics");
    if (count == 0) {
        return true;
    }
    std::vector<std::vector<std::string>> metrics(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (!FirstValues(*root.GetChild("metrics", i), kMetricsKeys,
                         metrics[static_cast<std::size_t>(i)])) {
            return false;
        }
    }

    const auto& first = metrics.front();
    Group group(*this);
    // A failure here may have ended the transaction itself (a rollback);
    // going on would commit every later insert on its own.
    if (!RunBound(Handle(), "delete from tb_session where c_guid=?1;", {first[0]})) {
        return false;
    }
    if (replaceVisits && !RunBound(Handle(), "delete from tb_session_metrics where c_guid_session=?1;",
                                   {first[0]})) {
        return false;
    }
    if (!RunBound(Handle(),
                  "insert into tb_session (c_guid,c_tasklist_name,c_dt_started) "
                  "VALUES (?1,?2,?3);",
                  {first[0], first[1], first[4]})) {
        return false;
    }
    DatabaseStatement insertMetrics(Handle(), std::string("insert into tb_session_metrics (") +
                                                  kSessionMetricsColumns +
                                                  ") VALUES (?1,?2,?3,?4,?5,?6);");
    for (const auto& m : metrics) {
        if (!RunBound(insertMetrics, {m[0], m[2], m[3], m[4], m[5], m[6]})) {
            return false;
        }
    }
    group.Commit();
    return true;
}

bool Database::FindSessions(const std::string& filter,
                            std::vector<std::pair<std::string, std::string>>& sessions) {
    const std::string trimmed = Trim(filter, " ");
    std::string condition;
    std::vector<std::string> patterns;
    const auto comma = trimmed.find(',');
    if (trimmed.empty()) {
        condition = "c_dt_started != ''";
    } else if (comma == std::string::npos) {
        condition = "(c_dt_started like ?1) OR (c_tasklist_name like ?1)";
        patterns = {"%" + trimmed + "%"};
    } else {
        condition = "(c_dt_started like ?1) AND (c_tasklist_name like ?2)";
        patterns = {"%" + Trim(trimmed.substr(0, comma), " ") + "%",
                    "%" + Trim(trimmed.substr(comma + 1), " ") + "%"};
    }
    // Sessions started in the same second come in the reversed order of the
    // listing index: by list name, then GUID.
    DatabaseStatement search(Handle(),
                             "select c_guid,c_tasklist_name,c_dt_started from "
                             "tb_session where " +
                                 condition + " order by c_dt_started desc;");
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        if (!search.Bind(static_cast<int>(i) + 1, patterns[i])) {
            return false;
        }
    }
    // A long history lists 100,000 sessions: read the columns in place and
    // allocate only the two texts kept per session.
    auto step = search.Next();
    for (; step == DatabaseStatement::Step::Row; step = search.Next()) {
        const std::string_view guid = search.View(0);
        const std::string_view listName = search.View(1);
        const std::string_view started = search.View(2);
        if (guid.data() == nullptr || listName.data() == nullptr || started.data() == nullptr) {
            return false;
        }
        std::string label;
        label.reserve(started.size() + 3 + listName.size());
        label.append(started).append(" - ").append(listName);
        sessions.emplace_back(std::string(guid), std::move(label));
    }
    return step == DatabaseStatement::Step::Done;
}

bool Database::GetSessionListName(const std::string& guid, std::string& name) {
    DatabaseStatement statement(
        Handle(), "select c_tasklist_name from tb_session where c_guid=?1 order by rowid limit 1;");
    if (!statement.Bind(1, guid) || statement.Next() != DatabaseStatement::Step::Row ||
        statement.IsNull(0)) {
        return false;
    }
    name = statement.Text(0);
    return true;
}

bool Database::LoadSession(const std::string& guid, StringRegistry& root) {
    if (!IsEmptyTree(root)) {
        return false;
    }
    root.SetName("metrics_list");
    std::string listName;
    if (!GetSessionListName(guid, listName)) {
        return false;
    }
    DatabaseStatement metrics(Handle(), std::string("select ") + kSessionMetricsColumns +
                                            " from tb_session_metrics where c_guid_session=?1 "
                                            "order by rowid;");
    if (!metrics.Bind(1, guid)) {
        return false;
    }
    std::vector<std::string> row;
    auto step = metrics.Next();
    for (; step == DatabaseStatement::Step::Row; step = metrics.Next()) {
        if (!RowValues(metrics, row)) {
            return false;
        }
        auto node = root.AddChild("metrics", "");
        node->AddValue("metrics_session_guid", row[0]);
        node->AddValue("metrics_tasklist_name", listName);
        node->AddValue("metrics_activity_guid", row[1]);
        node->AddValue("metrics_activity_name", row[2]);
        node->AddValue("metrics_started", row[3]);
        node->AddValue("metrics_stopped", row[4]);
        node->AddValue("metrics_completed", row[5]);
    }
    return step == DatabaseStatement::Step::Done;
}

bool Database::GetSessionResults(const std::string& guid, std::vector<SessionResult>& results) {
    // The last column is the activity's current name, NULL once it is removed.
    DatabaseStatement metrics(
        Handle(),
        "select m.c_name_activity,m.c_dt_started,m.c_dt_stopped,m.c_percent_completed,"
        "(select a.c_name from tb_activity a where a.c_guid=m.c_guid_activity order by a.rowid "
        "limit 1) from tb_session_metrics m where m.c_guid_session=?1 order by m.rowid;");
    if (!metrics.Bind(1, guid)) {
        return false;
    }
    results.clear();
    auto step = metrics.Next();
    for (; step == DatabaseStatement::Step::Row; step = metrics.Next()) {
        for (int i = 0; i < 4; ++i) {
            if (metrics.IsNull(i)) {
                return false;
            }
        }
        SessionResult result;
        result.activityName = metrics.IsNull(4) ? metrics.Text(0) : metrics.Text(4);
        result.started = metrics.Text(1);
        result.stopped = metrics.Text(2);
        result.percentCompleted = static_cast<float>(TextToFloat(metrics.Text(3)));
        results.push_back(std::move(result));
    }
    return step == DatabaseStatement::Step::Done;
}

void Database::DeleteSession(const std::string& guid) { DeleteSessions({guid}); }

void Database::DeleteSessions(const std::vector<std::string>& guids,
                              const std::function<void(std::size_t done)>& progress) {
    constexpr std::size_t kProgressStep = 256;
    Group group(*this);
    DatabaseStatement session(Handle(), "delete from tb_session where c_guid=?1;");
    DatabaseStatement metrics(Handle(), "delete from tb_session_metrics where c_guid_session=?1;");
    for (std::size_t i = 0; i < guids.size(); ++i) {
        if (!RunBound(session, {guids[i]})) {
            Refuse("Unable to remove session content from database.");
        }
        if (!RunBound(metrics, {guids[i]})) {
            Refuse("Unable to remove session metric content from database.");
        }
        if (progress && (i + 1) % kProgressStep == 0) {
            progress(i + 1);
        }
    }
    group.Commit();
}

bool Database::ForEachVisit(const std::vector<std::string>& guids,
                            const std::function<void(const Visit&)>& visit) {
    DatabaseStatement session(Handle(),
                              "select c_tasklist_name,c_dt_started from tb_session "
                              "where c_guid=?1 order by rowid limit 1;");
    DatabaseStatement metrics(Handle(),
                              "select c_name_activity,c_dt_started,c_dt_stopped,"
                              "c_percent_completed from tb_session_metrics "
                              "where c_guid_session=?1 order by rowid;");
    Visit row;
    for (const auto& guid : guids) {
        session.Reset();
        if (!session.Bind(1, guid)) {
            return false;
        }
        const auto found = session.Next();
        if (found == DatabaseStatement::Step::Error) {
            return false;
        }
        if (found == DatabaseStatement::Step::Done) {
            continue;
        }
        row.listName = session.Text(0);
        row.sessionStarted = session.Text(1);
        metrics.Reset();
        if (!metrics.Bind(1, guid)) {
            return false;
        }
        auto step = metrics.Next();
        for (; step == DatabaseStatement::Step::Row; step = metrics.Next()) {
            row.activityName = metrics.Text(0);
            row.started = metrics.Text(1);
            row.stopped = metrics.Text(2);
            row.percentCompleted = metrics.Text(3);
            visit(row);
        }
        if (step != DatabaseStatement::Step::Done) {
            return false;
        }
    }
    return true;
}

namespace {

// The bounds that leave a range open: every date-time text lies between them,
// and an empty (undated) one does not.
const char kOpenFirstDay[] = "0000-01-01";
const char kOpenLastDay[] = "9999-12-31";

// Per start day and activity name: the seconds spent (stopped minus started
// in real time, across a daylight-saving change too; an unreadable or
// reversed pair counts 0), the visits and the completed
// ones. A visit is completed when its stored percentage reaches 100: the
// session engine stores exactly 100 for a reminder or timer marked
// completed and for a timer that ran its full time, and less otherwise. The
// cast reads a text that is no number as 0 rather than comparing it as text.
const char kVisitSums[] =
    "sum(max(0,coalesce(local_seconds(m.c_dt_started,m.c_dt_stopped),0))),count(*),"
    "sum(cast(m.c_percent_completed as real)>=100)";

}  // namespace

bool Database::GetDayActivityTotals(const StatisticsRange& range,
                                    std::vector<DayActivityTotal>& rows) {
    const std::string first = range.firstDay.empty() ? kOpenFirstDay : range.firstDay;
    const std::string last = range.lastDay.empty() ? kOpenLastDay : range.lastDay;
    if (!range.listName.empty()) {
        return GetListDayActivityTotals(range.listName, first, last, rows);
    }
    // In the order of the statistics index, so that the days come out
    // ordered without a sort.
    DatabaseStatement statement(
        Handle(), std::string("select substr(m.c_dt_started,1,10),m.c_name_activity,") +
                      kVisitSums +
                      " from tb_session_metrics m where substr(m.c_dt_started,1,10) between "
                      "?1 and ?2 group by 1,2 order by 1;");
    if (!statement.Bind(1, first) || !statement.Bind(2, last)) {
        return false;
    }
    auto step = statement.Next();
    for (; step == DatabaseStatement::Step::Row; step = statement.Next()) {
        rows.push_back({statement.Text(0), statement.Text(1), statement.Int64(2),
                        statement.Int64(3), statement.Int64(4)});
    }
    return step == DatabaseStatement::Step::Done;
}

bool Database::GetListDayActivityTotals(const std::string& listName, const std::string& first,
                                        const std::string& last,
                                        std::vector<DayActivityTotal>& rows) {
    // One list's visits come session by session (a seek per session in the
    // visits index), not in day order: they are read one by one and summed
    // here, which costs a fraction of a grouping sort in SQL. The sums are
    // those of the query for every list, visit by visit.
    DatabaseStatement statement(
        Handle(),
        "select substr(m.c_dt_started,1,10),m.c_name_activity,"
        "max(0,coalesce(local_seconds(m.c_dt_started,m.c_dt_stopped),0)),"
        "cast(m.c_percent_completed as real)>=100 "
        "from tb_session s join tb_session_metrics m on m.c_guid_session=s.c_guid "
        "where s.c_tasklist_name=?3 and substr(m.c_dt_started,1,10) between ?1 and ?2;");
    if (!statement.Bind(1, first) || !statement.Bind(2, last) || !statement.Bind(3, listName)) {
        return false;
    }
    std::vector<DayActivityTotal> visits;
    auto step = statement.Next();
    for (; step == DatabaseStatement::Step::Row; step = statement.Next()) {
        visits.push_back(
            {statement.Text(0), statement.Text(1), statement.Int64(2), 1, statement.Int64(3)});
    }
    if (step != DatabaseStatement::Step::Done) {
        return false;
    }
    // Byte order, as SQLite orders text.
    std::sort(visits.begin(), visits.end(), [](const auto& a, const auto& b) {
        return std::tie(a.day, a.name) < std::tie(b.day, b.name);
    });
    const std::size_t firstRow = rows.size();
    for (auto& visit : visits) {
        DayActivityTotal* sum = rows.size() > firstRow ? &rows.back() : nullptr;
        if (sum != nullptr && sum->day == visit.day && sum->name == visit.name) {
            sum->seconds += visit.seconds;
            sum->visits += 1;
            sum->completed += visit.completed;
        } else {
            rows.push_back(std::move(visit));
        }
    }
    return true;
}

bool Database::CountSessions(const StatisticsRange& range, long long& sessions) {
    const std::string first = range.firstDay.empty() ? kOpenFirstDay : range.firstDay;
    const std::string last = range.lastDay.empty() ? kOpenLastDay : range.lastDay;
    const bool oneList = !range.listName.empty();
    // A session counts in the range its start lies in; "~" sorts after every
    // time of the last day.
    DatabaseStatement statement(
        Handle(), oneList ? "select count(*) from tb_session where c_dt_started>=?1 and "
                            "c_dt_started<?2 and c_tasklist_name=?3;"
                          : "select count(*) from tb_session where c_dt_started>=?1 and "
                            "c_dt_started<?2;");
    if (!statement.Bind(1, first) || !statement.Bind(2, last + "~") ||
        (oneList && !statement.Bind(3, range.listName)) ||
        statement.Next() != DatabaseStatement::Step::Row) {
        return false;
    }
    sessions = statement.Int64(0);
    return true;
}

bool Database::GetStatistics(const StatisticsRange& range, HistoryStatistics& statistics) {
    statistics = HistoryStatistics();
    std::vector<DayActivityTotal> rows;
    long long sessions = 0;
    if (!GetDayActivityTotals(range, rows) || !CountSessions(range, sessions)) {
        return false;
    }
    SumStatistics(rows, statistics);
    statistics.sessions = sessions;
    return true;
}

bool Database::GetHistorySpan(std::string& firstDay, std::string& lastDay) {
    // Both ends of the statistics index, read without a scan.
    const char* const ends[] = {
        "select substr(c_dt_started,1,10) from tb_session_metrics where "
        "substr(c_dt_started,1,10) between ?1 and ?2 order by 1 limit 1;",
        "select substr(c_dt_started,1,10) from tb_session_metrics where "
        "substr(c_dt_started,1,10) between ?1 and ?2 order by 1 desc limit 1;"};
    std::string* days[] = {&firstDay, &lastDay};
    for (int i = 0; i < 2; ++i) {
        DatabaseStatement statement(Handle(), ends[i]);
        if (!statement.Bind(1, kOpenFirstDay) || !statement.Bind(2, kOpenLastDay) ||
            statement.Next() != DatabaseStatement::Step::Row) {
            return false;
        }
        *days[i] = statement.Text(0);
    }
    return true;
}

std::pair<long long, long long> Database::GetChangeStamp() {
    DatabaseStatement version(Handle(), "pragma data_version;");
    const long long data = version.Next() == DatabaseStatement::Step::Row ? version.Int64(0) : -1;
    return {sqlite3_total_changes64(Handle()), data};
}

void Database::ReleaseMemory() { sqlite3_db_release_memory(Handle()); }

bool Database::GetSessionListNames(std::vector<std::string>& names) {
    names.clear();
    DatabaseStatement statement(Handle(),
                                "select distinct c_tasklist_name from tb_session order by 1;");
    auto step = statement.Next();
    for (; step == DatabaseStatement::Step::Row; step = statement.Next()) {
        names.push_back(statement.Text(0));
    }
    return step == DatabaseStatement::Step::Done;
}

}  // namespace quillmark
