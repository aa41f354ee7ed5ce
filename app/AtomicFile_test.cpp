/*
 * Takes the atomic file through three endings in a temporary folder: committed, dropped without a
 * commit, and never opened because its folder is missing.
 */
#include "app/AtomicFile.h"

#include <gtest/gtest.h>

#include "app/FileUtility.h"
#include "tests/TempDir.h"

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
        for (int i = 0; i < 20000; ++i) {  // several buffers' worth
            const std::string line = "row " + std::to_string(i) + "\n";
            expected += line;
            ASSERT_TRUE(file.Append(line));
        }
        // All 20,000 rows, 188,890 bytes, have been accepted by now, yet the target must still
        // read as before: nothing may reach it ahead of Commit.
        EXPECT_EQ("old", ReadBytes(path));
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ(expected, ReadBytes(path));
    EXPECT_FALSE(FileExists(dir.File("out.csv.tmp")));

    {
        // The block ends this object's life uncommitted, so the checks after it see what the
        // destructor left.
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

}  // namespace
}  // namespace quillmark
