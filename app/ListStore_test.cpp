#include "app/ListStore.h"

#include <sqlite3.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/TaskList.h"
#include "model/TaskListManager.h"
#include "store/Database.h"
#include "tests/TempDir.h"

namespace quillmark {
namespace {

using testing::TempDir;

// Runs SQL on the file behind the program's back.
void Sql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(path.c_str(), &db));
    EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr)) << sql;
    sqlite3_close(db);
}

std::vector<std::string> StoredListNames(const std::string& path) {
    TaskListManager lists;
    Database database(path);
    ListStore store(database, path, lists, [](const std::string&) {});
    EXPECT_TRUE(store.Load()) << path;
    std::vector<std::string> names;
    for (int i = 0; i < lists.GetListCount(); ++i) {
        names.push_back(lists.GetList(i)->GetName());
    }
    return names;
}

class ListStoreTest : public ::testing::Test {
protected:
    std::string Path() const { return dir.File("Content.sdb"); }
    // Stores two lists the way the program does.
    void StoreTwoLists() {
        TaskListManager lists;
        lists.AddList("Morning")->AddActivity(ActivityType::Timer, "Stretch", -1);
        lists.AddList("Evening");
        Database database(Path());
        ListStore store(database, Path(), lists,
                        [this](const std::string& m) { shown.push_back(m); });
        ASSERT_TRUE(store.Save());
    }

    TempDir dir;
    std::vector<std::string> shown;
};

TEST_F(ListStoreTest, ListsSurviveSavingAndLoading) {
    StoreTwoLists();
    EXPECT_EQ((std::vector<std::string>{"Morning", "Evening"}), StoredListNames(Path()));
    EXPECT_TRUE(shown.empty());
}

// A database whose list rows cannot be read: a list table written by some
// other hand, with a list that has no name.
TEST_F(ListStoreTest, AFailedLoadKeepsACopyOfTheDatabaseBeforeTheFirstSave) {
    Sql(Path(),
        "create table tb_activity_list (c_name TEXT, c_guid TEXT NOT NULL, c_settings TEXT);"
        "insert into tb_activity_list values ('Morning', 'A', '');"
        "insert into tb_activity_list values (NULL, 'B', '');");
    TaskListManager lists;
    Database database(Path());
    ListStore store(database, Path(), lists, [this](const std::string& m) { shown.push_back(m); });
    EXPECT_FALSE(store.Load());
    EXPECT_EQ((std::vector<std::string>{"Unable to load application database."}), shown);
    // Which file; no system reason, since SQLite read the row without fault.
    EXPECT_EQ("File: " + Path(), store.GetLastErrorDetail());
    EXPECT_EQ("", store.GetDamagedCopyPath());  // nothing copied before a save

    lists.AddList("Fresh");
    ASSERT_TRUE(store.Save());
    const std::string copy = store.GetDamagedCopyPath();
    ASSERT_NE("", copy);
    EXPECT_EQ(0u, copy.rfind(Path() + ".damaged-", 0)) << copy;
    EXPECT_EQ(Path().size() + 24, copy.size()) << copy;  // ".damaged-YYYYMMDD-HHMMSS"

    // The copy holds the rows as they were; the database holds the new list.
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr));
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
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(copy, store.GetDamagedCopyPath());
    EXPECT_EQ(1u, shown.size());
}

TEST_F(ListStoreTest, AGoodLoadMakesNoCopy) {
    StoreTwoLists();
    TaskListManager lists;
    Database database(Path());
    ListStore store(database, Path(), lists, [this](const std::string& m) { shown.push_back(m); });
    ASSERT_TRUE(store.Load());
    lists.RemoveList(0);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ("", store.GetDamagedCopyPath());
    EXPECT_EQ((std::vector<std::string>{"Evening"}), StoredListNames(Path()));
}

}  // namespace
}  // namespace quillmark
