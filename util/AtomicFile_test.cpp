/*
 * Checks on real files that the target keeps its old content until Commit, that a dropped
 * AtomicFile leaves nothing behind, and that a failed open makes the later calls return false.
 */
#include "util/AtomicFile.h"

#include <gtest/gtest.h>

#include "tests/TempDir.h"
#include "util/FileUtility.h"

namespace quillmark {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

TEST(AtomicFileTest, TheTargetChangesOnlyAtCommitAndWhole) {
    TempDir dir;
    const std::string path = dir.File("out.csv");
    ASSERT_TRUE(WriteBytes(path, "old"));
    std::string expected;
    {
        AtomicFile file(path);
        // The rows come to 188890 bytes, so Append writes out the 64 KiB buffer twice and Commit
        // writes the rest.
        for (int i = 0; i < 20000; ++i) {  // several buffers' worth
            const std::string line = "row " + std::to_string(i) + "\n";
            expected += line;
            ASSERT_TRUE(file.Append(line));
        }
        EXPECT_EQ("old", ReadBytes(path));
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ(expected, ReadBytes(path));
    EXPECT_FALSE(FileExists(dir.File("out.csv.tmp")));

    {
        // Leaving the block without Commit runs the destructor, which removes the temporary file.
        AtomicFile dropped(path);
        ASSERT_TRUE(dropped.Append("never committed"));
    }
    EXPECT_EQ(expected, ReadBytes(path));
    EXPECT_FALSE(FileExists(dir.File("out.csv.tmp")));

    AtomicFile nowhere(dir.File("missing-folder/out.csv"));
    EXPECT_FALSE(nowhere.IsGood());
    EXPECT_FALSE(nowhere.Append("x"));
    EXPECT_FALSE(nowhere.Commit());
}

TEST(AtomicFileTest, AUniqueTemporaryFileTouchesNoFileOfTheFolder) {
    TempDir dir;
    const std::string path = dir.File("export.csv");
    // This is the very name that the Fixed kind would open and truncate.
    ASSERT_TRUE(WriteBytes(path + ".tmp", "the user's own"));
    {
        AtomicFile dropped(path, AtomicFile::Temporary::Unique);
        ASSERT_TRUE(dropped.Append("never committed"));
    }
    EXPECT_FALSE(FileExists(path));
    AtomicFile file(path, AtomicFile::Temporary::Unique);
    ASSERT_TRUE(file.Append("new"));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ("new", ReadBytes(path));
    EXPECT_EQ("the user's own", ReadBytes(path + ".tmp"));
    EXPECT_EQ("", file.GetError());

    AtomicFile nowhere(dir.File("missing-folder/out.csv"), AtomicFile::Temporary::Unique);
    EXPECT_FALSE(nowhere.Commit());
    // The reason comes from the failed open in the constructor; Commit returns early and leaves it
    // unchanged.
    EXPECT_EQ("No such file or directory", nowhere.GetError());
}

}  // namespace
}  // namespace quillmark
