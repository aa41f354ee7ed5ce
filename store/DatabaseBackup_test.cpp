/*
 * Checks BackupDatabase against a database that stays open during the copy. The tests compare a
 * temporary folder before and after: its names, the bytes of files that must survive, and the rows
 * read back through a second Database. The cases run from a copy over an earlier backup, through
 * failures at the rename and at the creation of the temporary file, to refused calls.
 */
#include "store/DatabaseBackup.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>

#include <gtest/gtest.h>

#include "model/StringRegistry.h"
#include "model/TaskListManager.h"
#include "store/Database.h"
#include "tests/StoreSamples.h"
#include "tests/TempDir.h"

namespace quillmark {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// The names in a folder, "." and ".." left out.
std::set<std::string> FolderNames(const std::string& folder) {
    std::set<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                names.insert(name);
            }
        }
        ::closedir(dir);
    }
    return names;
}

class DatabaseBackupTest : public ::testing::Test {
protected:
    DatabaseBackupTest() {
        EXPECT_TRUE(live_.SaveLists(testing::MakeLists("backup", 3, 4).ToStoredLists()));
        EXPECT_TRUE(live_.SaveSession(testing::SessionTree("S1", 5)));
    }

    // Members are built in this order and destroyed in reverse: the folder must exist before the
    // database in it, and the connection closes before the folder object goes.
    TempDir dir_;
    std::string livePath_ = dir_.File("Content.sdb");
    Database live_{livePath_};  // stays open, as in the running program
};

TEST_F(DatabaseBackupTest, TheCopyIsASoundDatabaseWithTheSameRows) {
    const std::string copy = dir_.File("Content-2017-01-26.sdb");
    ASSERT_TRUE(WriteBytes(copy, "an older backup"));  // replaced after the prompt
    // A file of the user's that happens to have the name a fixed temporary
    // file would have.
    ASSERT_TRUE(WriteBytes(copy + ".tmp", "the user's own"));
    // Taken with the older backup already in place, so replacing it keeps the set equal, while a
    // leftover temporary file of whatever name would show.
    const std::set<std::string> before = FolderNames(dir_.Path());
    ASSERT_EQ(BackupResult::Saved, BackupDatabase(livePath_, copy));
    EXPECT_EQ(before, FolderNames(dir_.Path()));  // no file left behind
    EXPECT_EQ("the user's own", ReadBytes(copy + ".tmp"));

    Database restored(copy);
    EXPECT_EQ("ok", testing::IntegrityCheck(restored));
    EXPECT_EQ(testing::StoredLists(live_), testing::StoredLists(restored));
    EXPECT_EQ("", testing::CheckStoredSession(restored, "S1", 5));
}

TEST_F(DatabaseBackupTest, AFailedCopyLeavesTheEarlierBackupAndNoTemporaryFile) {
    // A folder standing where the copy would be renamed to: everything but
    // the last step succeeds.
    const std::string blocked = dir_.File("blocked.sdb");
    ASSERT_EQ(0, ::mkdir(blocked.c_str(), 0700));
    ASSERT_TRUE(WriteBytes(blocked + "/keep", "earlier"));
    const std::set<std::string> before = FolderNames(dir_.Path());
    std::string error;
    EXPECT_EQ(BackupResult::Failed, BackupDatabase(livePath_, blocked, &error));
    EXPECT_EQ("Is a directory", error);
    EXPECT_EQ("earlier", ReadBytes(blocked + "/keep"));
    EXPECT_EQ(before, FolderNames(dir_.Path()));

    // The folder of this destination does not exist, so there is nowhere to create the temporary
    // file and the system's reason comes back.
    EXPECT_EQ(BackupResult::Failed,
              BackupDatabase(livePath_, dir_.File("no/such/folder.sdb"), &error));
    EXPECT_EQ("No such file or directory", error);
}

TEST_F(DatabaseBackupTest, TheLiveFileAndAMissingSourceAreRefused) {
    const std::string before = ReadBytes(livePath_);
    const std::string link = dir_.File("link.sdb");
    ASSERT_EQ(0, ::symlink(livePath_.c_str(), link.c_str()));
    EXPECT_EQ(BackupResult::SameFile, BackupDatabase(livePath_, livePath_));
    // The link and the "/./" spelling differ from the live path as text, so comparing strings
    // would miss them; both lead to the same file.
    EXPECT_EQ(BackupResult::SameFile, BackupDatabase(livePath_, link));
    EXPECT_EQ(BackupResult::SameFile, BackupDatabase(livePath_, dir_.Path() + "/./Content.sdb"));
    EXPECT_EQ(before, ReadBytes(livePath_));
    EXPECT_EQ("ok", testing::IntegrityCheck(live_));

    EXPECT_EQ(BackupResult::SourceMissing,
              BackupDatabase(dir_.File("missing.sdb"), dir_.File("copy.sdb")));
}

}  // namespace
}  // namespace quillmark
