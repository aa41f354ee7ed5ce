#include "store/ExtensionLadder.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include <gtest/gtest.h>

#include "model/StoredListsReader.h"
#include "model/StoredScheduleRow.h"
#include "model/TaskListManager.h"
#include "store/Database.h"
#include "tests/FakeWallClock.h"
#include "tests/NoSpace.h"
#include "tests/ScopedTimeZone.h"
#include "tests/TempDir.h"
#include "util/DetailedError.h"

namespace quillmark {
namespace {

using testing::ReadBytes;
using testing::TempDir;

// Runs statements on the file directly, as another program would; the text
// of every row they return, one line a row, columns split by "|".
std::string Sql(const std::string& path, const std::string& statements) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        char* error = nullptr;
        const auto row = [](void* text, int columns, char** values, char**) {
            auto& lines = *static_cast<std::string*>(text);
            for (int i = 0; i < columns; ++i) {
                lines += (i > 0 ? "|" : "") + std::string(values[i] ? values[i] : "NULL");
            }
            lines += "\n";
            return 0;
        };
        if (sqlite3_exec(db, statements.c_str(), row, &out, &error) != SQLITE_OK) {
            ADD_FAILURE() << statements << ": " << (error ? error : "?");
            sqlite3_free(error);
        }
    }
    sqlite3_close(db);
    return out;
}

// The rows of the five tables.
std::string FiveTables(const std::string& path) {
    return Sql(path,
               "select * from tb_settings;"
               "select * from tb_activity_list order by rowid;"
               "select * from tb_activity order by rowid;"
               "select * from tb_session order by rowid;"
               "select * from tb_session_metrics order by rowid;");
}

// What a reader of the file finds: its schema and those rows.
std::string Contents(const std::string& path) {
    return Sql(path, "select type,name,sql from sqlite_master order by type,name;") +
           FiveTables(path);
}

// Every file of the folder but the database itself.
std::vector<std::string> FilesBeside(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        if (entry.path().filename() != "Content.sdb") {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A coming feature as a test ladder would add it: it reads the rows already
// stored, so a file migrated later gets the same as one migrated early.
bool AddSounds(Database& database) {
    return database.Execute(
               "create table quillmark_sound (c_activity_guid TEXT NOT NULL,c_sound TEXT NOT "
               "NULL);") &&
           database.Execute("insert into quillmark_sound select c_guid,'bell' from tb_activity;");
}

ExtensionLadder::Step Indexes() { return ExtensionLadder::Program().Steps().at(0); }
ExtensionLadder::Step Schedules() { return ExtensionLadder::Program().Steps().at(1); }

// The program's steps and one to come.
ExtensionLadder Ladder(int steps) {
    std::vector<ExtensionLadder::Step> all = {Indexes(), Schedules(), {"sounds", &AddSounds}};
    all.erase(all.begin() + steps, all.end());
    return ExtensionLadder(all);
}

class ExtensionLadderTest : public ::testing::Test {
protected:
    ExtensionLadderTest() { clock_.SetLocal("2027-01-15 08:00:00"); }

    std::string Path() const { return dir_.File("Content.sdb"); }

    // The file a writer of only the five tables makes (none but the program's
    // own texts of them, and version 100), with two lists, three activities
    // and a session of two visits, brought to `version` by the test ladder.
    void MakeFile(int version) {
        std::filesystem::remove(Path());
        { Database fiveTables(Path(), clock_, none_); }
        Sql(Path(),
            "insert into tb_activity_list values ('Morning','L1','');"
            "insert into tb_activity_list values ('Evening','L2',NULL);"
            "insert into tb_activity values (0,'A1','L1','Stretch',600,'');"
            "insert into tb_activity values (1,'A2','L1','Water',0,'');"
            "insert into tb_activity values (0,'A3','L2','Read',1200,'');"
            "insert into tb_session values ('S1','Morning','2026-12-01 07:00:00');"
            "insert into tb_session_metrics values "
            "('S1','A1','Stretch','2026-12-01 07:00:00','2026-12-01 07:10:00',100);"
            "insert into tb_session_metrics values "
            "('S1','A2','Water','2026-12-01 07:10:00','2026-12-01 07:10:30',100);");
        if (version > 0) {
            const ExtensionLadder ladder = Ladder(version);
            Database made(Path(), clock_, ladder);
        }
        for (const auto& name : FilesBeside(dir_)) {
            std::filesystem::remove(dir_.File(name));
        }
    }

    // "opened", or the message and detail of the refusal.
    std::string Open(const ExtensionLadder& ladder, int* version = nullptr) {
        try {
            Database database(Path(), clock_, ladder);
            if (version != nullptr) {
                *version = database.GetExtensionVersion();
            }
        } catch (const std::exception& error) {
            return std::string(error.what()) + "\n" + DetailOf(error);
        }
        return "opened";
    }

    const ExtensionLadder none_{{}};
    testing::ScopedTimeZone zone_{"UTC"};
    testing::FakeWallClock clock_;
    TempDir dir_;
};

TEST_F(ExtensionLadderTest, FilesOfEveryVersionClimbToTheNewestAndKeepTheirRows) {
    const ExtensionLadder newest = Ladder(3);
    for (int version = 0; version <= 3; ++version) {
        SCOPED_TRACE("from version " + std::to_string(version));
        MakeFile(version);
        const std::string before = Contents(Path());
        const std::string rows = FiveTables(Path());
        const std::string bytes = ReadBytes(Path());

        int reached = -1;
        ASSERT_EQ("opened", Open(newest, &reached));
        EXPECT_EQ(3, reached);
        EXPECT_EQ(rows, FiveTables(Path()));
        EXPECT_EQ(
            "quillmark|3\n"
            "A1|bell\nA2|bell\nA3|bell\n",
            Sql(Path(),
                "select * from quillmark_extension; select * from quillmark_schedule;"
                "select * from quillmark_sound;"));
        EXPECT_EQ("6\n", Sql(Path(),
                             "select count(*) from sqlite_master where type='index' "
                             "and name like 'ix_%';"));
        {
            Database database(Path(), clock_, newest);
            TaskListManager lists;
            StoredListsReader reader(lists);
            ASSERT_TRUE(database.ReadLists(reader));
            ASSERT_EQ(2, lists.GetListCount());
            EXPECT_EQ(2, lists.GetList(0)->GetActivityCount());
            std::vector<SessionResult> visits;
            ASSERT_TRUE(database.GetSessionResults("S1", visits));
            EXPECT_EQ(2u, visits.size());
        }

        // One copy, of the file as it was, made before the first step; none
        // when nothing had to change, which then stays as it was.
        if (version < 3) {
            const std::string copy =
                "Content.sdb.before-v" + std::to_string(version) + "-20270115-080000";
            EXPECT_EQ(std::vector<std::string>{copy}, FilesBeside(dir_));
            EXPECT_EQ(before, Contents(dir_.File(copy)));
        } else {
            EXPECT_EQ(std::vector<std::string>{}, FilesBeside(dir_));
            EXPECT_EQ(bytes, ReadBytes(Path()));
        }
        const std::string climbed = ReadBytes(Path());
        ASSERT_EQ("opened", Open(newest));
        EXPECT_EQ(climbed, ReadBytes(Path())) << "opened again";
        EXPECT_EQ(version < 3 ? 1u : 0u, FilesBeside(dir_).size()) << "opened again";
    }
}

// The program's own ladder on a file of only the five tables: the indexes
// the history needs (as every Quillmark has done at a first open), the
// tables of the lists' schedules, the visits' pauses and the lists' options
// are added,
// after one copy, and the version is recorded. From then on opening and
// reading change nothing.
TEST_F(ExtensionLadderTest, AFileOfTheFiveTablesGetsTheProgramsStepsThenStaysAsItIs) {
    MakeFile(0);
    const std::string tables = FiveTables(Path());
    int reached = -1;
    ASSERT_EQ("opened", Open(ExtensionLadder::Program(), &reached));
    EXPECT_EQ(4, reached);
    EXPECT_EQ(tables, FiveTables(Path()));
    EXPECT_EQ("quillmark_extension\nquillmark_list_options\nquillmark_schedule\nquillmark_visit_pauses\n",
              Sql(Path(),
                  "select name from sqlite_master where type='table' and name like 'quillmark%' "
                  "order by name;"));
    EXPECT_EQ("quillmark|4\n", Sql(Path(), "select * from quillmark_extension;"));
    EXPECT_EQ("7\n", Sql(Path(),
                         "select count(*) from sqlite_master where type='index' and name like "
                         "'ix%';"));
    EXPECT_EQ(std::vector<std::string>{"Content.sdb.before-v0-20270115-080000"}, FilesBeside(dir_));

    const std::string bytes = ReadBytes(Path());
    {
        Database database(Path(), clock_);
        TaskListManager lists;
        StoredListsReader reader(lists);
        ASSERT_TRUE(database.ReadLists(reader));
        std::vector<StoredScheduleRow> schedules;
        ASSERT_TRUE(database.ReadSchedules(schedules));
        std::vector<std::pair<std::string, std::string>> sessions;
        ASSERT_TRUE(database.FindSessions("", sessions));
        HistoryStatistics statistics;
        ASSERT_TRUE(database.GetStatistics({"", "", ""}, statistics));
        EXPECT_EQ(4, database.GetExtensionVersion());
    }
    EXPECT_EQ(bytes, ReadBytes(Path()));
    EXPECT_EQ(1u, FilesBeside(dir_).size());

    // With no step to take, the ladder writes nothing at all.
    std::filesystem::remove_all(dir_.Path());
    std::filesystem::create_directory(dir_.Path());
    { Database fiveTables(Path(), clock_, none_); }
    const std::string fiveTables = ReadBytes(Path());
    ASSERT_EQ("opened", Open(none_, &reached));
    EXPECT_EQ(0, reached);
    EXPECT_EQ(fiveTables, ReadBytes(Path()));
    EXPECT_EQ(std::vector<std::string>{}, FilesBeside(dir_));

    // A new file climbs every step but has nothing to keep a copy of.
    std::filesystem::remove(Path());
    ASSERT_EQ("opened", Open(ExtensionLadder::Program(), &reached));
    EXPECT_EQ(4, reached);
    EXPECT_EQ(std::vector<std::string>{}, FilesBeside(dir_));
}

// A file of the version before the schedules (the indexes, no version
// table) gains their empty table, those of the visits' pauses and the lists'
// options, after a
// copy of it as it was; its lists read as before, without a schedule.
TEST_F(ExtensionLadderTest, AFileOfTheVersionBeforeGainsTheSchedulesTable) {
    MakeFile(1);
    const std::string before = Contents(Path());
    int reached = -1;
    ASSERT_EQ("opened", Open(ExtensionLadder::Program(), &reached));
    EXPECT_EQ(4, reached);
    EXPECT_EQ("quillmark|4\n0\n0\n0\n", Sql(Path(),
                                            "select * from quillmark_extension;"
                                            "select count(*) from quillmark_schedule;"
                                            "select count(*) from quillmark_visit_pauses;"
                                            "select count(*) from quillmark_list_options;"));
    const std::vector<std::string> kept = {"Content.sdb.before-v1-20270115-080000"};
    ASSERT_EQ(kept, FilesBeside(dir_));
    EXPECT_EQ(before, Contents(dir_.File(kept[0])));
    EXPECT_EQ(FiveTables(dir_.File(kept[0])), FiveTables(Path()));
}

bool Throws(Database& database) {
    database.Execute("create table quillmark_half (x);");
    throw std::runtime_error("a step that throws");
}

bool FailsHalfWay(Database& database) {
    return database.Execute("create table quillmark_half (x);") &&
           database.Execute("insert into no_such_table values (1);");
}

// Fills a new table beyond what a full disk lets it write: no file may grow
// past the database's present size.
bool MeetsAFullDisk(Database& database) {
    if (!database.Execute("create table quillmark_half (x);")) {
        return false;
    }
    struct stat status {};
    ::stat(database.GetPath().c_str(), &status);
    testing::NoSpace full(static_cast<rlim_t>(status.st_size));
    return database.Execute(
        "insert into quillmark_half with recursive n(i) as (select 1 union all select i+1 from n "
        "where i<20000) select printf('%0500d',i) from n;");
}

TEST_F(ExtensionLadderTest, AFailedStepLeavesTheFileAsItWas) {
    const struct {
        const char* name;
        bool (*step)(Database&);
        const char* reason;
    } cases[] = {
        {"throws", &Throws, "a step that throws"},
        {"fails half way", &FailsHalfWay, "no such table: no_such_table"},
        {"meets a full disk", &MeetsAFullDisk, "disk I/O error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeFile(1);  // a file of today's Quillmark: no version table
        const std::string before = Contents(Path());
        const std::string bytes = ReadBytes(Path());
        const ExtensionLadder ladder({Indexes(), {"the failing step", c.step}});
        const std::string refusal = Open(ladder);
        EXPECT_EQ(0u, refusal.find("Unable to add table to database.\nFile: " + Path() +
                                   "\nReason: the failing step: " + c.reason))
            << refusal;
        // The disk that stays full leaves SQLite's journal of the step, which
        // the next reader plays back: nothing of the step is ever seen.
        EXPECT_EQ(before, Contents(Path()));
        EXPECT_EQ(bytes, ReadBytes(Path()));
        EXPECT_EQ(std::vector<std::string>{}, FilesBeside(dir_)) << "no copy, no journal";
    }

    // A failure after a step that went through keeps that step, and the copy
    // of the file from before it.
    MakeFile(1);
    const std::string before = Contents(Path());
    const ExtensionLadder ladder({Indexes(), Schedules(), {"the failing step", &FailsHalfWay}});
    EXPECT_EQ(0u, Open(ladder).find("Unable to add table to database.\n"));
    EXPECT_EQ("quillmark|2\n0\n", Sql(Path(),
                                      "select * from quillmark_extension;"
                                      "select count(*) from quillmark_schedule;"));
    EXPECT_EQ("0\n",
              Sql(Path(), "select count(*) from sqlite_master where name='quillmark_half';"));
    const std::vector<std::string> kept = {"Content.sdb.before-v1-20270115-080000"};
    ASSERT_EQ(kept, FilesBeside(dir_));
    EXPECT_EQ(before, Contents(dir_.File(kept[0])));
}

// No copy can be kept on a full disk: nothing changes. The indexes only
// make reading quicker, so a ladder of them alone still opens the file; the
// program, which needs the schedules' table, refuses it.
TEST_F(ExtensionLadderTest, WithoutRoomForTheCopyNoStepRuns) {
    MakeFile(0);
    const std::string bytes = ReadBytes(Path());
    int reached = -1;
    std::string refused;
    {
        testing::NoSpace full;
        EXPECT_EQ("opened", Open(Ladder(1), &reached));
        refused = Open(ExtensionLadder::Program());
    }
    EXPECT_EQ(0, reached);
    EXPECT_EQ(0u, refused.find("Unable to add table to database.\nFile: " + Path() +
                               "\nReason: the history's indexes: no copy could be kept beside "
                               "it: "))
        << refused;
    EXPECT_EQ(bytes, ReadBytes(Path()));
    EXPECT_EQ(std::vector<std::string>{}, FilesBeside(dir_));
}

// What a newer Quillmark added is left to it: lists and sessions are saved
// in the five tables only, which every extension must bear.
TEST_F(ExtensionLadderTest, ANewerFileOpensWithItsExtensionsUntouched) {
    // The test ladder's sounds, recorded as a step past the program's last.
    MakeFile(3);
    const int newer = ExtensionLadder::Program().Newest() + 1;
    Sql(Path(), "update quillmark_extension set c_version=" + std::to_string(newer) + ";");
    const std::string bytes = ReadBytes(Path());
    const std::string extensions =
        "select * from quillmark_extension; select * from quillmark_schedule;";
    const std::string before = Sql(Path(), extensions);
    {
        Database database(Path(), clock_);
        EXPECT_EQ(newer, database.GetExtensionVersion());
        TaskListManager lists;
        StoredListsReader reader(lists);
        ASSERT_TRUE(database.ReadLists(reader));
        EXPECT_EQ(bytes, ReadBytes(Path()));
        lists.AddList("Night");
        ASSERT_TRUE(database.SaveLists(lists.ToStoredLists()));
    }
    EXPECT_EQ(before, Sql(Path(), extensions));
    EXPECT_EQ("3\n", Sql(Path(), "select count(*) from tb_activity_list;"));
    EXPECT_EQ(std::vector<std::string>{}, FilesBeside(dir_));
}

TEST_F(ExtensionLadderTest, AnExtensionVersionThatCannotBeReadIsRefusedUntouched) {
    const struct {
        const char* name;
        const char* statements;
        const char* reason;
    } cases[] = {
        {"no row", "delete from quillmark_extension;", "no version in quillmark_extension"},
        {"another writer's row only", "update quillmark_extension set c_name='other';",
         "no version in quillmark_extension"},
        {"not a number", "update quillmark_extension set c_version='two';",
         "version two in quillmark_extension"},
        {"negative", "update quillmark_extension set c_version=-1;",
         "version -1 in quillmark_extension"},
    };
    for (const auto& c : cases) {
        MakeFile(2);
        Sql(Path(), c.statements);
        const std::string bytes = ReadBytes(Path());
        EXPECT_EQ("Invalid or missing database version.\nFile: " + Path() + "\nReason: " + c.reason,
                  Open(Ladder(3)))
            << c.name;
        EXPECT_EQ(bytes, ReadBytes(Path())) << c.name;
        EXPECT_EQ(std::vector<std::string>{}, FilesBeside(dir_)) << c.name;
    }
}

}  // namespace
}  // namespace quillmark
