/*
 * Runs SessionSearch against database files in temporary directories: filtering, the status text,
 * deletion with the row selected afterwards, and sorting by column. A fixture fills its database
 * in SetUp and then calls Reset, because its search was constructed before the sessions were
 * saved. The tests compare the listed GUIDs as one joined string, so a single comparison covers
 * both content and order. Refused deletions are provoked by a database trigger.
 */
#include "ui/SessionSearch.h"

#include <gtest/gtest.h>

#include "model/StringRegistry.h"
#include "store/Database.h"
#include "tests/HistoryRows.h"
#include "tests/TempDir.h"

namespace quillmark {
namespace {

// Four sessions, newest first S4 S3 S2 S1; S1 and S3 are "Morning"
// sessions of 2019.
void SaveHistory(Database& database) {
    const char* sessions[][3] = {{"S1", "Morning", "2019-03-04 07:00:00"},
                                 {"S2", "Evening", "2019-03-20 18:00:00"},
                                 {"S3", "Morning", "2019-05-01 07:00:00"},
                                 {"S4", "Evening", "2020-01-01 18:00:00"}};
    // Start and stop are the same time, so these sessions have no length. ASSERT_TRUE needs a void
    // function and leaves only this one when a save fails.
    for (const auto& s : sessions) {
        StringRegistry root("metrics_list", "");
        auto node = root.AddChild("metrics", "");
        node->AddValue("metrics_session_guid", s[0]);
        node->AddValue("metrics_tasklist_name", s[1]);
        node->AddValue("metrics_activity_guid", "A");
        node->AddValue("metrics_activity_name", "Stretch");
        node->AddValue("metrics_started", s[2]);
        node->AddValue("metrics_stopped", s[2]);
        node->AddValue("metrics_completed", "100");
        ASSERT_TRUE(database.SaveSession(root));
    }
}

std::string Listed(const SessionSearch& search) {
    std::string guids;
    for (const auto& guid : search.GetListedGuids()) {
        guids += (guids.empty() ? "" : " ") + guid;
    }
    return guids;
}

class SessionSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveHistory(database_);
        search_.Reset();
    }

    // Hides the free function of the same name within the tests, hence the qualified calls.
    std::string Listed() const { return quillmark::Listed(search_); }

    // Makes the database refuse to delete the metrics of `guid`.
    void RefuseDeleting(const std::string& guid) {
        // raise(abort) fails the delete statement and undoes its changes; the when clause limits
        // that to one session's rows.
        ASSERT_TRUE(
            database_.Execute("create trigger refuse before delete on tb_session_metrics when "
                              "old.c_guid_session='" +
                              guid + "' begin select raise(abort, 'refused'); end;"));
    }

    // Declaration order matters: the database needs the directory and the search needs the
    // database. Destruction runs the other way round.
    testing::TempDir dir_;
    Database database_{dir_.File("Content.sdb")};
    SessionSearch search_{database_};
};

TEST_F(SessionSearchTest, ListsEverythingFirstAndCountsTheResults) {
    EXPECT_EQ("S4 S3 S2 S1", Listed());
    EXPECT_EQ("Session history: 4 results found.", search_.GetStatusText());
    EXPECT_EQ("2020-01-01 18:00:00 - Evening", search_.GetResults()[0].label);
    // Both comma-separated terms must match, whatever their case: S2 is of 2019 too, but an
    // Evening session.
    search_.Apply("2019, morning");
    EXPECT_EQ("S3 S1", Listed());
    search_.Apply("2019-05");
    EXPECT_EQ("Session history: 1 result found.", search_.GetStatusText());
    search_.Apply("nothing like it");
    EXPECT_EQ("Session history: 0 results found.", search_.GetStatusText());
}

TEST_F(SessionSearchTest, TheRowAboveTheDeletedOneIsSelected) {
    // The row above is expected, but never less than 0: row 3 gives 2, row 0 gives 0.
    const struct {
        const char* name;
        int row;
        const char* left;
        int select;
    } cases[] = {
        {"first row", 0, "S3 S2 S1", 0},
        {"third row", 2, "S4 S3 S1", 1},
        {"last row", 3, "S4 S3 S2", 2},
    };
    for (const auto& c : cases) {
        // Each case needs the four sessions intact, so it gets its own database. This search is
        // constructed after saving and needs no Reset.
        testing::TempDir dir;
        Database database(dir.File("Content.sdb"));
        SaveHistory(database);
        SessionSearch search(database);
        int select = -1;
        std::string error;
        EXPECT_TRUE(search.DeleteRow(c.row, select, error)) << c.name;
        EXPECT_EQ(c.left, quillmark::Listed(search)) << c.name;
        EXPECT_EQ(c.select, select) << c.name;
    }
}

TEST_F(SessionSearchTest, DeletingTheOnlyMatchListsEverySessionAgain) {
    // Only S3 matches. With it gone the filter would show an empty list, so the search drops the
    // filter and selects the top row.
    search_.Apply("2019-05");
    int select = -1;
    std::string error;
    ASSERT_TRUE(search_.DeleteRow(0, select, error));
    EXPECT_EQ("", search_.GetFilter());
    EXPECT_EQ("S4 S2 S1", Listed());
    EXPECT_EQ(0, select);
}

TEST_F(SessionSearchTest, ARefusedDeletionKeepsTheSessionListedAndSelected) {
    RefuseDeleting("S2");
    // The list is S3 S2 S1, so row 1 is the guarded S2. After the failure select names that row
    // itself, not row 0 above it.
    search_.Apply("2019");
    int select = -1;
    std::string error;
    EXPECT_FALSE(search_.DeleteRow(1, select, error));
    EXPECT_EQ("Unable to delete session data.  The session history was left as it was.", error);
    EXPECT_EQ("S3 S2 S1", Listed());
    EXPECT_EQ("2019", search_.GetFilter());
    EXPECT_EQ(1, select);
}

TEST_F(SessionSearchTest, DeletingAllListedRemovesOnlyTheFilteredSessionsOrNone) {
    search_.Apply("2019, Morning");
    std::string error;
    ASSERT_TRUE(search_.DeleteAllListed(error));
    EXPECT_EQ("", search_.GetFilter());
    EXPECT_EQ("S4 S2", Listed());

    // Only S2 is guarded, yet S4 must stay as well: one refusal undoes the whole deletion.
    RefuseDeleting("S2");
    EXPECT_FALSE(search_.DeleteAllListed(error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ("S4 S2", Listed());
}

// Three sessions whose sums differ: each ordering shows in the listed GUIDs.
class SessionSearchColumnsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // LONG lasts 90 + 5 = 95 minutes and averages (100 + 20) / 2 = 60 percent. MID lasts 4:30
        // + 25:30 + 10:00 = 40 minutes and averages (50 + 100 + 0) / 3 = 50. Only activities at
        // 100 count as done. NONE has nothing to divide by.
        ASSERT_TRUE(testing::WriteHistory(
            path_,
            {{"LONG", "evening", "2019-03-01 18:00:00",
              {{"Read", "2019-03-01 18:00:00", "2019-03-01 19:30:00", "100"},
               {"Tidy", "2019-03-01 19:30:00", "2019-03-01 19:35:00", "20"}}},
             {"SHORT", "Morning", "2019-03-02 07:00:00",
              {{"Stretch", "2019-03-02 07:00:00", "2019-03-02 07:00:45", "100"}}},
             {"MID", "Deep Work", "2019-03-03 09:00:00",
              {{"Plan", "2019-03-03 09:00:00", "2019-03-03 09:04:30", "50"},
               {"Write", "2019-03-03 09:04:30", "2019-03-03 09:30:00", "100"},
               {"Mail", "2019-03-03 09:30:00", "2019-03-03 09:40:00", "0"}}},
             {"NONE", "Empty", "2019-03-04 07:00:00", {}}}));
        search_.Reset();
    }
    std::string Listed() const { return quillmark::Listed(search_); }
    std::string Cells(std::size_t row) {
        std::string cells;
        for (const HistoryColumn column : HistoryColumns::All()) {
            cells += (cells.empty() ? "" : " | ") + search_.CellText(row, column);
        }
        return cells;
    }

    testing::TempDir dir_;
    std::string path_ = dir_.File("Content.sdb");
    Database database_{path_};
    SessionSearch search_{database_};
};

TEST_F(SessionSearchColumnsTest, EachCellShowsItsSessionsSums) {
    ASSERT_EQ("NONE MID SHORT LONG", Listed());
    EXPECT_EQ("2019-03-04 07:00:00 | Empty | 0 s | 0 of 0 | 0.00%", Cells(0));
    EXPECT_EQ("2019-03-03 09:00:00 | Deep Work | 40 min | 1 of 3 | 50.00%", Cells(1));
    EXPECT_EQ("2019-03-02 07:00:00 | Morning | 45 s | 1 of 1 | 100.00%", Cells(2));
    EXPECT_EQ("2019-03-01 18:00:00 | evening | 1 h 35 min | 1 of 2 | 60.00%", Cells(3));
    EXPECT_EQ("2019-03-03 09:00:00 - Deep Work", search_.CellText(1, HistoryColumn::Completion, true));
}

TEST_F(SessionSearchColumnsTest, EachColumnOrdersTheRowsBothWaysAndTheOrderOutlivesAFilter) {
    // Three sessions have one finished activity each, so a count could not separate them; the
    // expected order follows the shares 1/1, 1/2 and 1/3. Comparing bytes would put "evening"
    // after "Morning".
    const struct {
        HistoryColumn column;
        bool ascending;
        const char* listed;
    } cases[] = {
        {HistoryColumn::Date, true, "LONG SHORT MID NONE"},
        {HistoryColumn::Date, false, "NONE MID SHORT LONG"},
        {HistoryColumn::List, true, "MID NONE LONG SHORT"},  // letters of either case
        {HistoryColumn::List, false, "SHORT LONG NONE MID"},
        {HistoryColumn::Duration, false, "LONG MID SHORT NONE"},
        {HistoryColumn::Duration, true, "NONE SHORT MID LONG"},
        {HistoryColumn::Activities, false, "SHORT LONG MID NONE"},
        {HistoryColumn::Completion, false, "SHORT LONG MID NONE"},
        {HistoryColumn::Completion, true, "NONE MID LONG SHORT"},
    };
    for (const auto& c : cases) {
        search_.SortBy(c.column, c.ascending);
        EXPECT_EQ(c.listed, Listed()) << HistoryColumnTitle(c.column) << " " << c.ascending;
    }
    search_.SortBy(HistoryColumn::Duration, false);
    // The filter matches the four dates, so the list shows that the order was kept without another
    // SortBy.
    search_.Apply("2019-03-0");
    EXPECT_EQ("LONG MID SHORT NONE", Listed());
    EXPECT_EQ("1 h 35 min", search_.CellText(0, HistoryColumn::Duration));
    // A deletion changes the file: the sums are read again.
    int select = 0;
    std::string error;
    ASSERT_TRUE(search_.DeleteRow(0, select, error));
    EXPECT_EQ("MID SHORT NONE", Listed());
    EXPECT_EQ("40 min", search_.CellText(0, HistoryColumn::Duration));
}

}  // namespace
}  // namespace quillmark
