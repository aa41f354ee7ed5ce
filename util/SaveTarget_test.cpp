#include "util/SaveTarget.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>
#include <vector>

#include "tests/TempDir.h"
#include "util/FileUtility.h"

namespace quillmark {
namespace {

using testing::TempDir;
using testing::WriteBytes;

TEST(SaveTargetTest, TheFinalNameDecidesWhetherToAsk) {
    TempDir dir;
    ASSERT_TRUE(WriteBytes(dir.File("kept.sdb"), "mine"));
    ASSERT_TRUE(WriteBytes(dir.File("upper.SDB"), "mine"));
    ASSERT_TRUE(WriteBytes(dir.File("plain"), "not the target"));
    ASSERT_EQ(0, ::mkdir(dir.File("folder.sdb").c_str(), 0700));
    ASSERT_EQ(0, ::symlink("nowhere", dir.File("dangling.sdb").c_str()));
    const struct {
        const char* typed;
        const char* path;
        bool replaces;
    } cases[] = {
        {"kept", "kept.sdb", true},          // the name as typed does not exist; the final one does
        {"kept.sdb", "kept.sdb", true},      // typed whole
        {"upper.SDB", "upper.SDB", true},    // the extension in another case
        {"plain", "plain.sdb", false},       // a file of the typed name is not what is written
        {"new", "new.sdb", false},           // nothing there
        {"folder", "folder.sdb", true},      // a folder: the save then fails, after asking
        {"dangling", "dangling.sdb", true},  // a link to nothing is still something
    };
    for (const auto& c : cases) {
        const SaveTarget target = DecideSaveTarget(dir.File(c.typed), ".sdb");
        EXPECT_EQ(dir.File(c.path), target.path) << c.typed;
        EXPECT_EQ(c.replaces, target.replacesFile) << c.typed;
    }
}

TEST(SaveTargetTest, TheQuestionNamesTheFileWithoutItsFolder) {
    EXPECT_EQ("The file \"mybackup.sdb\" already exists.  Would you like to replace it?",
              ReplaceQuestion({"/home/ann/mybackup.sdb", true}));
}

// A "no" to replacing opens the dialog again where the refused file is, with
// its name; a cancel at any round ends with no target.
TEST(SaveTargetTest, ANoToReplacingAsksForAnotherName) {
    TempDir dir;
    ASSERT_TRUE(WriteBytes(dir.File("taken.csv"), "mine"));
    ASSERT_TRUE(WriteBytes(dir.File("also.csv"), "mine"));
    const std::string taken = dir.File("taken");  // typed without the extension
    const std::string free = dir.File("free.csv");
    const struct {
        const char* name;
        std::vector<std::string> chosen;  // the dialog's answers, "" a cancel
        std::vector<bool> replace;        // the question's answers
        std::string target;
        int questions;
    } cases[] = {
        {"a free name", {free}, {}, free, 0},
        {"replacing agreed", {taken}, {true}, dir.File("taken.csv"), 1},
        {"no, then a free name", {taken, free}, {false}, free, 1},
        {"no twice, then yes", {taken, dir.File("also.csv"), taken}, {false, false, true},
         dir.File("taken.csv"), 3},
        {"no, then cancel", {taken, ""}, {false}, "", 1},
        {"cancel at once", {""}, {}, "", 0},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<std::string, std::string>> opened;  // (folder, name)
        int questions = 0;
        const SaveTarget target = ChooseSaveTarget(
            "/home/ann/Documents", "Session History.csv", ".csv",
            [&](const std::string& folder, const std::string& name) {
                opened.emplace_back(folder, name);
                return opened.size() <= c.chosen.size() ? c.chosen[opened.size() - 1]
                                                        : std::string();
            },
            [&](const SaveTarget& asked) {
                EXPECT_TRUE(asked.replacesFile) << c.name;
                return c.replace.at(static_cast<std::size_t>(questions++));
            });
        EXPECT_EQ(c.target, target.path) << c.name;
        EXPECT_EQ(c.questions, questions) << c.name;
        ASSERT_EQ(c.chosen.size(), opened.size()) << c.name;
        EXPECT_EQ(std::make_pair(std::string("/home/ann/Documents"),
                                 std::string("Session History.csv")),
                  opened[0])
            << c.name;
        // After each "no": the refused file's folder and its final name.
        for (std::size_t round = 1; round < opened.size(); ++round) {
            const SaveTarget refused = DecideSaveTarget(c.chosen[round - 1], ".csv");
            EXPECT_EQ(std::make_pair(dir.Path(), FileNameOf(refused.path)), opened[round])
                << c.name << " round " << round;
        }
    }
}

}  // namespace
}  // namespace quillmark
