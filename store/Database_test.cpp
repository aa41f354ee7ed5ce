/*
 * Checks Database against real SQLite files, each in a temporary folder of its own. The tests that
 * open files prepare some of them through the raw sqlite3 library, so that Database meets contents
 * it did not write. The fixtures instead keep one Database open for the length of a test. Lists
 * travel from a TaskListManager into SaveLists and come back through ReadLists and a
 * StoredListsReader into a new manager; sessions travel as StringRegistry trees. Failures in the
 * middle of a write are forced with triggers added to the test database, after which row counts
 * and reloaded lists show what was kept.
 */
#include "store/Database.h"

#include "util/DetailedError.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "model/StoredListsReader.h"
#include "model/StringRegistry.h"
#include "model/TaskListManager.h"
#include "tests/StoreSamples.h"
#include "tests/TempDir.h"

namespace quillmark {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// The text and the order both matter. The first test compares entry i with the i-th table Database
// creates, and SchemaWithout finds an entry by the words "table", the name and a single space.
// Another test cuts out " NOT NULL", so the pieces of a split literal must join with exactly one
// space.
const char* const kSchema[] = {
    "create table tb_settings (c_version INTEGER NOT NULL)",
    "create table tb_activity (c_type INTEGER NOT NULL,c_guid TEXT NOT NULL,c_parent_guid TEXT "
    "NOT NULL,c_name TEXT NOT NULL,c_duration INTEGER NOT NULL,c_settings TEXT)",
    "create table tb_activity_list (c_name TEXT NOT NULL,c_guid TEXT NOT NULL,c_settings TEXT)",
    "create table tb_session (c_guid TEXT NOT NULL,c_tasklist_name TEXT NOT NULL,c_dt_started "
    "TEXT NOT NULL)",
    "create table tb_session_metrics (c_guid_session TEXT NOT NULL,c_guid_activity TEXT NOT "
    "NULL,c_name_activity TEXT NOT NULL,c_dt_started TEXT NOT NULL,c_dt_stopped TEXT NOT "
    "NULL,c_percent_completed INTEGER NOT NULL)",
};

// Builds a database file the way another program (or an older or newer
// Quillmark) would, without going through Database.
void MakeFile(const std::string& path, const std::vector<std::string>& statements) {
    // The function returns void because the ASSERT macros need that. A fatal failure here leaves
    // only MakeFile, and the calling test goes on with whatever file there is.
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(path.c_str(), &db));
    for (const auto& statement : statements) {
        ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr))
            << statement;
    }
    // Closing the connection here means the caller can read the bytes, or open the file through
    // Database, with no second connection on it.
    sqlite3_close(db);
}

// The space after the name keeps "tb_session" from also dropping tb_session_metrics. An empty name
// searches for "table" followed by two spaces, which occurs nowhere, so SchemaWithout("") returns
// all five statements.
std::vector<std::string> SchemaWithout(const std::string& table) {
    std::vector<std::string> statements;
    for (const char* create : kSchema) {
        if (std::string(create).find("table " + table + " ") == std::string::npos) {
            statements.push_back(create);
        }
    }
    return statements;
}

// Turns the outcome of opening into text that can be compared. A successful open gives "opened",
// which equals none of the expected messages, and leaves the detail as the caller set it, so a
// file accepted by mistake fails either check. An exception that is not a runtime_error passes
// through to the test.
std::string OpenError(const std::string& path, std::string* detail = nullptr) {
    try {
        Database database(path);
    } catch (const std::runtime_error& error) {
        if (detail != nullptr) {
            *detail = DetailOf(error);
        }
        return error.what();
    }
    return "opened";
}

// The condition is handed to Select as raw SQL, so callers write their own quotes; left empty, the
// whole table is counted. It uses EXPECT because a function that returns a value cannot use
// ASSERT, so a failed select is recorded and the count of whatever was read still comes back.
std::size_t CountRows(Database& database, const std::string& table, const std::string& where = "") {
    std::vector<Database::Row> rows;
    EXPECT_TRUE(database.Select(table, rows, where)) << table;
    return rows.size();
}

TEST(DatabaseTest, NewFileGetsTheFiveTablesAndTheVersionRow) {
    TempDir dir;
    const std::string path = dir.File("Content.sdb");
    {
        // The inner block closes this first connection, so the bytes read after it are those of
        // the finished file.
        Database database(path);
        std::vector<Database::Row> tables;
        // Ordering by rowid lists the tables in the order they were created, which lets index i
        // line up with kSchema. The name pattern leaves out quillmark_schedule, which is checked
        // by itself further down.
        ASSERT_TRUE(database.Select("sqlite_master", tables,
                                    "type='table' and name like 'tb_%' order by rowid"));
        // This has to be fatal: the loop indexes kSchema by the number of tables found, and a
        // sixth would read past its end.
        ASSERT_EQ(5u, tables.size());
        // The substr(12) in the loop drops the twelve characters of "create table" and keeps the
        // rest from the space before the table name.
        for (std::size_t i = 0; i < tables.size(); ++i) {
            // SQLite keeps the statement text, less the ";" and with the
            // leading "create table" in capitals.
            EXPECT_EQ("CREATE TABLE" + std::string(kSchema[i]).substr(12), tables[i]["sql"]);
        }
        std::vector<Database::Row> version;
        ASSERT_TRUE(database.Select("tb_settings", version));
        ASSERT_EQ(1u, version.size());
        EXPECT_EQ("100", version[0]["c_version"]);
        EXPECT_EQ(7u, CountRows(database, "sqlite_master", "type='index' and name like 'ix%'"));
        EXPECT_TRUE(database.TableExists("quillmark_schedule"));
    }
    // Whole bytes are compared rather than rows, so a change that no query would show is caught
    // too.
    const std::string created = ReadBytes(path);
    Database again(path);
    EXPECT_EQ(created, ReadBytes(path)) << "opening a complete file changed it";
}

// The history is the user's alone, whatever the umask; a file that exists
// keeps the mode it has.
TEST(DatabaseTest, ANewFileIsTheUsersAloneUnderAnOpenUmask) {
    TempDir dir;
    // With a umask of 0 nothing is masked off, so the owner-only mode expected below has to come
    // from Database itself. The umask belongs to the whole process, so the old one is put back
    // once both databases are closed.
    const mode_t before = ::umask(0);
    const std::string path = dir.File("Content.sdb");
    const std::string shared = dir.File("Shared.sdb");
    {
        Database database(path);
        ASSERT_TRUE(database.Execute("create table t (x);"));  // a write, with its journal
        // An empty file is one that SQLite accepts as a new database, so this case has tables
        // written into a file that already exists. Its mode is set by chmod to 0640, which differs
        // from 0600, so that tightening it would be noticed.
        ASSERT_TRUE(WriteBytes(shared, ""));
        ASSERT_EQ(0, ::chmod(shared.c_str(), 0640));
        Database other(shared);
    }
    ::umask(before);
    for (const auto& [file, mode] : {std::pair{path, 0600u}, std::pair{shared, 0640u}}) {
        struct stat status {};
        ASSERT_EQ(0, ::stat(file.c_str(), &status)) << file;
        // st_mode also carries the file type; the mask keeps just the nine permission bits.
        EXPECT_EQ(mode, status.st_mode & 0777u) << file;
    }
}

TEST(DatabaseTest, MissingTablesAndIndexesAreAddedToAnOlderFile) {
    TempDir dir;
    const std::string path = dir.File("Content.sdb");
    // MakeFile runs just these statements and none of them creates an index, so tb_session and all
    // seven indexes counted below have to come from opening the file.
    auto statements = SchemaWithout("tb_session");
    statements.push_back("insert into tb_settings (c_version) VALUES (100);");
    MakeFile(path, statements);

    Database database(path);
    EXPECT_TRUE(database.TableExists("tb_session"));
    EXPECT_FALSE(database.TableExists("tb_nothing"));
    // Still one row: the version already there must not be joined by a second one, as it would if
    // the file were filled in like a new one.
    EXPECT_EQ(1u, CountRows(database, "tb_settings"));
    EXPECT_EQ(7u, CountRows(database, "sqlite_master", "type='index' and name like 'ix%'"));
}

TEST(DatabaseTest, RefusedFilesAreLeftAsTheyWere) {
    const std::string versionError = "Invalid or missing database version.";
    // An empty version adds no insert, which leaves tb_settings present but without a row. That
    // has to be refused with the same message as a wrong version.
    auto withVersion = [](const std::string& version) {
        auto statements = SchemaWithout("tb_session");  // would be added if not refused
        if (!version.empty()) {
            statements.push_back("insert into tb_settings (c_version) VALUES (" + version + ");");
        }
        return statements;
    };
    // A case is built either from statements or from raw bytes; a null bytes pointer selects the
    // statements.
    const struct {
        const char* name;
        std::vector<std::string> statements;
        const char* bytes;  // written as they stand when there are no statements
        std::string expected;
    } cases[] = {
        {"newer version", withVersion("101"), nullptr, versionError},
        {"empty tb_settings", withVersion(""), nullptr, versionError},
        {"not a database",
         {},
         "Hello, this is a plain text file and no database at all.\n",
         "Unable to open/create database file."},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.File("Content.sdb");
        if (c.bytes != nullptr) {
            ASSERT_TRUE(WriteBytes(path, c.bytes));
        } else {
            MakeFile(path, c.statements);
        }
        // Taken before the attempt, so that the comparison afterwards shows that the refusal came
        // before the missing table was added.
        const std::string before = ReadBytes(path);
        EXPECT_EQ(c.expected, OpenError(path)) << c.name;
        EXPECT_EQ(before, ReadBytes(path)) << c.name;
    }

    TempDir dir;
    // A path below a plain file cannot be created at all. This failure has a message of its own,
    // distinct from that of a file that exists but is no database.
    ASSERT_TRUE(WriteBytes(dir.File("plain"), "a file, not a folder"));
    EXPECT_EQ("Unable to create local database file.", OpenError(dir.File("plain/Content.sdb")));
}

TEST(DatabaseTest, ARefusalNamesTheFileAndTheReason) {
    TempDir dir;
    // The paths are only text at this point; the files behind them are written after the table.
    // "Not a directory" is the system's own error text and "file is not a database" is SQLite's,
    // while the version reason names both the number found and the number expected.
    const struct {
        const char* name;
        std::string path;
        std::string detail;
    } cases[] = {
        {"no folder", dir.File("plain/Content.sdb"),
         "File: " + dir.File("plain/Content.sdb") + "\nReason: Not a directory"},
        {"not a database", dir.File("text.sdb"),
         "File: " + dir.File("text.sdb") + "\nReason: file is not a database"},
        {"newer version", dir.File("newer.sdb"),
         "File: " + dir.File("newer.sdb") + "\nReason: version 101 in tb_settings, 100 expected"},
    };
    ASSERT_TRUE(WriteBytes(dir.File("plain"), "a file, not a folder"));
    ASSERT_TRUE(WriteBytes(dir.File("text.sdb"), "Hello, this is no database at all.\n"));
    // All five tables are present here, so the version number is the one thing wrong with this
    // file.
    auto newer = SchemaWithout("");
    newer.push_back("insert into tb_settings (c_version) VALUES (101);");
    MakeFile(dir.File("newer.sdb"), newer);
    for (const auto& c : cases) {
        std::string detail;
        // The returned message is ignored because the previous test covers it. Were the file
        // opened after all, detail would stay empty and the comparison would fail.
        OpenError(c.path, &detail);
        EXPECT_EQ(c.detail, detail) << c.name;
    }
}

// Quote doubles the quotes inside the text but adds none around it, so two quotes become four, and
// a caller that builds SQL still has to write the enclosing pair.
TEST(DatabaseTest, QuoteDoublesSingleQuotes) {
    EXPECT_EQ("O''Brien", Database::Quote("O'Brien"));
    EXPECT_EQ("''''", Database::Quote("''"));
    EXPECT_EQ("", Database::Quote(""));
}

class DatabaseRecordsTest : public ::testing::Test {
protected:
    // The folder must be declared before the database: members are constructed in this order, and
    // database_ takes its path from dir_. Destruction runs the other way, so the database is
    // closed before the folder object goes.
    TempDir dir_;
    Database database_{dir_.File("Content.sdb")};

    // Returns the result instead of asserting it, because some tests expect the save to be
    // refused.
    bool Save(const TaskListManager& manager) {
        return database_.SaveLists(manager.ToStoredLists());
    }

    // As the program reads its lists.
    TaskListManager Load() {
        // The reader fills this manager while ReadLists runs, so the manager is declared first and
        // outlives it. A failed read is recorded as a test failure, and whatever was read up to
        // then is still returned.
        TaskListManager manager;
        StoredListsReader reader(manager);
        EXPECT_TRUE(database_.ReadLists(reader));
        return manager;
    }
};

// Sample data chosen for what can go wrong when it is stored: quotes in names, a name that would
// end the statement if it were not quoted, two lists of the same name that only their GUIDs tell
// apart, and a list with no activities.
TaskListManager SampleLists() {
    TaskListManager manager;
    auto morning = manager.AddList("Morning");
    auto timer = morning->AddActivity(ActivityType::Timer, "O'Brien's stretch", -1);
    timer->SetDuration(1800);
    ActivityColour colour;
    colour.red = 8;
    colour.green = 192;
    colour.alpha = 255;
    timer->SetBackgroundColour(colour);
    morning->AddActivity(ActivityType::Reminder, "Robert'); drop table tb_activity;--", -1);
    manager.AddList("Morning");  // same name, empty
    manager.AddList("Bob's List")->AddActivity(ActivityType::Timer, "Read", -1)->SetDuration(60);
    return manager;
}

TEST_F(DatabaseRecordsTest, ListsComeBackAsTheyWereSaved) {
    const TaskListManager saved = SampleLists();
    ASSERT_TRUE(Save(saved));
    EXPECT_EQ(testing::DescribeLists(saved), testing::DescribeLists(Load()));

    // Saving no lists at all must empty both tables, which shows that SaveLists replaces what is
    // stored rather than adding to it.
    ASSERT_TRUE(Save(TaskListManager()));
    EXPECT_EQ(0u, CountRows(database_, "tb_activity_list"));
    EXPECT_EQ(0u, CountRows(database_, "tb_activity"));
}

TEST_F(DatabaseRecordsTest, ActivitiesWithoutTheirListAreGatheredIntoOneListAndSaved) {
    const TaskListManager saved = SampleLists();
    ASSERT_TRUE(Save(saved));
    // Written by SQL because a TaskListManager keeps its activities inside lists. The two rows
    // name two different missing parents, yet both have to end up in the same gathered list.
    for (const char* row : {
             "insert into tb_activity (c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings) "
             "VALUES (0,'ORPHAN','NO-LIST','Lost',60,'');",
             "insert into tb_activity (c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings) "
             "VALUES (1,'STRAY','OTHER-LIST','Found',0,'');",
         }) {
        ASSERT_TRUE(database_.Execute(row)) << row;
    }
    TaskListManager loaded = Load();
    // The sample holds three lists, so four are expected, with the gathered one last at index 3.
    ASSERT_EQ(saved.GetListCount() + 1, loaded.GetListCount());
    const auto recovered = loaded.GetList(loaded.GetListCount() - 1);
    // The GUID is taken from the loaded list since the test cannot know it beforehand. The
    // settings text is likewise asked of the activities, because the empty settings in the rows
    // read back as full default settings.
    const std::string guid = recovered->GetGuid();
    EXPECT_EQ(testing::DescribeLists(saved) + "[Recovered Activities|" + guid + "]\n  0|ORPHAN|" +
                  guid + "|Lost|60|" + recovered->GetActivity(0)->FormatSettings() +
                  "\n  1|STRAY|" + guid + "|Found|0|" +
                  recovered->GetActivity(1)->FormatSettings() + "\n",
              testing::DescribeLists(loaded));

    // Saved, they belong to that list; read again, nothing more is made.
    ASSERT_TRUE(Save(loaded));
    // Both rows now carry the new list's GUID in place of NO-LIST and OTHER-LIST, which is why the
    // next read finds their parent and gathers nothing.
    EXPECT_EQ(2u, CountRows(database_, "tb_activity", "c_parent_guid='" + guid + "'"));
    EXPECT_EQ(testing::DescribeLists(loaded), testing::DescribeLists(Load()));
}

// The settings columns are the ones the schema lets be NULL, so such rows can occur even in a file
// with Quillmark's own tables.
TEST_F(DatabaseRecordsTest, NullSettingsFromAnotherWriterReadAsEmptyText) {
    ASSERT_TRUE(database_.Execute(
        "insert into tb_activity_list (c_name,c_guid,c_settings) VALUES ('Shared','L1',NULL);"));
    ASSERT_TRUE(database_.Execute(
        "insert into tb_activity (c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings) "
        "VALUES (0,'A1','L1','Walk',600,NULL);"));
    const TaskListManager loaded = Load();
    ASSERT_EQ(1, loaded.GetListCount());
    const auto list = loaded.GetList(0);
    EXPECT_EQ("Shared", list->GetName());
    ASSERT_EQ(1, list->GetActivityCount());
    const auto walk = list->GetActivity(0);
    EXPECT_EQ("Walk", walk->GetName());
    EXPECT_EQ(600, walk->GetDuration());
    // A newly made activity supplies the expected text, so the check follows the default settings
    // if they change.
    EXPECT_EQ(Activity(ActivityType::Timer, "", "").FormatSettings(), walk->FormatSettings());
}

// Rows another writer left, read as the rules say.
TEST_F(DatabaseRecordsTest, DamagedRowsAreRepairedLeftOutOrGatheredAsTheyAreRead) {
    ASSERT_TRUE(Save(SampleLists()));
    // L1 gets a blank name, which becomes "Untitled List". A1 has no name, a length of -90 and an
    // unreadable background: it turns into "Untitled Timer", 90 and 0,0,0,0 but keeps its
    // foreground. A2 is of kind 7 and is left out. A3 has its kind ' 1 ' read as 1 and its length
    // 'x' as 0. A1 was inserted before Twin and still lands there, because the lists are read
    // before the activities.
    const char* const rows[] = {
        "insert into tb_activity_list (c_name,c_guid,c_settings) VALUES ('  ','L1','');",
        "insert into tb_activity (c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings) "
        "VALUES (0,'A1','L1','',-90,'fg_color:1,2,3,255|bg_color:junk|');",
        "insert into tb_activity (c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings) "
        "VALUES (7,'A2','L1','Unknown kind',60,'');",
        "insert into tb_activity (c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings) "
        "VALUES (' 1 ','A3','L1','Drink','x',NULL);",
        // A second list of the same GUID: the activities of that GUID go to
        // the last list read with it.
        "insert into tb_activity_list (c_name,c_guid,c_settings) VALUES ('Twin','L1',NULL);",
        "insert into tb_activity (c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings) "
        "VALUES (0,'A4','L1','Run',300,'');",
        "insert into tb_activity (c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings) "
        "VALUES (0,'A5','l1','Other case, other list',300,'');",
        "insert into tb_activity_list (c_name,c_guid,c_settings) VALUES ('Fine','L2','');",
        "insert into tb_activity (c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings) "
        "VALUES (1,'A6','L2','Stand up',0,'bg_color:0,0,0,255|');",
    };
    for (const char* row : rows) {
        ASSERT_TRUE(database_.Execute(row)) << row;
    }

    TaskListManager lists;
    StoredListsReader reader(lists);
    ASSERT_TRUE(database_.ReadLists(reader));
    // A5, whose parent GUID differs from its list's in case, has no list.
    ASSERT_EQ(7, lists.GetListCount());
    // Index 6 follows the three sample lists, the two lists with GUID L1 and Fine.
    const auto recovered = lists.GetList(6);
    EXPECT_EQ("Recovered Activities", recovered->GetName());
    ASSERT_EQ(1, recovered->GetActivityCount());
    EXPECT_EQ("A5", recovered->GetActivity(0)->GetGuid());
    // The activity's own parent GUID has to be changed as well, not just its place in the lists;
    // otherwise a later save would store it as an orphan again.
    EXPECT_EQ(recovered->GetGuid(), recovered->GetActivity(0)->GetParentGuid());
    EXPECT_EQ(300, recovered->GetActivity(0)->GetDuration());
    // The gathered list goes first, while its index is still 6; removing from the front would
    // shift it.
    lists.RemoveList(6);
    for (int i = 0; i < 3; ++i) {
        // Index 0 each time, since every removal moves the next list to the front.
        lists.RemoveList(0);  // the sound lists saved first
    }
    EXPECT_EQ(
        "[Untitled List|L1]\n"
        "[Twin|L1]\n"
        "  0|A1|L1|Untitled Timer|90|fg_color:1,2,3,255|bg_color:0,0,0,0|\n"
        "  1|A3|L1|Drink|0|fg_color:0,0,0,0|bg_color:0,0,0,0|\n"
        "  0|A4|L1|Run|300|fg_color:0,0,0,0|bg_color:0,0,0,0|\n"
        "[Fine|L2]\n"
        "  1|A6|L2|Stand up|0|fg_color:0,0,0,0|bg_color:0,0,0,255|\n",
        testing::DescribeLists(lists));
    // Only A5 had no list.
    EXPECT_EQ(1, reader.RecoveredCount());
    // Damage in an activity counts against the list that received it, so A1 to A3 mark Twin, while
    // Fine, whose row needed nothing, is absent. The names are those after the repair.
    EXPECT_EQ((std::vector<std::string>{"Untitled List", "Twin"}), reader.RepairedLists());
}

// A table another writer made without NOT NULL: a NULL fails the read where
// the column may not be NULL, and the rows before it are handed over.
TEST(DatabaseListRowsTest, ANullReadsAsEmptyOnlyWhereTheSettingsAre) {
    // Each case adds one row after a list "Good" (L1) of one activity.
    const struct {
        // The counts show where the read stopped. A bad list row ends it before any activity is
        // read, so "Good" holds 0. A bad activity row comes after the one belonging to "Good", so
        // that list keeps 1. NULL settings do not stop it, and the added row counts.
        const char* name;
        const char* row;
        bool readable;
        int lists;       // read, "Good" first
        int activities;  // read into "Good"
    } cases[] = {
        {"list settings", "insert into tb_activity_list values ('Also','L2',NULL);", true, 2, 1},
        {"list name", "insert into tb_activity_list values (NULL,'L2','');", false, 1, 0},
        {"list GUID", "insert into tb_activity_list values ('Bad',NULL,'');", false, 1, 0},
        {"activity settings", "insert into tb_activity values (0,'B','L1','Run',60,NULL);", true, 1,
         2},
        {"activity type", "insert into tb_activity values (NULL,'B','L1','Bad',60,'');", false, 1,
         1},
        {"activity GUID", "insert into tb_activity values (0,NULL,'L1','Bad',60,'');", false, 1, 1},
        {"parent GUID", "insert into tb_activity values (0,'B',NULL,'Bad',60,'');", false, 1, 1},
        {"activity name", "insert into tb_activity values (0,'B','L1',NULL,60,'');", false, 1, 1},
        {"duration", "insert into tb_activity values (0,'B','L1','Bad',NULL,'');", false, 1, 1},
    };
    for (const auto& c : cases) {
        TempDir dir;
        std::vector<std::string> statements;
        // Loosens the schema so that a NULL can be stored in any column. Table names and column
        // order stay as they are, which the inserts below rely on because they give their values
        // by position.
        for (const char* create : kSchema) {
            std::string text = create;
            for (auto at = text.find(" NOT NULL"); at != std::string::npos;
                 at = text.find(" NOT NULL")) {
                // Nine is the length of " NOT NULL" with its leading space. The search starts over
                // after each cut until none is left.
                text.erase(at, 9);
            }
            statements.push_back(text);
        }
        statements.push_back("insert into tb_settings values (100);");
        statements.push_back("insert into tb_activity_list values ('Good','L1','');");
        statements.push_back("insert into tb_activity values (0,'A','L1','Stretch',60,'');");
        statements.push_back(c.row);
        MakeFile(dir.File("Content.sdb"), statements);
        Database database(dir.File("Content.sdb"));
        TaskListManager lists;
        StoredListsReader reader(lists);
        EXPECT_EQ(c.readable, database.ReadLists(reader)) << c.name;
        ASSERT_EQ(c.lists, lists.GetListCount()) << c.name;
        EXPECT_EQ("Good", lists.GetList(0)->GetName()) << c.name;
        EXPECT_EQ(c.activities, lists.GetList(0)->GetActivityCount()) << c.name;
    }
}

// A metrics tree of one session with one "metrics" child per visit:
// {activity guid, activity name, completed}.
StringRegistry SessionTree(const std::string& guid, const std::string& list,
                           const std::string& started,
                           const std::vector<std::vector<std::string>>& visits) {
    // SaveSession requires exactly this root name; a later test shows it refusing the same word in
    // other capitals.
    StringRegistry root("metrics_list", "");
    // The GUID, list name and start time are repeated in each node, as a session has no node of
    // its own. Each visit must hold three strings, because they are read by index.
    for (const auto& visit : visits) {
        auto node = root.AddChild("metrics", "");
        node->AddValue("metrics_session_guid", guid);
        node->AddValue("metrics_tasklist_name", list);
        node->AddValue("metrics_activity_guid", visit[0]);
        node->AddValue("metrics_activity_name", visit[1]);
        // A start of "2019-03-04 07:00:00" gives a stop of "2031-03-04 07:00:00". An empty start
        // needs its own branch below, since substr(4) throws on an empty string.
        node->AddValue("metrics_started", started);
        // A visit ends later than it starts; a distinct year tells a session
        // row made from the stop time from one made from the start time.
        node->AddValue("metrics_stopped", started.empty() ? "" : "2031" + started.substr(4));
        node->AddValue("metrics_completed", visit[2]);
    }
    return root;
}

TEST_F(DatabaseRecordsTest, TheSessionLoaderRefusesATreeThatAlreadyHoldsSomething) {
    // S1 is really stored, so a refusal below can only be due to what the tree already holds.
    ASSERT_TRUE(Save(SampleLists()));
    ASSERT_TRUE(database_.SaveSession(
        SessionTree("S1", "Morning", "2019-03-04 07:00:00", {{"A", "a", "1"}})));
    const struct {
        const char* name;
        const char* entry;  // an entry of this key, else a child
    } cases[] = {
        {"entry named like a list node", "activity_list"},
        {"entry named like a metrics node", "metrics"},
        {"a child already", nullptr},
    };
    for (const auto& c : cases) {
        StringRegistry root("held", "");
        // The !! turns the pointer that AddChild returns into a bool, so that both arms of the
        // conditional have a common type.
        c.entry ? root.AddValue(c.entry, "x") : !!root.AddChild("child", "");
        EXPECT_FALSE(database_.LoadSession("S1", root)) << c.name;
        // A successful load renames the root to "metrics_list", so the old name shows that the
        // refusal came before anything was changed.
        EXPECT_EQ("held", root.GetName()) << c.name;
        EXPECT_EQ(0, root.GetChildCount("activity_list") + root.GetChildCount("metrics")) << c.name;
    }
}

TEST_F(DatabaseRecordsTest, AFailedWriteKeepsWhatWasStoredBefore) {
    ASSERT_TRUE(Save(SampleLists()));
    const std::string lists = testing::DescribeLists(Load());
    ASSERT_TRUE(database_.SaveSession(
        SessionTree("S1", "Morning", "2019-03-04 07:00:00", {{"A", "a", "100.00000"}})));
    // The test database refuses rows of these names; the program never does.
    for (const char* trigger : {
             "create trigger refuse_list before insert on tb_activity_list when "
             "new.c_name='Refused' begin select raise(abort, 'refused'); end;",
             "create trigger refuse_metrics before insert on tb_session_metrics when "
             "new.c_name_activity='Refused' begin select raise(abort, 'refused'); end;",
             "create trigger refuse_delete before delete on tb_session_metrics when "
             "old.c_name_activity='Undeletable' begin select raise(abort, 'refused'); end;",
         }) {
        ASSERT_TRUE(database_.Execute(trigger)) << trigger;
    }

    TaskListManager refused = SampleLists();
    // Added last, so the old lists have been replaced and the sample lists inserted by the time
    // this insert is refused; the rollback has all of that to undo.
    refused.AddList("Refused");
    EXPECT_FALSE(Save(refused));
    // Kept across the rollback that followed.
    EXPECT_EQ("File: " + dir_.File("Content.sdb") + "\nReason: refused",
              database_.GetLastErrorDetail());
    EXPECT_EQ(lists, testing::DescribeLists(Load()));

    EXPECT_FALSE(database_.SaveSession(SessionTree("S2", "Morning", "2019-03-05 07:00:00",
                                                   {{"A", "a", "1"}, {"B", "Refused", "2"}})));
    auto incompleteSession =
        SessionTree("S3", "Morning", "2019-03-06 07:00:00", {{"A", "a", "1"}, {"B", "b", "2"}});
    // The third node has a session GUID and nothing else. The save must fail on the missing values
    // and take the two complete visits back with it.
    incompleteSession.AddChild("metrics", "")->AddValue("metrics_session_guid", "S3");
    EXPECT_FALSE(database_.SaveSession(incompleteSession));
    // S1 is the only session left: neither the refused S2 nor the incomplete S3 may leave a row in
    // either table.
    EXPECT_EQ(1u, CountRows(database_, "tb_session"));
    EXPECT_EQ(1u, CountRows(database_, "tb_session_metrics"));

    ASSERT_TRUE(database_.SaveSession(SessionTree("S4", "Evening", "2019-03-07 07:00:00",
                                                  {{"A", "a", "1"}, {"B", "Undeletable", "2"}})));
    // Deleting reports failure by throwing, where saving returns false; without an exception the
    // test has to fail by itself.
    try {
        database_.DeleteSession("S4");
        ADD_FAILURE() << "DeleteSession did not throw";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ("Unable to remove session metric content from database.", error.what());
        EXPECT_EQ("File: " + dir_.File("Content.sdb") + "\nReason: refused", DetailOf(error));
    }
    EXPECT_EQ(1u, CountRows(database_, "tb_session", "c_guid='S4'"));
    // Both metrics rows are still there, including the one for "A", which no trigger protects.
    EXPECT_EQ(2u, CountRows(database_, "tb_session_metrics", "c_guid_session='S4'"));

    // Saving a session again first deletes its earlier row; when that fails
    // by rolling back the whole transaction, the save must stop there rather
    // than let each later insert commit on its own.
    ASSERT_TRUE(database_.Execute(
        "create trigger refuse_replace before delete on tb_session when old.c_guid='S1' "
        "begin select raise(rollback, 'refused'); end;"));
    EXPECT_FALSE(database_.SaveSession(SessionTree("S1", "Morning", "2019-03-04 07:00:00",
                                                   {{"A", "a", "50.00000"}, {"B", "b", "1"}})));
    EXPECT_EQ(1u, CountRows(database_, "tb_session", "c_guid='S1'"));
    // S1 started with one metrics row. Had the two new inserts been committed on their own after
    // the rollback, there would be three.
    EXPECT_EQ(1u, CountRows(database_, "tb_session_metrics", "c_guid_session='S1'"));

    // Nothing was left half open: the next write goes through and commits.
    ASSERT_TRUE(Save(SampleLists()));
}

class DatabaseHistoryTest : public DatabaseRecordsTest {
protected:
    // Stores six sessions with one metrics row each; later tests count on six rows in both tables.
    // A fatal failure here makes GoogleTest skip the test body.
    void SetUp() override {
        const struct {
            const char* guid;
            const char* list;
            const char* started;
        } sessions[] = {
            {"S1", "Morning Routine", "2019-03-04 07:00:00"},
            {"S2", "Evening", "2019-03-20 18:00:00"},
            {"S3", "Morning Routine", "2020-01-01 07:00:00"},
            {"S4", "Bob's List", "2019-05-01 09:00:00"},
            {"S5", "100% effort", "2019-03-20 18:00:00"},  // same second as S2
            {"S6", "Undated routine", ""},                 // another writer's row
        };
        for (const auto& s : sessions) {
            ASSERT_TRUE(
                database_.SaveSession(SessionTree(s.guid, s.list, s.started, {{"A", "a", "1"}})));
        }
    }

    // Joins the GUIDs with spaces in the order FindSessions returns them, so one string checks
    // both the matches and their order. An empty string means that nothing matched.
    std::string Find(const std::string& filter) {
        std::vector<std::pair<std::string, std::string>> sessions;
        EXPECT_TRUE(database_.FindSessions(filter, sessions)) << filter;
        std::string guids;
        for (const auto& session : sessions) {
            guids += (guids.empty() ? "" : " ") + session.first;
        }
        return guids;
    }
};

TEST_F(DatabaseHistoryTest, FindSessionsMatchesDateAndListNameNewestFirst) {
    // Without a comma the text may match the date or the list name, in either case of letters. The
    // first comma splits it into a date part and a name part, both trimmed, and both must match:
    // "2019, Morning" gives S1 alone, since S3 is from 2020 and S2 is another list. An empty part
    // matches everything, as in "2020,". A typed quote stays part of the text searched for.
    const struct {
        const char* filter;
        const char* expected;
    } cases[] = {
        {"", "S3 S4 S2 S5 S1"},
        {"   ", "S3 S4 S2 S5 S1"},
        {"2019-03", "S2 S5 S1"},
        {" 2019-03 ", "S2 S5 S1"},
        {"morning", "S3 S1"},
        {"2019, Morning", "S1"},
        {"2019 ,Morning Routine", "S1"},
        {",Evening", "S2"},
        {"2020,", "S3"},
        {"Bob's", "S4"},
        {"x' OR '1'='1", ""},
        {"100%", "S5"},
        {"Morning%Routine", "S3 S1"},  // % and _ typed by the user are wildcards
        {"Ev_ning", "S2"},
        {"2019-03, Morning, extra", ""},  // further commas belong to the list name
        {"undated", "S6"},                // only the empty filter leaves out undated sessions
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, Find(c.filter)) << "filter \"" << c.filter << "\"";
    }

    std::vector<std::pair<std::string, std::string>> sessions;
    ASSERT_TRUE(database_.FindSessions("Bob", sessions));
    ASSERT_EQ(1u, sessions.size());
    EXPECT_EQ("2019-05-01 09:00:00 - Bob's List", sessions[0].second);
}

TEST_F(DatabaseHistoryTest, ASessionIsLoadedBackAndDeletedWithAllItsRows) {
    // Activity A is visited twice, so a load that merged rows by activity would return two nodes
    // instead of three.
    auto saved = SessionTree(
        "S9", "Bob's List", "2021-06-01 08:00:00",
        {{"A", "Read", "100.00000"}, {"B", "Write", "87.50000"}, {"A", "Read", "42.85714"}});
    ASSERT_TRUE(database_.SaveSession(saved));
    EXPECT_EQ("S9", Find("2021-06, bob"));

    StringRegistry loaded("", "");
    ASSERT_TRUE(database_.LoadSession("S9", loaded));
    EXPECT_EQ("metrics_list", loaded.GetName());
    ASSERT_EQ(3, loaded.GetChildCount("metrics"));
    // The column stores "100.00000" as the integer 100 and "87.50000" as 87.5, so the trailing
    // zeros do not come back.
    const char* completed[] = {"100", "87.5", "42.85714"};  // integer affinity of the column
    for (int i = 0; i < 3; ++i) {
        const auto node = loaded.GetChild("metrics", i);
        const auto original = saved.GetChild("metrics", i);
        // Walks the keys of the saved tree, so a value that the load dropped is reported under its
        // key.
        for (const auto& [key, texts] : original->GetValues()) {
            std::string text;
            EXPECT_TRUE(node->GetValue(key, text)) << key;
            EXPECT_EQ(key == "metrics_completed" ? completed[i] : texts[0], text) << key;
        }
    }

    database_.DeleteSession("S9");
    EXPECT_EQ("", Find("2021"));
    EXPECT_EQ(0u, CountRows(database_, "tb_session_metrics", "c_guid_session='S9'"));
    EXPECT_EQ(6u, CountRows(database_, "tb_session_metrics"));  // the other sessions keep theirs

    // A session that is not found must leave the caller's string alone, not clear it.
    std::string name = "unchanged";
    EXPECT_FALSE(database_.GetSessionListName("S9", name));
    EXPECT_EQ("unchanged", name);
    StringRegistry missing("", "");
    EXPECT_FALSE(database_.LoadSession("S9", missing));
}

TEST_F(DatabaseHistoryTest, DeletingManySessionsIsAllOrNothing) {
    // A refused row in the middle of the batch keeps every session listed.
    ASSERT_TRUE(
        database_.Execute("create trigger refuse before delete on tb_session_metrics when "
                          "old.c_guid_session='S4' begin select raise(abort, 'refused'); end;"));
    // S1 comes before the refused S4, so its deletion has to be undone as well for the full list
    // to show up again.
    EXPECT_THROW(database_.DeleteSessions({"S1", "S4", "S5"}), std::runtime_error);
    EXPECT_EQ("S3 S4 S2 S5 S1", Find(""));
    ASSERT_TRUE(database_.Execute("drop trigger refuse;"));

    // A GUID that matches no session is passed over and must not make the batch fail.
    std::vector<std::string> many = {"S1", "NO-SUCH-SESSION", "S5"};
    for (int i = 0; i < 600; ++i) {
        const std::string guid = "BULK-" + std::to_string(i);
        ASSERT_TRUE(database_.SaveSession(
            SessionTree(guid, "Bulk", "2018-01-01 10:00:00", {{"A", "a", "1"}, {"B", "b", "2"}})));
        many.push_back(guid);
    }
    std::vector<std::size_t> reported;
    database_.DeleteSessions(many, [&](std::size_t done) { reported.push_back(done); });
    // The batch holds 603 GUIDs, three plus 600. Progress is reported after 256 and 512, and the
    // remaining 91 bring no further call.
    EXPECT_EQ((std::vector<std::size_t>{256, 512}), reported);
    EXPECT_EQ("S3 S4 S2", Find(""));
    EXPECT_EQ(4u, CountRows(database_, "tb_session_metrics"));  // S3, S4, S2 and undated S6
}

TEST_F(DatabaseHistoryTest, ResultsShowTheCurrentNameOfActivitiesThatStillExist) {
    TaskListManager manager;
    auto list = manager.AddList("Morning");
    auto kept = list->AddActivity(ActivityType::Timer, "Old name", -1);
    auto removed = list->AddActivity(ActivityType::Timer, "Removed", -1);
    auto reminder = list->AddActivity(ActivityType::Reminder, "Water", -1);
    kept->SetDuration(900);
    kept->SetBackgroundColour({200, 40, 60, 255});
    ASSERT_TRUE(Save(manager));
    ASSERT_TRUE(database_.SaveSession(SessionTree("S9", "Morning", "2021-06-01 08:00:00",
                                                  {{kept->GetGuid(), "Old name", "87.50000"},
                                                   {removed->GetGuid(), "Removed", "100.00000"},
                                                   {reminder->GetGuid(), "Water", "0"}})));
    // The session keeps the names recorded when it was saved. After the rename and the removal,
    // results must look up the current name by GUID and fall back to the recorded one for the
    // activity that is gone.
    kept->SetName("New name");
    list->RemoveActivity(1);
    ASSERT_TRUE(Save(manager));

    // Starts with seven entries, so that the size check below proves old contents are dropped and
    // not added to.
    std::vector<SessionResult> results(7);
    ASSERT_TRUE(database_.GetSessionResults("S9", results));
    ASSERT_EQ(3u, results.size());
    EXPECT_EQ("New name", results[0].activityName);
    EXPECT_FLOAT_EQ(87.5f, results[0].percentCompleted);
    EXPECT_EQ("2021-06-01 08:00:00", results[0].started);
    EXPECT_EQ("Removed", results[1].activityName);
    EXPECT_FLOAT_EQ(100.0f, results[1].percentCompleted);
    // What the list holds now: the kind, a timer's length and colour; of
    // an activity removed since, nothing.
    EXPECT_EQ(SessionResult::Kind::Timer, results[0].kind);
    EXPECT_EQ(900, results[0].plannedSeconds);
    EXPECT_TRUE(results[0].hasColour);
    EXPECT_EQ((ActivityColour{200, 40, 60, 255}), results[0].colour);
    EXPECT_EQ(SessionResult::Kind::Unknown, results[1].kind);
    // -1 stands for no planned length. It is given for an activity that no longer exists, even
    // though this one was a timer, and for a reminder, which has none.
    EXPECT_EQ(-1, results[1].plannedSeconds);
    EXPECT_FALSE(results[1].hasColour);
    EXPECT_EQ(SessionResult::Kind::Reminder, results[2].kind);
    EXPECT_EQ(-1, results[2].plannedSeconds);
}

TEST_F(DatabaseHistoryTest, SavingASessionAgainReplacesItsRowAndAddsItsMetrics) {
    ASSERT_TRUE(database_.SaveSession(
        SessionTree("S1", "Renamed", "2019-03-04 07:00:00", {{"B", "b", "1"}})));
    EXPECT_EQ(1u, CountRows(database_, "tb_session", "c_guid='S1'"));
    // One row from SetUp and one from this save: SaveSession replaces the session row but keeps
    // the earlier metrics, unlike ReplaceSession in the next test.
    EXPECT_EQ(2u, CountRows(database_, "tb_session_metrics", "c_guid_session='S1'"));
    std::string name;
    ASSERT_TRUE(database_.GetSessionListName("S1", name));
    EXPECT_EQ("Renamed", name);

    // A root without visits is accepted and stores nothing, whereas a root name that differs only
    // in capitals is refused. The count of six confirms that neither wrote a row.
    EXPECT_TRUE(database_.SaveSession(StringRegistry("metrics_list", "")));
    EXPECT_FALSE(database_.SaveSession(StringRegistry("Metrics_List", "")));
    EXPECT_EQ(6u, CountRows(database_, "tb_session"));
}

TEST_F(DatabaseHistoryTest, ReplacingASessionLeavesExactlyTheNewTree) {
    ASSERT_TRUE(database_.ReplaceSession(SessionTree(
        "S1", "Renamed", "2019-03-04 07:00:00", {{"B", "b", "1"}, {"C", "c", "100"}})));
    EXPECT_EQ(1u, CountRows(database_, "tb_session", "c_guid='S1'"));
    std::vector<SessionResult> results;
    ASSERT_TRUE(database_.GetSessionResults("S1", results));
    // The metrics row "a" from SetUp is gone; with SaveSession there would have been three.
    ASSERT_EQ(2u, results.size());
    EXPECT_EQ("b", results[0].activityName);
    EXPECT_EQ("c", results[1].activityName);
    EXPECT_EQ(6u, CountRows(database_, "tb_session"));  // the others are untouched

    // A refused write keeps what was stored before, whole.
    ASSERT_TRUE(database_.Execute(
        "create trigger refuse_metrics before insert on tb_session_metrics when "
        "new.c_name_activity='Refused' begin select raise(abort, 'refused'); end;"));
    // The refusal comes on the second visit, after the old rows have been deleted and "B"
    // inserted, so both steps have to be rolled back.
    EXPECT_FALSE(database_.ReplaceSession(
        SessionTree("S1", "Renamed", "2019-03-04 07:00:00", {{"B", "b", "1"}, {"R", "Refused", "2"}})));
    ASSERT_TRUE(database_.GetSessionResults("S1", results));
    EXPECT_EQ(2u, results.size());
    EXPECT_EQ(1u, CountRows(database_, "tb_session", "c_guid='S1'"));
}

// Another program reading the file (a backup tool, the sqlite3 shell) holds
// it for a moment; a save waits for it rather than failing at once.
TEST_F(DatabaseHistoryTest, ASaveWaitsForAReaderInAnotherProgram) {
    sqlite3* reader = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(dir_.File("Content.sdb").c_str(), &reader));
    // The select takes a shared lock, and the open transaction holds it after the query has
    // finished. The save cannot complete its commit until this reader commits.
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(reader, "begin; select count(*) from tb_session;", nullptr,
                                      nullptr, nullptr));
    // Releases the lock after 300 milliseconds, while the save below is already waiting. The main
    // thread leaves this connection alone until the thread is joined.
    std::thread done([reader] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(reader, "commit;", nullptr, nullptr, nullptr);
    });
    bool saved = false;
    // An exception must not get past the join: destroying a std::thread that is still joinable
    // ends the whole program. Once caught, it leaves saved false, and the check after the join
    // reports it.
    try {
        saved = database_.SaveSession(
            SessionTree("S9", "Evening", "2019-03-06 21:00:00", {{"A", "a", "100"}}));
    } catch (const std::exception&) {
    }
    done.join();
    EXPECT_TRUE(saved);
    sqlite3_close(reader);
    EXPECT_EQ(1u, CountRows(database_, "tb_session", "c_guid='S9'"));
}

}  // namespace
}  // namespace quillmark
