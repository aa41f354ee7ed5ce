#include "store/DatabaseBackup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "model/TaskListManager.h"
#include "store/Database.h"
#include "store/StringRegistry.h"
#include "tests/StoreSamples.h"
#include "tests/TempDir.h"

namespace quillmark {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

class DatabaseBackupTest : public ::testing::Test {
protected:
    DatabaseBackupTest() {
        StringRegistry root("", "");
        testing::MakeLists("backup", 3, 4).WriteToRegistry(root);
        EXPECT_TRUE(live_.SaveLists(root));
        EXPECT_TRUE(live_.SaveSession(testing::SessionTree("S1", 5)));
    }

    TempDir dir_;
    std::string livePath_ = dir_.File("Content.sdb");
    Database live_{livePath_};  // stays open, as in the running program
};

TEST_F(DatabaseBackupTest, TheCopyIsASoundDatabaseWithTheSameRows) {
    const std::string copy = dir_.File("Content-2017-01-26.sdb");
    ASSERT_TRUE(WriteBytes(copy, "an older backup"));  // replaced after the prompt
    ASSERT_EQ(BackupResult::Saved, BackupDatabase(livePath_, copy));

    Database restored(copy);
    EXPECT_EQ("ok", testing::IntegrityCheck(restored));
    EXPECT_EQ(testing::StoredLists(live_), testing::StoredLists(restored));
    EXPECT_EQ("", testing::CheckStoredSession(restored, "S1", 5));
    EXPECT_NE(0, ::access((copy + ".tmp").c_str(), F_OK));
}

TEST_F(DatabaseBackupTest, AFailedCopyLeavesTheEarlierBackupAndNoTemporaryFile) {
    // A folder standing where the copy would be renamed to: everything but
    // the last step succeeds.
    const std::string blocked = dir_.File("blocked.sdb");
    ASSERT_EQ(0, ::mkdir(blocked.c_str(), 0700));
    ASSERT_TRUE(WriteBytes(blocked + "/keep", "earlier"));
    EXPECT_EQ(BackupResult::Failed, BackupDatabase(livePath_, blocked));
    EXPECT_EQ("earlier", ReadBytes(blocked + "/keep"));
    EXPECT_NE(0, ::access((blocked + ".tmp").c_str(), F_OK));

    EXPECT_EQ(BackupResult::Failed, BackupDatabase(livePath_, dir_.File("no/such/folder.sdb")));
}

TEST_F(DatabaseBackupTest, TheLiveFileAndAMissingSourceAreRefused) {
    const std::string before = ReadBytes(livePath_);
    const std::string link = dir_.File("link.sdb");
    ASSERT_EQ(0, ::symlink(livePath_.c_str(), link.c_str()));
    EXPECT_EQ(BackupResult::SameFile, BackupDatabase(livePath_, livePath_));
    EXPECT_EQ(BackupResult::SameFile, BackupDatabase(livePath_, link));
    EXPECT_EQ(BackupResult::SameFile, BackupDatabase(livePath_, dir_.Path() + "/./Content.sdb"));
    EXPECT_EQ(before, ReadBytes(livePath_));
    EXPECT_EQ("ok", testing::IntegrityCheck(live_));

    EXPECT_EQ(BackupResult::SourceMissing,
              BackupDatabase(dir_.File("missing.sdb"), dir_.File("copy.sdb")));
}

}  // namespace
}  // namespace quillmark
