/*
 * Checks the path functions with tables of texts, and the file operations with real files, links
 * and folders under a temporary directory. The stamped names are tested with a fake clock in a
 * fixed zone. The data-folder cases point XDG_DATA_HOME and HOME into the temporary directory
 * through ScopedEnv, so that the user's own folder is not touched. They also change the process's
 * umask and put it back.
 */
#include "util/FileUtility.h"

#include <unistd.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "tests/FakeWallClock.h"
#include "tests/ScopedTimeZone.h"
#include "tests/TempDir.h"

namespace quillmark {
namespace {

using testing::TempDir;

// The empty name in the first row shows how a folder gets its trailing "/". Trimming touches only
// the outer spaces, so "  x y " keeps the one in the middle.
TEST(FileUtilityTest, JoinPath) {
    const struct {
        const char* folder;
        const char* name;
        const char* expected;
    } cases[] = {
        {"C:\\Users\\ann\\AppData\\Roaming", "", "C:/Users/ann/AppData/Roaming/"},
        {"C:/x/", "data/", "C:/x/data/"},
        {"/", "a.txt", "a.txt"},  // a one-character non-letter folder is dropped
        {"C", "a", "C/a"},
        {"a\\\\b", "c", "a/b/c"},
        {"  /home/ann  ", "  x y ", "/home/ann/x y"},
        {"", "name", "name"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, JoinPath(c.folder, c.name)) << c.folder << " + " << c.name;
    }
}

TEST(FileUtilityTest, FileOperations) {
    TempDir dir;
    const std::string source = dir.File("a.txt");
    ASSERT_TRUE(testing::WriteBytes(source, "one"));
    EXPECT_TRUE(FileExists(source));
    EXPECT_FALSE(FileExists(dir.Path()));  // a folder is not a file
    EXPECT_FALSE(FileExists(dir.File("missing")));

    const std::string copy = dir.File("b.txt");
    // The old content is longer than the new, so a copy that overwrote without shortening the file
    // would leave a tail and fail the comparison.
    ASSERT_TRUE(testing::WriteBytes(copy, "old content"));
    EXPECT_TRUE(CopyFileTo(source, copy));  // overwrites
    EXPECT_EQ("one", testing::ReadBytes(copy));
    EXPECT_FALSE(CopyFileTo(dir.File("missing"), copy));
    // A regular file stands where a folder would be needed, so nothing can be created beneath it.
    EXPECT_FALSE(CopyFileTo(source, dir.File("a.txt/under-a-file")));

    EXPECT_TRUE(MakeDir(dir.File("sub")));
    EXPECT_FALSE(MakeDir(dir.File("sub")));  // already there
    EXPECT_FALSE(MakeDir(dir.File("a.txt/sub")));
}

// Only the very end of the path counts: "backup.sdb.old" gets a second ".sdb". "sdb" is shorter
// than the extension and has no dot, so it becomes "sdb.sdb".
TEST(FileUtilityTest, WithExtensionAddsItOnlyWhenMissing) {
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"/home/u/backup", "/home/u/backup.sdb"},
        {"/home/u/backup.sdb", "/home/u/backup.sdb"},
        {"/home/u/BACKUP.SDB", "/home/u/BACKUP.SDB"},
        {"/home/u/backup.sdb.old", "/home/u/backup.sdb.old.sdb"},
        {"/home/u/notes.txt", "/home/u/notes.txt.sdb"},
        {"sdb", "sdb.sdb"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, WithExtension(c.path, ".sdb")) << c.path;
    }
}

// A path ending in "/" gives the part before it as the folder and an empty name.
TEST(FileUtilityTest, APathSplitsIntoItsFolderAndName) {
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"/home/u/history.csv", "/home/u", "history.csv"},
        {"/history.csv", "/", "history.csv"},  // the root stays a folder
        {"history.csv", "", "history.csv"},
        {"/home/u/", "/home/u", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.folder, FolderOf(c.path)) << c.path;
        EXPECT_EQ(c.name, FileNameOf(c.path)) << c.path;
    }
}

TEST(FileUtilityTest, ResolveLinksFollowsEveryLinkToTheFileNamed) {
    TempDir dir;
    // Must exist before the links are made, because the link "real/up" is placed inside it.
    ASSERT_TRUE(MakeDir(dir.File("real")));
    ASSERT_TRUE(testing::WriteBytes(dir.File("real/settings.xml"), "x"));
    const struct {
        const char* link;
        const char* target;  // as written in the link
    } links[] = {
        {"absolute", nullptr},  // points at real/settings.xml by its full path
        {"relative", "real/settings.xml"},
        {"chain", "relative"},
        {"real/up", "../chain"},
        {"dangling", "real/missing.xml"},
        {"loop-a", "loop-b"},
        {"loop-b", "loop-a"},
    };
    for (const auto& l : links) {
        const std::string target = l.target ? l.target : dir.File("real/settings.xml");
        // A link can be made before its target exists, which is what lets the dangling one and the
        // two halves of the loop be created in table order.
        ASSERT_EQ(0, ::symlink(target.c_str(), dir.File(l.link).c_str())) << l.link;
    }
    // The "real/up" row keeps its "..": the target "../chain" gives "real/../chain", that link
    // leads to "real/../relative", and the last step gives "real/../real/settings.xml". The result
    // names the right file without being the shortest path to it.
    const struct {
        std::string path;
        std::string expected;
    } cases[] = {
        {dir.File("real/settings.xml"), dir.File("real/settings.xml")},
        {dir.File("absolute"), dir.File("real/settings.xml")},
        {dir.File("relative"), dir.File("real/settings.xml")},
        {dir.File("chain"), dir.File("real/settings.xml")},
        {dir.File("real/up"), dir.File("real/../real/settings.xml")},
        {dir.File("dangling"), dir.File("real/missing.xml")},
        {dir.File("not-there"), dir.File("not-there")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, ResolveLinks(c.path)) << c.path;
    }
    // Both names are accepted so that the test does not depend on whether the hop limit is even or
    // odd.
    const std::string looped = ResolveLinks(dir.File("loop-a"));  // stops, whatever it reached
    EXPECT_TRUE(looped == dir.File("loop-a") || looped == dir.File("loop-b")) << looped;
}

// Sets an environment variable for one scope, restoring the old value.
class ScopedEnv {
public:
    // The old value is copied because the pointer getenv returns may not survive the setenv below.
    // A null `value` unsets the variable. Only the pointer to `name` is kept, so it must outlive
    // this object, as a string literal does.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
            hadOld_ = true;
        }
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { hadOld_ ? ::setenv(name_, old_.c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::string old_;
    // Tells a variable that was unset from one that was empty, so that the destructor unsets the
    // former and restores the latter.
    bool hadOld_ = false;
};

TEST(FileUtilityTest, ADamagedFileIsKeptUnderTheWallClocksLocalTimeAndAFreeName) {
    testing::ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    testing::FakeWallClock clock;
    // Four seconds after the clocks jump from 02:00 to 03:00, so a stamp made without the
    // summer-time rule would show another hour. The zone is set first because the text is read as
    // local time.
    ASSERT_TRUE(clock.SetLocal("2026-03-29 03:00:04"));
    TempDir dir;
    const std::string path = dir.File("Settings.xml");
    const std::string first = path + ".damaged-20260329-030004";
    EXPECT_EQ(first, FreeDamagedName(path, clock));
    // Creating the file takes the name; without it the next call would return the same one again.
    ASSERT_TRUE(testing::WriteBytes(first, "x"));
    EXPECT_EQ(first + "-2", FreeDamagedName(path, clock));  // taken in the same second
    // A new second gives a new stamp, so the numbering starts afresh and no "-2" is added.
    clock.AdvanceSeconds(1);
    EXPECT_EQ(path + ".damaged-20260329-030005", FreeDamagedName(path, clock));
}

TEST(FileUtilityTest, UserDataFolderFollowsXdgAndIsPrivate) {
    TempDir dir;
    {
        // Made under an open umask, it is the user's alone.
        ScopedEnv dataHome("XDG_DATA_HOME", (dir.Path() + "/xdg/deep").c_str());
        std::string folder;
        // With no umask bits, the mode found afterwards is the one the function asked for. The old
        // mask is restored before the assertion, because a failing ASSERT leaves the test at once
        // and would keep the open mask for later tests.
        const mode_t before = ::umask(0);
        const bool found = FindUserDataFolder(folder);
        ::umask(before);
        ASSERT_TRUE(found);
        EXPECT_EQ(dir.Path() + "/xdg/deep/Quillmark/", folder);
        struct stat info {};
        ASSERT_EQ(0, ::stat(folder.c_str(), &info));
        EXPECT_EQ(0700u, info.st_mode & 0777u);
        EXPECT_TRUE(FindUserDataFolder(folder));  // an existing folder is fine
    }
    {
        // Under an open umask, a folder made by hand for everyone is tightened
        // to its owner; the folder it is in stays as it is.
        const mode_t before = ::umask(0);
        const std::string base = dir.Path() + "/open";
        ASSERT_EQ(0, ::mkdir(base.c_str(), 0777));
        // Group and others hold bits here, so the function must change the mode: 0775 & 0700
        // leaves 0700.
        ASSERT_EQ(0, ::mkdir((base + "/Quillmark").c_str(), 0775));
        ScopedEnv dataHome("XDG_DATA_HOME", base.c_str());
        std::string folder;
        const bool found = FindUserDataFolder(folder);
        ::umask(before);
        ASSERT_TRUE(found);
        struct stat info {};
        ASSERT_EQ(0, ::stat(folder.c_str(), &info));
        EXPECT_EQ(0700u, info.st_mode & 0777u);
        ASSERT_EQ(0, ::stat(base.c_str(), &info));
        EXPECT_EQ(0777u, info.st_mode & 0777u);
        // An owner's own narrower mode is not widened.
        ASSERT_EQ(0, ::chmod(folder.c_str(), 0500));
        // 0500 has no bits for group or others, so the mode is left alone; setting a flat 0700
        // would have given the owner write permission back.
        ASSERT_TRUE(FindUserDataFolder(folder));
        ASSERT_EQ(0, ::stat(folder.c_str(), &info));
        EXPECT_EQ(0500u, info.st_mode & 0777u);
        ::chmod(folder.c_str(), 0700);
    }
    {
        // A relative XDG_DATA_HOME is ignored, as XDG says.
        ScopedEnv dataHome("XDG_DATA_HOME", "relative/path");
        // The fallback to HOME creates folders, so HOME has to point into the temporary directory
        // as well.
        ScopedEnv home("HOME", dir.Path().c_str());
        std::string folder;
        ASSERT_TRUE(FindUserDataFolder(folder));
        EXPECT_EQ(dir.Path() + "/.local/share/Quillmark/", folder);
    }
    {
        // A home that is a regular file: the folder cannot be made.
        ASSERT_TRUE(testing::WriteBytes(dir.File("file"), ""));
        // Unset, so that the path is built from HOME.
        ScopedEnv dataHome("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", dir.File("file").c_str());
        std::string folder;
        // ".local" cannot be made under a regular file, so mkdir fails for want of a parent and no
        // folder is there afterwards.
        EXPECT_FALSE(FindUserDataFolder(folder));
    }
}

}  // namespace
}  // namespace quillmark
