/*
 * Checks quoting and formula escaping on single strings, then whole exports from a database in a
 * temporary folder. SaveSession fills the database, ExportSessionsCsv writes beside it, and the
 * result is compared byte for byte, line ends included. The last test instead passes the file to a
 * Python script through popen, so it needs /usr/bin/python3 and the source tree at run time.
 */
#include "store/SessionCsvExport.h"

#include <gtest/gtest.h>

#include "model/StringRegistry.h"
#include "store/Database.h"
#include "tests/ScopedTimeZone.h"
#include "tests/TempDir.h"

#include <cstdio>

namespace quillmark {
namespace {

using testing::ReadBytes;
using testing::TempDir;

// Saves one session of visits {activity name, started, stopped, completed}.
void SaveSession(Database& database, const std::string& guid, const std::string& list,
                 const std::vector<std::vector<std::string>>& visits) {
    // Every visit of one call gets the same guid and list name, which makes them one session. Each
    // inner vector must hold four strings, since v[0] to v[3] are read without a bounds check.
    StringRegistry root("metrics_list", "");
    for (const auto& v : visits) {
        auto node = root.AddChild("metrics", "");
        node->AddValue("metrics_session_guid", guid);
        node->AddValue("metrics_tasklist_name", list);
        // The guid is derived from the name, so two visits with the same name count as the same
        // activity.
        node->AddValue("metrics_activity_guid", "A-" + v[0]);
        node->AddValue("metrics_activity_name", v[0]);
        node->AddValue("metrics_started", v[1]);
        node->AddValue("metrics_stopped", v[2]);
        node->AddValue("metrics_completed", v[3]);
    }
    // ASSERT_TRUE needs a function returning void and leaves only this helper: the test is marked
    // as failed, but its body runs on.
    ASSERT_TRUE(database.SaveSession(root));
}

// LF and CR are tried alone, since either one forces quotes without the other. The last case shows
// that UTF-8 bytes, apostrophes, semicolons and tabs do not.
TEST(SessionCsvExportTest, FieldsAreQuotedOnlyWhenTheyMustBe) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"Morning", "Morning"},
        {"", ""},
        {"Read, then write", "\"Read, then write\""},
        {"The \"big\" one", "\"The \"\"big\"\" one\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
        {"caf\xC3\xA9 'quoted' ; tab\t", "caf\xC3\xA9 'quoted' ; tab\t"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.field, CsvField(c.text)) << c.text;
    }
}

// "-2+3" begins like a number but is still escaped, because SpreadsheetText looks at the first
// character alone; the exception for signed numbers belongs to the percentage column. Text that
// already starts with an apostrophe gets no second one.
TEST(SessionCsvExportTest, TextsASpreadsheetWouldRunAreWrittenAsText) {
    const struct {
        const char* text;
        const char* cell;
    } cases[] = {
        {"=1+2", "'=1+2"},
        {"+SUM(A1:A9)", "'+SUM(A1:A9)"},
        {"-2+3", "'-2+3"},
        {"@cmd", "'@cmd"},
        {"\tTab first", "'\tTab first"},
        {"\rCR first", "'\rCR first"},
        {"Plan = 2", "Plan = 2"},  // only the first character counts
        {"'quoted", "'quoted"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.cell, SpreadsheetText(c.text)) << c.text;
    }
}

TEST(SessionCsvExportTest, FormulaNamesReachTheFileAsText) {
    TempDir dir;
    Database database(dir.File("Content.sdb"));
    // The list name needs both steps: an apostrophe for its "=", then outer quotes and doubled
    // inner ones for its commas and quotes. The percentages take the two branches: "-0.5" is a
    // signed number and stays bare, while the letters in "+inf" make it text.
    SaveSession(database, "S1", "=HYPERLINK(\"http://x\",\"y\")",
                {{"@SUM(1,2)", "2024-05-01 08:00:00", "2024-05-01 08:10:00", "-0.5"},
                 {"\rcr", "2024-05-01 08:10:00", "2024-05-01 08:40:00", "+inf"}});
    const std::string path = dir.File("history.csv");
    ASSERT_TRUE(ExportSessionsCsv(database, {"S1"}, path));
    // Both rows repeat the session's start, 08:00:00, and its total, 600 + 1800 = 2400 seconds,
    // though the second visit starts at 08:10:00.
    EXPECT_EQ(
        "session_started,list,activity,started,stopped,percent_completed,duration_seconds,"
        "session_duration_seconds\r\n"
        "2024-05-01 08:00:00,\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\",\"'@SUM(1,2)\","
        "2024-05-01 08:00:00,2024-05-01 08:10:00,-0.5,600,2400\r\n"
        "2024-05-01 08:00:00,\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\",\"'\rcr\","
        "2024-05-01 08:10:00,2024-05-01 08:40:00,'+inf,1800,2400\r\n",
        ReadBytes(path));
}

TEST(SessionCsvExportTest, AFailedExportSaysWhyAndTouchesNoOtherFile) {
    TempDir dir;
    Database database(dir.File("Content.sdb"));
    SaveSession(database, "S1", "Evening",
                {{"Tidy", "2024-05-02 19:00:00", "2024-05-02 19:05:00", "0"}});
    const std::string path = dir.File("history.csv");
    // Occupies a likely name for a temporary file, so an export that used a fixed ".tmp" suffix
    // would overwrite it and fail the check below.
    ASSERT_TRUE(testing::WriteBytes(path + ".tmp", "the user's own"));
    ASSERT_TRUE(ExportSessionsCsv(database, {"S1"}, path));
    EXPECT_EQ("the user's own", ReadBytes(path + ".tmp"));

    std::string error;
    EXPECT_FALSE(ExportSessionsCsv(database, {"S1"}, dir.File("no-folder/history.csv"), &error));
    // This is the C library's English text for ENOENT, so the check depends on the language of
    // system messages.
    EXPECT_EQ("No such file or directory", error);
}

TEST(SessionCsvExportTest, WritesOneRowPerVisitOfTheListedSessions) {
    TempDir dir;
    Database database(dir.File("Content.sdb"));
    SaveSession(database, "S1", "Work, \"deep\"\nfocus",
                {{"Plan", "2024-05-01 08:00:00", "2024-05-01 08:10:00", "100"},
                 {"Write", "2024-05-01 08:10:00", "2024-05-01 08:40:00", "87.5"}});
    SaveSession(database, "S2", "Evening",
                {{"Tidy", "2024-05-02 19:00:00", "2024-05-02 19:05:00", "0"}});
    SaveSession(database, "S3", "Not listed",
                {{"Skip", "2024-05-03 07:00:00", "2024-05-03 07:05:00", "50"}});

    const std::string path = dir.File("history.csv");
    // S2 comes before S1 to show that rows follow the order of the guids, not of saving. GONE
    // matches no session and adds no row without failing the export, and S3 is stored but must not
    // appear.
    ASSERT_TRUE(ExportSessionsCsv(database, {"S2", "GONE", "S1"}, path));
    // The LF in the list name stays inside the quotes, so each S1 row spans two lines of the file;
    // only CR LF ends a row.
    EXPECT_EQ(
        "session_started,list,activity,started,stopped,percent_completed,duration_seconds,"
        "session_duration_seconds\r\n"
        "2024-05-02 19:00:00,Evening,Tidy,2024-05-02 19:00:00,2024-05-02 19:05:00,0,300,300\r\n"
        "2024-05-01 08:00:00,\"Work, \"\"deep\"\"\nfocus\",Plan,2024-05-01 08:00:00,"
        "2024-05-01 08:10:00,100,600,2400\r\n"
        "2024-05-01 08:00:00,\"Work, \"\"deep\"\"\nfocus\",Write,2024-05-01 08:10:00,"
        "2024-05-01 08:40:00,87.5,1800,2400\r\n",
        ReadBytes(path));

    // Leaves `error` at its null default, so the failure path must return false without writing
    // through the pointer.
    EXPECT_FALSE(ExportSessionsCsv(database, {"S1"}, dir.File("no-folder/history.csv")));
}

// Across midnight and the night the clocks go forward in Berlin (2024-03-31,
// 02:00 becomes 03:00), with names a spreadsheet must read as text: Python's
// csv module reads every row back with numbers where the numbers are.
TEST(SessionCsvExportTest, ASpreadsheetReadsEveryRowWithItsTypes) {
    // Set before any session is saved or measured, since the expected seconds depend on Berlin's
    // clock change. Being declared first, it is also destroyed last, after the database.
    testing::ScopedTimeZone berlin("Europe/Berlin");
    TempDir dir;
    Database database(dir.File("Content.sdb"));
    SaveSession(database, "S1", "Night, \"late\"\nshift",
                {{"=Wind down", "2024-03-30 23:50:00", "2024-03-31 00:20:00", "100"},
                 {"Sleep", "2024-03-31 01:30:00", "2024-03-31 03:30:00", "42.857"}});
    SaveSession(database, "S2", "Morning",
                {{"Stretch", "2024-04-01 07:00:00", "2024-04-01 07:10:30", "-0.5"}});
    const std::string path = dir.File("history.csv");
    ASSERT_TRUE(ExportSessionsCsv(database, {"S1", "S2"}, path));

    // The single quotes keep a path with spaces as one shell argument, and 2>&1 brings Python's
    // own errors into `output`, where the exit check can print them.
    const std::string command =
        std::string("/usr/bin/python3 ") + QUILLMARK_SOURCE_DIR + "/tests/read_history_csv.py '" +
        path + "' 2>&1";
    FILE* reader = popen(command.c_str(), "r");
    ASSERT_NE(nullptr, reader);
    std::string output;
    char buffer[512];
    // A line longer than 511 characters arrives in pieces, which appending joins again. Reading to
    // the end before pclose lets the script finish its writing.
    while (std::fgets(buffer, sizeof buffer, reader) != nullptr) {
        output += buffer;
    }
    // pclose gives the wait status, which is 0 only when the script ended normally with exit code
    // 0.
    EXPECT_EQ(0, pclose(reader)) << output;
    // 30 minutes over midnight; one hour of the two on the clock never was.
    EXPECT_EQ(
        "[\"Night, \\\"late\\\"\\nshift\", \"'=Wind down\", 100.0, 1800, 5400]\n"
        "[\"Night, \\\"late\\\"\\nshift\", \"Sleep\", 42.857, 3600, 5400]\n"
        "[\"Morning\", \"Stretch\", -0.5, 630, 630]\n",
        output);
}

}  // namespace
}  // namespace quillmark
