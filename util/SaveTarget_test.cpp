#include "util/SaveTarget.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/TempDir.h"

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

}  // namespace
}  // namespace quillmark
