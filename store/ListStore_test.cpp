/*
 * Runs ListStore against real SQLite files and looks at the result from three sides: the lists in
 * memory, the messages shown to the user and the rows in the file. A typical test saves lists
 * through one store, alters the rows with plain SQL, loads them into a fresh TaskListManager and
 * then saves again. It checks that loading writes nothing, that a copy of the file is made before
 * damaged rows are overwritten, and that the user is told once. Separate connections read the file
 * back, so what is compared is what was stored and not what a store still remembers.
 */
#include "store/ListStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/TaskList.h"
#include "model/TaskListManager.h"
#include "store/Database.h"
#include "tests/FakeWallClock.h"
#include "tests/StoreSamples.h"
#include "tests/TableTranslator.h"
#include "tests/TempDir.h"
#include "util/FileUtility.h"

namespace quillmark {
namespace {

using testing::TempDir;

// Runs SQL on the file behind the program's back.
void Sql(const std::string& path, const std::string& sql) {
    // sqlite3_open creates the file when there is none, which lets a test lay down its own tables
    // before Database first opens the path. The text may hold several statements; sqlite3_exec
    // runs them in order and stops at the first that fails.
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(path.c_str(), &db));
    EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr)) << sql;
    sqlite3_close(db);
}

// The one number a query of the file gives.
int Count(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // Stays -1 when the file cannot be opened or the query gives no row, so a failure cannot pass
    // for a count of 0.
    int count = -1;
    // Opened read-only, so that looking at a file neither creates nor changes it.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // The callback gets each row as an array of texts. The queries used here are count(*),
        // which give one row whose first column is a number.
        sqlite3_exec(
            db, sql.c_str(),
            [](void* out, int, char** values, char**) {
                *static_cast<int*>(out) = std::stoi(values[0]);
                // Any other value would make sqlite3_exec stop with an abort error.
                return 0;
            },
            &count, nullptr);
    }
    // Outside the if on purpose: SQLite can hand out a handle even when opening fails, and it has
    // to be closed too. Closing a null handle does nothing.
    sqlite3_close(db);
    return count;
}

// Loads through a connection and a store of its own, so the names come from the file even while
// the store under test is still open. Messages are dropped here, but a failed load fails the test.
std::vector<std::string> StoredListNames(const std::string& path) {
    TaskListManager lists;
    Database database(path);
    const testing::FakeWallClock wallClock;
    ListStore store(database, path, lists, wallClock, [](const std::string&) {});
    EXPECT_TRUE(store.Load()) << path;
    std::vector<std::string> names;
    for (int i = 0; i < lists.GetListCount(); ++i) {
        names.push_back(lists.GetList(i)->GetName());
    }
    return names;
}

// GoogleTest makes a new fixture for each test, so each starts with an empty directory and no
// messages. Tests that run several cases in one body have to clear `shown` themselves or collect
// messages elsewhere.
class ListStoreTest : public ::testing::Test {
protected:
    std::string Path() const { return dir.File("Content.sdb"); }
    // Stores two lists the way the program does.
    void StoreTwoLists() {
        // Leaves "Morning" with one timer, "Stretch", and "Evening" without activities. The
        // connection closes on return, so the tests can open or alter the file on their own.
        TaskListManager lists;
        lists.AddList("Morning")->AddActivity(ActivityType::Timer, "Stretch", -1);
        lists.AddList("Evening");
        Database database(Path());
        ListStore store(database, Path(), lists, wallClock,
                        [this](const std::string& m) { shown.push_back(m); });
        ASSERT_TRUE(store.Save());
    }

    TempDir dir;
    testing::FakeWallClock wallClock;
    // Each message a store showed, in order. Its size tells whether the user was told once, twice
    // or not at all.
    std::vector<std::string> shown;
};

// The plain case the others depart from: the order of the lists is kept, and neither the save nor
// the load has anything to tell.
TEST_F(ListStoreTest, ListsSurviveSavingAndLoading) {
    StoreTwoLists();
    EXPECT_EQ((std::vector<std::string>{"Morning", "Evening"}), StoredListNames(Path()));
    EXPECT_TRUE(shown.empty());
}

// A database whose list rows cannot be read: a list table written by some
// other hand, with a list that has no name.
TEST_F(ListStoreTest, AFailedLoadKeepsACopyOfTheDatabaseBeforeTheFirstSave) {
    // The file is created here, before Database opens it. List A is sound, but the missing name of
    // B makes reading the list rows fail as a whole.
    Sql(Path(),
        "create table tb_activity_list (c_name TEXT, c_guid TEXT NOT NULL, c_settings TEXT);"
        "insert into tb_activity_list values ('Morning', 'A', '');"
        "insert into tb_activity_list values (NULL, 'B', '');");
    TaskListManager lists;
    Database database(Path());
    ListStore store(database, Path(), lists, wallClock,
                    [this](const std::string& m) { shown.push_back(m); });
    // LoadFirst fails at the list rows, clears the lists and marks the load failed. Load then
    // returns without calling LoadRest, so the user gets one message and not two.
    EXPECT_FALSE(store.Load());
    EXPECT_EQ((std::vector<std::string>{"Unable to load application database."}), shown);
    // Which file; no system reason, since SQLite read the row without fault.
    EXPECT_EQ("File: " + Path(), store.GetLastErrorDetail());
    EXPECT_EQ("", store.GetDamagedCopyPath());  // nothing copied before a save

    // Memory now holds this list alone. A save writes the lists whole and would wipe out the
    // stored rows A and B, which is why SaveLists copies the file first.
    lists.AddList("Fresh");
    ASSERT_TRUE(store.Save());
    const std::string copy = store.GetDamagedCopyPath();
    ASSERT_NE("", copy);
    // rfind with position 0 can match at the start only, so this checks that the copy lies beside
    // the database under the same name plus a suffix.
    EXPECT_EQ(0u, copy.rfind(Path() + ".damaged-", 0)) << copy;
    // The suffix counts 9 characters for ".damaged-", 8 for the date, 1 for the dash and 6 for the
    // time, 24 in all.
    EXPECT_EQ(Path().size() + 24, copy.size()) << copy;  // ".damaged-YYYYMMDD-HHMMSS"

    // The copy holds the rows as they were; the database holds the new list.
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr));
    // Starts at -1 so that a query that did not run cannot look like a count.
    int rows = -1;
    sqlite3_exec(
        db, "select count(*) from tb_activity_list where c_name is null;",
        [](void* out, int, char** values, char**) {
            *static_cast<int*>(out) = std::stoi(values[0]);
            return 0;
        },
        &rows, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(1, rows);
    EXPECT_EQ((std::vector<std::string>{"Fresh"}), StoredListNames(Path()));

    // One copy per run.
    lists.AddList("Second");
    // The load still counts as failed, but the path of the copy is no longer empty, so SaveLists
    // does not copy again. A second copy would hold only the rows the first save wrote.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(copy, store.GetDamagedCopyPath());
    // Only the failed load was told. Keeping the copy is silent, and both saves succeeded.
    EXPECT_EQ(1u, shown.size());
}

// Rows some other hand wrote: a negative timer, an empty name, a type the
// program does not know, in one of two lists.
TEST_F(ListStoreTest, DamagedRowsAreRepairedInMemoryAndTheUserIsToldOnce) {
    StoreTwoLists();
    // The update meets "Stretch" alone, since the other two rows are added after it. GUIDs are
    // made by the program, so the inserts look up the one of "Morning" by its name.
    Sql(Path(),
        "update tb_activity set c_duration='-30';"
        "insert into tb_activity (c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings) "
        "select '1','R1',c_guid,'','0','' from tb_activity_list where c_name='Morning';"
        "insert into tb_activity (c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings) "
        "select '5','X1',c_guid,'Unknown','60','' from tb_activity_list where c_name='Morning';");
    // Reads the rows as type:name:duration in the order they were stored, past all the repairs the
    // model would make, so damage stays visible.
    const auto storedRows = [this] {
        std::string rows;
        sqlite3* db = nullptr;
        sqlite3_open(Path().c_str(), &db);
        sqlite3_exec(
            db, "select c_type||':'||c_name||':'||c_duration from tb_activity order by rowid;",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += std::string(values[0]) + " ";
                return 0;
            },
            &rows, nullptr);
        sqlite3_close(db);
        return rows;
    };
    // Kept to compare with after loading, and checked here first so that the test does not go on
    // with rows that were not damaged as intended.
    const std::string damaged = storedRows();
    ASSERT_EQ("0:Stretch:-30 1::0 5:Unknown:60 ", damaged);

    TaskListManager lists;
    Database database(Path());
    ListStore store(database, Path(), lists, wallClock,
                    [this](const std::string& m) { shown.push_back(m); });
    // Repairs do not make a load fail: it returns true, yet LoadRest sets the same mark a failed
    // load sets, so the next save keeps a copy.
    ASSERT_TRUE(store.Load());
    // Three rows were damaged, but they belong to one list, which is named once in one message.
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(
        "Damaged activities were repaired or left out in the list \"Morning\". The database "
        "keeps them as they were until you next change your lists; a copy of it is kept beside "
        "it then.",
        shown[0]);
    const auto morning = lists.GetList(0);
    // Of three stored rows two are left: the one of type 5 is dropped. The duration -30 becomes
    // 30, and the empty name becomes "Untitled Reminder".
    ASSERT_EQ(2, morning->GetActivityCount());
    EXPECT_EQ(30, morning->GetActivity(0)->GetDuration());
    EXPECT_EQ("Untitled Reminder", morning->GetActivity(1)->GetName());
    EXPECT_EQ(damaged, storedRows());  // loading wrote nothing

    // The user's next change saves the repaired lists, after keeping a copy.
    lists.GetList(1)->SetName("Evening Walk");
    // The change was made to "Evening", which had no damage. It still writes all lists, the
    // repaired "Morning" included, so the copy has to come first.
    ASSERT_TRUE(store.Save());
    ASSERT_NE("", store.GetDamagedCopyPath());
    // The row of the unknown type is gone from the database after this save and lives on in the
    // copy.
    EXPECT_EQ("0:Stretch:30 1:Untitled Reminder:0 ", storedRows());
    EXPECT_EQ(1u, shown.size());

    // Read again, nothing is left to repair.
    TaskListManager again;
    // A second store on the same connection with an empty TaskListManager, so what it finds comes
    // from the rows just saved.
    ListStore reread(database, Path(), again, wallClock,
                     [this](const std::string& m) { shown.push_back(m); });
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(1u, shown.size());
    // Calls the function directly for the plural wording, which the single damaged list above
    // cannot show. Each name is quoted, and a comma and a blank stand between them.
    EXPECT_EQ(
        "Damaged activities were repaired or left out in the lists \"A\", \"B\". The "
        "database keeps them as they were until you next change your lists; a copy of it "
        "is kept beside it then.",
        ListStore::RepairedListsMessage({"A", "B"}));
}

// Reads the whole file's bytes, to show that reading wrote nothing.
std::string FileBytes(const std::string& path) {
    // Stays empty when the file cannot be opened.
    std::string bytes;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        // Reads up to 4096 bytes at a time and stops when fread gives 0, at the end of the file.
        // Only the n bytes read are appended, since the last piece is usually shorter than the
        // buffer.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
            bytes.append(buffer, n);
        }
        std::fclose(file);
    }
    return bytes;
}

// The start-up reads the list shown first, and the rest once the frame is
// up. In between, a save must not drop what is not read yet, and a kill
// loses nothing, since reading writes nothing.
TEST_F(ListStoreTest, ListsReadInTwoGoesLoseNothing) {
    {
        // Four lists of three activities each, twelve in all, as the counts further down rely on.
        TaskListManager lists = testing::MakeLists("two goes", 4, 3);
        Database database(Path());
        ListStore store(database, Path(), lists, wallClock, [](const std::string&) {});
        ASSERT_TRUE(store.Save());
    }
    std::string stored;
    std::string shownGuid;
    {
        Database database(Path());
        // The rows as one text in the form DescribeLists gives for lists in memory, so the two can
        // be compared directly.
        stored = testing::StoredLists(database);
        TaskListManager lists;
        ListStore store(database, Path(), lists, wallClock, [](const std::string&) {});
        ASSERT_TRUE(store.Load());
        // The second list, not the first: were LoadFirst to ignore the GUID and take the list at
        // index 0, the counts below would show it.
        shownGuid = lists.GetList(1)->GetGuid();
    }
    // Taken once the connections of the two blocks above are closed, as the state that opening the
    // database and reading the first go must leave untouched.
    const std::string bytes = FileBytes(Path());

    TaskListManager lists;
    Database database(Path());
    ListStore store(database, Path(), lists, wallClock,
                    [this](const std::string& m) { shown.push_back(m); });
    // Reads all four lists, but the activities of the chosen one only.
    ASSERT_TRUE(store.LoadFirst(shownGuid));
    ASSERT_EQ(4, lists.GetListCount());
    for (int i = 0; i < 4; ++i) {
        // The list at index 1 has its three activities. The others are there by name and still
        // empty.
        EXPECT_EQ(i == 1 ? 3 : 0, lists.GetList(i)->GetActivityCount()) << i;
    }
    EXPECT_EQ(bytes, FileBytes(Path()));  // a kill now loses nothing

    // A save before the rest is read: the rest is read first, and kept.
    lists.GetList(1)->GetActivity(0)->SetName("Changed first");
    // SaveLists calls LoadRest before it takes the rows from memory. Without that the nine
    // activities of the other three lists would be written away as if the user had removed them.
    ASSERT_TRUE(store.Save());
    // The text expected after the save is the old one with a single name replaced, so a change
    // anywhere else fails the comparison.
    std::string expected = stored;
    const std::string before = lists.GetList(1)->GetActivity(0)->GetGuid() + "|";
    const auto at = expected.find(before);
    ASSERT_NE(std::string::npos, at);
    // An activity is described as its GUID, its parent's GUID and its name, with bars between. For
    // "G|P|Old|", `before` is "G|" of size 2, the next bar is found at 3, and the name starts at
    // 4.
    const auto nameAt = expected.find('|', at + before.size()) + 1;  // past the parent GUID
    // Replaces up to the next bar. In that example the bar stands at 7, so the 3 characters of
    // "Old" give way to the new name.
    expected.replace(nameAt, expected.find('|', nameAt) - nameAt, "Changed first");
    EXPECT_EQ(expected, testing::StoredLists(database));
    EXPECT_EQ(testing::DescribeLists(lists), testing::StoredLists(database));
    // The save has already used up the reader, so this returns true at once. Reading the rows
    // again would add the activities a second time or undo the changed name.
    EXPECT_TRUE(store.LoadRest());  // nothing left: the lists stay as they are
    EXPECT_EQ(expected, testing::DescribeLists(lists));
    // Reading in two goes is no failure: no message is shown, and the save made no copy.
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ("", store.GetDamagedCopyPath());
}

// Read in two goes, the lists and the repairs are those of one go; a row
// that fails the second go leaves the first go's lists, and the first save
// keeps a copy of the file.
TEST_F(ListStoreTest, TheSecondGoGivesWhatOneGoGives) {
    StoreTwoLists();
    // Puts a damaged row, "Run" with -60 seconds, into "Evening" and a sound one, "Swim", into
    // "Morning". The damage thus lies in the list that is read in the second go.
    Sql(Path(),
        "insert into tb_activity (c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings) "
        "select '0','T2',c_guid,'Run','-60','' from tb_activity_list where c_name='Evening';"
        "insert into tb_activity (c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings) "
        "select '0','T3',c_guid,'Swim','60','' from tb_activity_list where c_name='Morning';");
    // Messages of the load in one go are kept apart from those of the fixture, so the two can be
    // compared as wholes.
    std::vector<std::string> oneGoShown;
    TaskListManager oneGo;
    Database database(Path());
    ListStore whole(database, Path(), oneGo, wallClock,
                    [&oneGoShown](const std::string& m) { oneGoShown.push_back(m); });
    ASSERT_TRUE(whole.Load());

    TaskListManager lists;
    ListStore store(database, Path(), lists, wallClock,
                    [this](const std::string& m) { shown.push_back(m); });
    // The first list is "Morning", so its activities are read now and those of "Evening" are left
    // for LoadRest.
    ASSERT_TRUE(store.LoadFirst(oneGo.GetList(0)->GetGuid()));
    EXPECT_TRUE(shown.empty());  // the repairs are told once all is read
    ASSERT_TRUE(store.LoadRest());
    EXPECT_EQ(testing::DescribeLists(oneGo), testing::DescribeLists(lists));
    EXPECT_EQ(oneGoShown, shown);
    ASSERT_EQ(1u, shown.size());
    // "Evening" must be named although its damaged row was met only in the second go: the reader
    // carries its record of repairs from one go to the next.
    EXPECT_NE(std::string::npos, shown[0].find("\"Evening\"")) << shown[0];

    // The table is rebuilt with columns that have no constraints, so that the name of T2 can be
    // set to NULL. The rows are carried over by way of tb_broken.
    Sql(Path(),
        "create table tb_broken as select * from tb_activity;"
        "drop table tb_activity;"
        "create table tb_activity (c_type TEXT, c_guid TEXT, c_parent_guid TEXT, c_name "
        "TEXT, c_duration TEXT, c_settings TEXT);"
        "insert into tb_activity select * from tb_broken;"
        "update tb_activity set c_name=NULL where c_guid='T2';");
    TaskListManager partial;
    shown.clear();
    // Opened after the table was replaced, so this connection sees only the rebuilt one.
    Database reopened(Path());
    ListStore broken(reopened, Path(), partial, wallClock,
                     [this](const std::string& m) { shown.push_back(m); });
    // Succeeds because only the activities of "Morning" are asked for. The row without a name
    // belongs to "Evening" and is not reached yet.
    ASSERT_TRUE(broken.LoadFirst(oneGo.GetList(0)->GetGuid()));
    // Here the row is reached. Unlike LoadFirst, a failing LoadRest does not clear the lists,
    // since they may be on screen already.
    EXPECT_FALSE(broken.LoadRest());
    EXPECT_EQ((std::vector<std::string>{"Unable to load application database."}), shown);
    ASSERT_EQ(2, partial.GetListCount());
    // "Stretch" and "Swim".
    EXPECT_EQ(2, partial.GetList(0)->GetActivityCount());  // Morning, read first
    // LoadRest gave up its reader when it failed, so the save does not try the bad row again. It
    // writes what is in memory, and for that reason has to copy the file before.
    ASSERT_TRUE(broken.Save());
    EXPECT_NE("", broken.GetDamagedCopyPath());
}

// Rows whose list another program deleted: they go into one new list,
// there from the first go on, and the file keeps them until the first save
// has copied it.
TEST_F(ListStoreTest, ActivitiesWhoseListIsGoneAreKeptInANewList) {
    const struct {
        const char* name;
        const char* sql;
        std::vector<std::string> lists;  // after loading
        // How many activities have no list. In the first case these are "Water", whose list is
        // deleted, and "Read", whose parent never existed, so 2. In the second "Stretch" is the
        // only activity stored, so 1.
        int recovered;
    } cases[] = {
        {"one list gone",
         "insert into tb_activity (c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings) "
         "select '1','W1',c_guid,'Water','0','' from tb_activity_list where c_name='Evening';"
         "insert into tb_activity (c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings) "
         "values ('0','G1','GONE','Read','-60',NULL);"
         "delete from tb_activity_list where c_name='Evening';",
         {"Morning", "Recovered Activities"},
         2},
        {"every list gone", "delete from tb_activity_list;", {"Recovered Activities"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case alters its file for good, so each gets a directory of its own and not the
        // fixture's path.
        TempDir caseDir;
        const std::string path = caseDir.File("Content.sdb");
        {
            TaskListManager lists;
            lists.AddList("Morning")->AddActivity(ActivityType::Timer, "Stretch", -1);
            lists.AddList("Evening");
            Database database(path);
            ASSERT_TRUE(
                ListStore(database, path, lists, wallClock, [](const std::string&) {}).Save());
        }
        Sql(path, c.sql);
        const std::string bytes = FileBytes(path);

        std::vector<std::string> told;
        TaskListManager lists;
        Database database(path);
        ListStore store(database, path, lists, wallClock,
                        [&told](const std::string& m) { told.push_back(m); });
        // No list was selected last, so the GUID is empty. In the second case no list is stored at
        // all: LoadFirst then reads every activity row, and LoadRest has only the message left to
        // give.
        ASSERT_TRUE(store.LoadFirst(""));
        // The first window shows every list there will be, the new one whole.
        ASSERT_EQ(c.lists.size(), static_cast<std::size_t>(lists.GetListCount()));
        // The recovered list stands after the stored ones.
        const auto recovered = lists.GetList(lists.GetListCount() - 1);
        EXPECT_EQ(c.recovered, recovered->GetActivityCount());
        // Nothing is told yet, although the activities are gathered already: the message waits for
        // LoadRest, when all repairs are known, so there is one box and not two.
        EXPECT_TRUE(told.empty());
        ASSERT_TRUE(store.LoadRest());
        // A lambda called on the spot collects the names. The second go must neither add another
        // list nor change the order.
        EXPECT_EQ(c.lists, [&lists] {
            std::vector<std::string> names;
            for (int i = 0; i < lists.GetListCount(); ++i) {
                names.push_back(lists.GetList(i)->GetName());
            }
            return names;
        }());
        ASSERT_EQ(1u, told.size());
        // The message about recovered activities comes first, then an empty line and the one about
        // repairs. Only the first case has both: the -60 seconds of "Read" are repaired inside the
        // recovered list, which is therefore the list named.
        EXPECT_EQ(ListStore::RecoveredActivitiesMessage(c.recovered) +
                      (c.recovered == 2
                           ? "\n\n" + ListStore::RepairedListsMessage({"Recovered Activities"})
                           : ""),
                  told[0]);
        EXPECT_EQ(bytes, FileBytes(path));  // loading wrote nothing

        ASSERT_TRUE(store.Save());
        ASSERT_NE("", store.GetDamagedCopyPath());
        // Counts activities whose parent GUID belongs to no stored list. The copy still has them
        // all, while the saved file has none, since they now carry the GUID of the recovered list.
        const std::string orphans =
            "select count(*) from tb_activity where c_parent_guid not in "
            "(select c_guid from tb_activity_list);";
        EXPECT_EQ(c.recovered, Count(store.GetDamagedCopyPath(), orphans));
        EXPECT_EQ(0, Count(path, orphans));
        const std::string saved = testing::DescribeLists(lists);
        EXPECT_EQ(saved, testing::StoredLists(database));
        // "Stretch" must survive in both cases, under "Morning" in the first and in the recovered
        // list in the second.
        EXPECT_NE(std::string::npos, saved.find("|Stretch|")) << saved;

        // Read again, they are a list like any other.
        TaskListManager again;
        ListStore reread(database, path, again, wallClock,
                         [&told](const std::string& m) { told.push_back(m); });
        ASSERT_TRUE(reread.Load());
        EXPECT_EQ(saved, testing::DescribeLists(again));
        // Still the one message from before: the recovered list now has a row of its own, so this
        // load finds nothing to gather or repair.
        EXPECT_EQ(1u, told.size());
    }
}

TEST_F(ListStoreTest, TheRecoveredListIsNamedAsStoredAndInTheUsersLanguage) {
    // The singular wording. Without a translator Tr gives the name back unchanged, and the message
    // then leaves out the brackets.
    EXPECT_EQ(
        "1 activity whose list no longer exists was kept in a new list, \"Recovered "
        "Activities\". The database keeps it as it was until your lists are next saved; a "
        "copy of it is kept beside it then.",
        ListStore::RecoveredActivitiesMessage(1));
    // The keys must match the English texts exactly, the plural one for any count other than 1. A
    // text not found here would come out in English.
    const testing::TableTranslator french({
        {"Recovered Activities", "Activités récupérées"},
        {"%d activities whose list no longer exists were kept in a new list, %s. The database "
         "keeps them as they were until your lists are next saved; a copy of it is kept beside "
         "it then.",
         "%d activités sans liste sont gardées dans une nouvelle liste, %s."},
    });
    // The stored name stays in English inside the quotes, as the user finds it among the lists,
    // and its translation follows in brackets.
    EXPECT_EQ(
        "3 activités sans liste sont gardées dans une nouvelle liste, \"Recovered "
        "Activities\" (Activités récupérées).",
        ListStore::RecoveredActivitiesMessage(3));
}

// Content.sdb deleted while the program runs: the next save makes it again,
// as at a first start, and puts the lists in it; the user hears of it once.
TEST_F(ListStoreTest, ADatabaseDeletedWhileRunningIsMadeAgainAtTheNextSave) {
    // Called once for both cases. The second case starts from the file the first one left, in
    // which "Morning" is already called "Renamed".
    StoreTwoLists();
    // `save` is the step that first meets the missing file. In the first case the store is saving
    // already, so DatabaseMadeAgain only notes the fact for the save under way. In the second the
    // database makes the file while storing a session, and DatabaseMadeAgain has to start a save
    // of the lists itself.
    const struct {
        const char* name;
        std::function<void(Database&, ListStore&)> save;
    } cases[] = {
        {"a save of the lists", [](Database&, ListStore& store) { EXPECT_TRUE(store.Save()); }},
        {"a session stored first",
         [](Database& database, ListStore&) {
             EXPECT_TRUE(database.SaveSession(testing::SessionTree("S1", 2)));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The vector belongs to the fixture and still holds the message of the case before.
        shown.clear();
        TaskListManager lists;
        Database database(Path());
        ListStore store(database, Path(), lists, wallClock,
                        [this](const std::string& m) { shown.push_back(m); });
        // Links the two as the program has to: without the handler, storing a session would make a
        // new file that holds no lists.
        database.SetMadeAgainHandler([&store] { store.DatabaseMadeAgain(); });
        ASSERT_TRUE(store.Load());
        // Taken before the file is removed. From then on memory is the only place that has the
        // lists, so the new file is compared with this text.
        const std::string onScreen = testing::DescribeLists(lists);
        const auto stampBefore = database.GetChangeStamp();

        // The connection is still open, and a file can be removed under it on POSIX systems. The
        // path is free afterwards, though the connection was never told.
        ASSERT_EQ(0, std::remove(Path().c_str()));
        c.save(database, store);
        ASSERT_TRUE(FileExists(Path()));
        EXPECT_EQ(onScreen, testing::StoredLists(database));
        // The stamp has to differ for the new file, or whoever compares stamps would take it for
        // the old one.
        EXPECT_NE(stampBefore, database.GetChangeStamp());
        EXPECT_EQ((std::vector<std::string>{ListStore::MadeAgainMessage()}), shown);
        // The file is named without a system reason, because Save passes an empty one: nothing
        // failed, the file was just made again.
        EXPECT_EQ("File: " + Path(), store.GetLastErrorDetail());
        // No copy, since the load was good and DatabaseMadeAgain also takes back the mark of a
        // failed one.
        EXPECT_EQ("", store.GetDamagedCopyPath());

        // Later saves go into the new file without a word, and another
        // connection reads it as a database of this program.
        lists.GetList(0)->SetName("Renamed");
        ASSERT_TRUE(store.Save());
        // Still only the message from the save that made the file again.
        EXPECT_EQ(1u, shown.size());
        EXPECT_EQ((std::vector<std::string>{"Renamed", "Evening"}), StoredListNames(Path()));
        // The word struct is needed, because the function stat hides the type of the same name.
        struct stat status {};
        ASSERT_EQ(0, ::stat(Path().c_str(), &status));
        // The mask leaves the permission bits alone. The new file must be readable and writable by
        // its owner and by nobody else.
        EXPECT_EQ(0600u, status.st_mode & 0777u);
    }
}

// The counterpart of the tests on damage: even a save that removes a whole list makes no copy when
// everything stored had been read soundly.
TEST_F(ListStoreTest, AGoodLoadMakesNoCopy) {
    StoreTwoLists();
    TaskListManager lists;
    Database database(Path());
    ListStore store(database, Path(), lists, wallClock,
                    [this](const std::string& m) { shown.push_back(m); });
    ASSERT_TRUE(store.Load());
    lists.RemoveList(0);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ("", store.GetDamagedCopyPath());
    EXPECT_EQ((std::vector<std::string>{"Evening"}), StoredListNames(Path()));
}

// Loads the stored lists of `path` as the program does.
TaskListManager LoadedLists(const std::string& path) {
    // The lists are returned by value while the store and the connection end with the function.
    // The file is therefore closed when the caller goes on, and the lists do not depend on it.
    TaskListManager lists;
    Database database(path);
    const testing::FakeWallClock wallClock;
    ListStore store(database, path, lists, wallClock, [](const std::string&) {});
    EXPECT_TRUE(store.Load()) << path;
    return lists;
}

TEST_F(ListStoreTest, SchedulesComeBackWithTheirListsAndGoWithThem) {
    // Times are minutes after midnight: 7 * 60 is 420 for 07:00, and 9 * 60 + 30 is 570 for 09:30.
    // One list with two rules of different kinds shows that rules are kept apart and in order.
    const Schedule morning = {
        {ScheduleRule::kWeekdays, 7 * 60, ScheduleRule::Kind::DoneBy},
        {ScheduleRule::kWeekend, 9 * 60 + 30, ScheduleRule::Kind::StartAt},
    };
    // Days count from Monday as 0, so bits 2 and 6 are Wednesday and Sunday. The time is 1439, the
    // last minute of the day.
    const Schedule evening = {{ScheduleRule::DayBit(2) | ScheduleRule::DayBit(6), 23 * 60 + 59,
                               ScheduleRule::Kind::StartAt}};
    TaskListManager lists;
    lists.AddList("Morning")->SetSchedule(morning);
    lists.AddList("Evening")->SetSchedule(evening);
    lists.AddList("Unscheduled");
    {
        Database database(Path());
        ListStore store(database, Path(), lists, wallClock, [](const std::string&) {});
        ASSERT_TRUE(store.Save());
    }
    {
        const TaskListManager loaded = LoadedLists(Path());
        ASSERT_EQ(3, loaded.GetListCount());
        EXPECT_EQ(morning, loaded.GetList(0)->GetSchedule());
        EXPECT_EQ(evening, loaded.GetList(1)->GetSchedule());
        // No rows at all is a valid schedule, the empty one, and the rules of the other lists must
        // not spill over into it.
        EXPECT_TRUE(loaded.GetList(2)->GetSchedule().empty());
    }
    // As another program reads them.
    EXPECT_EQ(1, Count(Path(),
                       "select count(*) from quillmark_schedule where c_days='mon,tue,wed,thu,fri' "
                       "and c_time='07:00' and c_kind='done_by';"));
    // The days are stored as short names in the order of the week with commas and no blanks, and
    // the time as two digits each for hour and minute.
    EXPECT_EQ(1, Count(Path(),
                       "select count(*) from quillmark_schedule where c_days='wed,sun' and "
                       "c_time='23:59' and c_kind='start';"));

    // A removed list takes its rules along.
    lists.RemoveList(0);
    {
        Database database(Path());
        ListStore store(database, Path(), lists, wallClock, [](const std::string&) {});
        ASSERT_TRUE(store.Save());
    }
    // Three rules were stored, two for "Morning" and one for "Evening". With "Morning" gone one is
    // left.
    EXPECT_EQ(1, Count(Path(), "select count(*) from quillmark_schedule;"));
    EXPECT_EQ(evening, LoadedLists(Path()).GetList(0)->GetSchedule());
}

TEST_F(ListStoreTest, OptionsComeBackWithTheirListsAndGoWithThem) {
    TaskListManager lists;
    // Setting the flag and setting the option count_overtime to "true" come to the same stored
    // row, which is why the query below finds two.
    lists.AddList("Morning")->SetCountsOvertime(true);
    lists.AddList("Evening")->SetOptions({{"count_overtime", "true"}, {"a_newer_option", "x y"}});
    lists.AddList("Plain");
    // Each call opens and closes its own connection, so the loads and counts after it see a
    // finished file.
    const auto save = [&] {
        Database database(Path());
        ListStore store(database, Path(), lists, wallClock, [](const std::string&) {});
        ASSERT_TRUE(store.Save());
    };
    save();
    {
        const TaskListManager loaded = LoadedLists(Path());
        ASSERT_EQ(3, loaded.GetListCount());
        EXPECT_TRUE(loaded.GetList(0)->CountsOvertime());
        EXPECT_EQ(lists.GetList(1)->GetOptions(), loaded.GetList(1)->GetOptions());
        EXPECT_TRUE(loaded.GetList(2)->GetOptions().empty());
    }
    // As another program reads them.
    EXPECT_EQ(2, Count(Path(),
                       "select count(*) from quillmark_list_options where "
                       "c_name='count_overtime' and c_value='true';"));

    // A removed list takes its options along; an option turned off is gone.
    lists.RemoveList(0);
    // Turning the flag off removes the option instead of storing "false". Of the three rows stored
    // before, one went with the removed list and one goes here.
    lists.GetList(0)->SetCountsOvertime(false);
    save();
    EXPECT_EQ(1, Count(Path(), "select count(*) from quillmark_list_options;"));
    const TaskListManager loaded = LoadedLists(Path());
    // The option the program does not know stays, although another option of the same list was
    // changed and saved in between.
    EXPECT_EQ((TaskList::Options{{"a_newer_option", "x y"}}), loaded.GetList(0)->GetOptions());
}

// Rows another writer may leave: of a list it removed, twice the same name,
// empty texts. The first of a name counts; the others are left out.
TEST_F(ListStoreTest, StoredOptionsThatCannotBeReadAreLeftOut) {
    StoreTwoLists();
    // The program made the GUID when it stored the list, so the test has to read it back before it
    // can add rows for that list.
    const std::string guid = LoadedLists(Path()).GetList(0)->GetGuid();
    const auto row = [&](const std::string& listGuid, const char* name, const char* value) {
        return "insert into quillmark_list_options values ('" + listGuid + "','" + name + "','" +
               value + "');";
    };
    // The rows are, in turn, a good one, the same name again with another value, one for a list
    // that does not exist, one with an empty name and one with an empty value. Only the first may
    // come through.
    Sql(Path(), row(guid, "count_overtime", "true") + row(guid, "count_overtime", "false") +
                    row("no such list", "other", "1") + row(guid, "", "1") +
                    row(guid, "empty", ""));
    // LoadedLists also checks that the load succeeds: bad option rows are passed over and do not
    // make it fail.
    const TaskListManager loaded = LoadedLists(Path());
    EXPECT_EQ((TaskList::Options{{"count_overtime", "true"}}), loaded.GetList(0)->GetOptions());
    EXPECT_TRUE(loaded.GetList(1)->GetOptions().empty());
}

// What another writer may leave: rows of a list it removed, and rows that
// are no rule. Those are not trusted; the good rules of a list stay.
TEST_F(ListStoreTest, StoredRulesThatCannotBeReadAreLeftOut) {
    StoreTwoLists();
    const std::string guid = LoadedLists(Path()).GetList(0)->GetGuid();
    const auto row = [&](const std::string& listGuid, const char* days, const char* time,
                         const char* kind) {
        return "insert into quillmark_schedule values ('" + listGuid + "','" + days + "','" +
               time + "','" + kind + "');";
    };
    // Between the good first and last rows stand a list that does not exist, no days, a day given
    // twice, a day spelled out, a comma with no day after it, an hour of one digit, hour 24,
    // minute 60 and a kind with a capital letter. Each breaks one rule, so each must be left out
    // by itself.
    Sql(Path(), row(guid, "mon", "07:00", "start") + row("no such list", "mon", "08:00", "start") +
                    row(guid, "", "08:00", "start") + row(guid, "mon,mon", "08:00", "start") +
                    row(guid, "monday", "08:00", "start") + row(guid, "mon,", "08:00", "start") +
                    row(guid, "mon", "7:00", "start") + row(guid, "mon", "24:00", "start") +
                    row(guid, "mon", "07:60", "start") + row(guid, "mon", "08:00", "Start") +
                    row(guid, "sat,sun", "21:15", "done_by"));
    const TaskListManager loaded = LoadedLists(Path());
    // What is left of eleven rows: Monday at 420 minutes, and the weekend at 21 * 60 + 15, which
    // is 1275. The bad rows between them neither end the reading nor change the order.
    const Schedule expected = {{ScheduleRule::kMonday, 7 * 60, ScheduleRule::Kind::StartAt},
                               {ScheduleRule::kWeekend, 21 * 60 + 15, ScheduleRule::Kind::DoneBy}};
    EXPECT_EQ(expected, loaded.GetList(0)->GetSchedule());
    // The row with the unknown GUID must not end up in another list.
    EXPECT_TRUE(loaded.GetList(1)->GetSchedule().empty());
}

}  // namespace
}  // namespace quillmark
