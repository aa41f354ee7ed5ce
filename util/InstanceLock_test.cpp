#include "util/InstanceLock.h"

#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

#include "tests/ChildProcess.h"
#include "tests/TempDir.h"

namespace quillmark {
namespace {

using testing::ChildProcess;
using testing::TempDir;

struct timespec ModifiedAt(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(0, ::stat(path.c_str(), &info)) << path;
    return info.st_mtim;
}

// The copy that runs is another process, as it is on the desktop; the lock
// goes with that process whichever way it ends.
TEST(InstanceLockTest, OneCopyPerFolderUntilTheHolderEnds) {
    TempDir dir;
    const std::string lockFile = dir.File(InstanceLock::kFileName);
    ChildProcess first([&dir](ChildProcess& self) {
        InstanceLock lock(dir.Path() + "/");
        self.Send(lock.GetResult() == InstanceLock::Result::Acquired ? "held\n" : "refused\n");
        ::pause();  // until killed: no orderly unlocking
        return 0;
    });
    std::string line;
    ASSERT_TRUE(first.ReadLine(line));
    ASSERT_EQ("held", line);
    const struct timespec made = ModifiedAt(lockFile);

    {
        InstanceLock second(dir.Path());
        EXPECT_EQ(InstanceLock::Result::HeldElsewhere, second.GetResult());
    }
    const struct timespec after = ModifiedAt(lockFile);
    EXPECT_EQ(made.tv_sec, after.tv_sec);
    EXPECT_EQ(made.tv_nsec, after.tv_nsec);  // the refused copy only looked

    first.Kill();
    first.Wait();
    InstanceLock next(dir.Path());
    EXPECT_EQ(InstanceLock::Result::Acquired, next.GetResult());
    InstanceLock another(dir.Path());  // a second open in the same process conflicts too
    EXPECT_EQ(InstanceLock::Result::HeldElsewhere, another.GetResult());
}

TEST(InstanceLockTest, NoFolderOrNoWayToOpenTheFileIsUnavailable) {
    EXPECT_EQ(InstanceLock::Result::Unavailable, InstanceLock("").GetResult());
    TempDir dir;
    EXPECT_EQ(InstanceLock::Result::Unavailable,
              InstanceLock(dir.File("missing/folder/")).GetResult());
}

}  // namespace
}  // namespace quillmark
