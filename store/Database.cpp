// Database: the connection and its schema (opening, the checks that refuse
// a file, the five tables, the local_seconds function), the plain
// statements and transactions, and what the parts defined in DatabaseLists,
// DatabaseHistory and DatabaseStatistics share.
#include "store/Database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "model/StringRegistry.h"
#include "store/DatabaseGroup.h"
#include "store/DatabaseStatement.h"
#include "util/DetailedError.h"
#include "util/FileUtility.h"
#include "util/LocalTimeReader.h"
#include "util/SystemWallClock.h"
#include "util/TextUtility.h"
#include "util/Translation.h"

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

const int kVersion = 100;
const int kBusyMilliseconds = 5000;

const WallClock& SystemClock() {
    static const SystemWallClock clock;
    return clock;
}

}  // namespace

bool Database::FirstValues(const StringRegistry& node, const std::vector<const char*>& keys,
                           std::vector<std::string>& values) {
    values.assign(keys.size(), std::string());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!node.GetValue(keys[i], values[i])) {
            return false;
        }
    }
    return true;
}

bool Database::IsEmptyTree(const StringRegistry& root) {
    return root.GetValues().empty() && root.GetChildren().empty();
}

Database::Group::Group(Database& database) : database_(database) {
    database_.MakeAgainIfGone();
    database_.BeginGroup();
}

Database::Group::~Group() {
    if (!committed_ && sqlite3_get_autocommit(database_.Handle()) == 0) {
        sqlite3_exec(database_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void Database::Group::Commit() {
    database_.EndGroup();
    committed_ = true;
}

Database::Database(const std::string& path) : Database(path, SystemClock()) {}

Database::Database(const std::string& path, const WallClock& clock, const ExtensionLadder& ladder)
    : path_(path), clock_(clock), ladder_(ladder) {
    if (!FileExists(path)) {
        CreateFile(path);
    }
    Open();
}

void Database::CreateFile(const std::string& path) {
    // The history is the user's alone, whatever the umask: SQLite gives its
    // journal the file's mode too.
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0) {
        throw DetailedError(TrLater("Unable to create local database file."),
                            FileFailureDetail(path, std::strerror(errno)));
    }
    ::close(file);
}

void Database::Open() {
    const std::string& path = path_;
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
        throw DetailedError(TrLater("Unable to open/create database file."),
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
        Refuse(TrLater("Unable to open/create database file."));
    }
    const bool fresh = CreateSchema();
    extensionVersion_ = ladder_.Climb(*this, clock_, fresh);
    visitPauses_ = TableExists("quillmark_visit_pauses");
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

bool Database::MakeAgainIfGone() {
    struct stat status {};
    if (makingAgain_ || ::stat(path_.c_str(), &status) == 0 || errno != ENOENT) {
        return false;
    }
    // The connection still reads the file it opened, but SQLite refuses
    // every write to a file that is no longer at its path.
    makingAgain_ = true;
    const std::shared_ptr<sqlite3> gone = connection_;
    bool made = false;
    try {
        if (const auto slash = path_.rfind('/'); slash != std::string::npos && slash > 0) {
            ::mkdir(path_.substr(0, slash).c_str(), 0700);  // when the whole folder went
        }
        CreateFile(path_);
        Open();
        made = true;
    } catch (const std::exception&) {
        // Still the old connection, whose writes fail with their reason; a
        // later write tries again.
        connection_ = gone;
        ::unlink(path_.c_str());
    }
    makingAgain_ = false;
    if (!made) {
        return false;
    }
    // A change stamp of the new connection never equals one of the old.
    changesBefore_ += sqlite3_total_changes64(gone.get()) + 1;
    if (madeAgain_) {
        madeAgain_();
    }
    return true;
}

void Database::RegisterFunctions() {
    // Owned by the connection, which deletes it when it closes.
    auto* reader = new LocalTimeReader;
    if (sqlite3_create_function_v2(Handle(), "local_seconds", 2, SQLITE_UTF8 | SQLITE_INNOCUOUS,
                                   reader, &LocalSecondsFunction, nullptr, nullptr, [](void* data) {
                                       delete static_cast<LocalTimeReader*>(data);
                                   }) != SQLITE_OK) {
        Refuse(TrLater("Unable to open/create database file."));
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

bool Database::CreateSchema() {
    // One transaction, so that a refused file keeps no table added on the way.
    Group group(*this);
    bool settingsCreated = false;
    bool fresh = true;
    for (const auto& table : kTables) {
        if (TableExists(table.name)) {
            fresh = false;
            continue;
        }
        if (!Execute(table.create)) {
            Refuse(TrLater("Unable to add table to database."));
        }
        settingsCreated = settingsCreated || std::string(table.name) == "tb_settings";
    }
    if (settingsCreated && !Execute("insert into tb_settings (c_version) VALUES (100);")) {
        Refuse(TrLater("Unable to update settings in database."));
    }
    DatabaseStatement version(Handle(), "select c_version from tb_settings order by rowid;");
    if (version.Next() != DatabaseStatement::Step::Row) {
        Refuse(TrLater("Invalid or missing database version."), "no version in tb_settings");
    }
    if (TextToInt(version.Text(0)) != kVersion) {
        Refuse(
            TrLater("Invalid or missing database version."),
            "version " + version.Text(0) + " in tb_settings, " + IntToText(kVersion) + " expected");
    }
    group.Commit();
    return fresh;
}

bool Database::TableExists(const std::string& table) const {
    DatabaseStatement statement(Handle(),
                                "select name from sqlite_master where type='table' and name=?1;");
    return statement.Bind(1, table) && statement.Next() == DatabaseStatement::Step::Row;
}

bool Database::IndexExists(const std::string& index) const {
    DatabaseStatement statement(Handle(),
                                "select name from sqlite_master where type='index' and name=?1;");
    return statement.Bind(1, index) && statement.Next() == DatabaseStatement::Step::Row;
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
        Refuse(TrLater("Unable to begin grouped database session."));
    }
}

void Database::EndGroup() {
    if (!Execute("COMMIT")) {
        Refuse(TrLater("Unable to end grouped database session."));
    }
}

std::pair<long long, long long> Database::GetChangeStamp() {
    DatabaseStatement version(Handle(), "pragma data_version;");
    const long long data = version.Next() == DatabaseStatement::Step::Row ? version.Int64(0) : -1;
    return {changesBefore_ + sqlite3_total_changes64(Handle()), data};
}

void Database::ReleaseMemory() { sqlite3_db_release_memory(Handle()); }

}  // namespace quillmark
