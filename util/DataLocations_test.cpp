#include "util/DataLocations.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/TempDir.h"

namespace quillmark {
namespace {

using testing::TempDir;

// Fills `dataDir` with an empty file of every required name.
void MakeCompleteDataFolder(const std::string& dataDir) {
    std::filesystem::create_directories(dataDir + "/doc");
    for (const std::string& name : DataLocations::RequiredDataFiles()) {
        ASSERT_TRUE(testing::WriteBytes(dataDir + "/" + name, "")) << name;
    }
}

TEST(DataLocationsTest, RepositoryDataFolderIsComplete) {
    const DataLocations locations(QUILLMARK_SOURCE_DIR, "");
    EXPECT_EQ(std::string(QUILLMARK_SOURCE_DIR) + "/data/", locations.GetDataDir());
    EXPECT_EQ("", locations.FindMissingDataFile());
    EXPECT_TRUE(locations.CheckDataFiles());
}

TEST(DataLocationsTest, FolderTextsEndInOneSlash) {
    const DataLocations locations("/opt/quillmark//", "/home/ann/.local/share/Quillmark");
    EXPECT_EQ("/opt/quillmark/data/", locations.GetDataDir());
    EXPECT_EQ("/home/ann/.local/share/Quillmark/", locations.GetUserDataDir());
    // Started in "/": the data folder is relative to the working directory.
    EXPECT_EQ("data/", DataLocations("/", "").GetDataDir());
    EXPECT_EQ("", DataLocations("/", "").GetUserDataDir());
}

// Where the data is found, from the working folder and the executable's
// folder: the working folder's data/ first, then the installed layout beside
// the executable, then the source folder a build records beside its program;
// with none complete, the working folder's data/ is named.
TEST(DataLocationsTest, TheDataFolderIsFoundFromTheWorkingFolderOrTheExecutable) {
    TempDir dir;
    const std::string source = dir.File("src/data");
    MakeCompleteDataFolder(source);
    MakeCompleteDataFolder(dir.File("usr/share/quillmark/data"));
    MakeCompleteDataFolder(dir.File("complete/data"));
    std::filesystem::create_directories(dir.File("incomplete/data"));
    for (const char* folder : {"usr/bin", "build", "copy", "stale", "bare"}) {
        std::filesystem::create_directories(dir.File(folder));
    }
    const std::string installed = dir.File("usr/bin/../share/quillmark/data/");
    // A build records the source's data folder, in CMake's form (one line).
    ASSERT_TRUE(testing::WriteBytes(dir.File("build/quillmark-data-folder"), source + "\n"));
    // A build whose source tree is gone, and a record of a relative folder.
    ASSERT_TRUE(testing::WriteBytes(dir.File("stale/quillmark-data-folder"), dir.File("gone/data")));
    ASSERT_TRUE(testing::WriteBytes(dir.File("bare/quillmark-data-folder"), "src/data\n"));
    // A build installed over: the installed layout is taken first.
    MakeCompleteDataFolder(dir.File("opt/share/quillmark/data"));
    std::filesystem::create_directories(dir.File("opt/bin"));
    ASSERT_TRUE(testing::WriteBytes(dir.File("opt/bin/quillmark-data-folder"), source));

    const struct {
        const char* what;
        const char* started;
        std::string executableDir;
        std::string expected;
        bool found;
    } cases[] = {
        {"installed, started elsewhere", "incomplete", dir.File("usr/bin"), installed, true},
        {"installed, no data/ here", "nowhere", dir.File("usr/bin"), installed, true},
        {"installed over a build", "nowhere", dir.File("opt/bin"),
         dir.File("opt/bin/../share/quillmark/data/"), true},
        {"build tree, started elsewhere", "incomplete", dir.File("build"), source + "/", true},
        {"build tree, no data/ here", "nowhere", dir.File("build"), source + "/", true},
        {"working folder first", "complete", dir.File("build"), dir.File("complete/data/"), true},
        {"working folder, no executable", "complete", "", dir.File("complete/data/"), true},
        {"a copy in an empty folder", "incomplete", dir.File("copy"), dir.File("incomplete/data/"), false},
        {"source tree gone", "incomplete", dir.File("stale"), dir.File("incomplete/data/"), false},
        {"relative record", "incomplete", dir.File("bare"), dir.File("incomplete/data/"), false},
        {"nothing at all", "nowhere", "", dir.File("nowhere/data/"), false},
    };
    for (const auto& c : cases) {
        const DataLocations locations =
            DataLocations::ForProgram(dir.File(c.started), c.executableDir, "");
        EXPECT_EQ(c.expected, locations.GetDataDir()) << c.what;
        // Nothing found: the refusal names the first file missing there.
        EXPECT_EQ(c.found ? "" : "doc/About.htm", locations.FindMissingDataFile()) << c.what;
    }
}

// The test programs run from the build, which records the source's data
// folder beside the program only: their own folder has no record.
TEST(DataLocationsTest, TheBuildRecordsTheSourceDataFolderBesideTheProgram) {
    EXPECT_EQ(std::string(QUILLMARK_SOURCE_DIR) + "/data/",
              DataLocations::BuildDataDir(QUILLMARK_BINARY_DIR));
    EXPECT_NE("", DataLocations::ExecutableDir());
    EXPECT_EQ("", DataLocations::InstalledDataDir(""));
    EXPECT_EQ("", DataLocations::BuildDataDir(""));
}

// Removing any one file fails the check and names that file; with the last
// file of the list missing too, the earlier one is still the one reported,
// since the check stops at the first missing file in list order.
TEST(DataLocationsTest, EachMissingFileFailsTheCheck) {
    TempDir dir;
    MakeCompleteDataFolder(dir.File("data"));
    const DataLocations locations(dir.Path(), "");
    ASSERT_TRUE(locations.CheckDataFiles());

    const auto& names = DataLocations::RequiredDataFiles();
    ASSERT_EQ(8u, names.size());
    const std::string last = dir.File("data/" + names.back());
    for (const std::string& name : names) {
        const std::string path = dir.File("data/" + name);
        ASSERT_EQ(0, std::remove(path.c_str())) << name;
        std::remove(last.c_str());
        EXPECT_FALSE(locations.CheckDataFiles()) << name;
        EXPECT_EQ(name, locations.FindMissingDataFile());
        ASSERT_TRUE(testing::WriteBytes(path, "")) << name;
        ASSERT_TRUE(testing::WriteBytes(last, "")) << name;
    }
    EXPECT_TRUE(locations.CheckDataFiles());

    // A folder where a file should be does not count.
    std::filesystem::remove(dir.File("data/snd_stop.wav"));
    std::filesystem::create_directory(dir.File("data/snd_stop.wav"));
    EXPECT_EQ("snd_stop.wav", locations.FindMissingDataFile());
}

// Runs a test in another working directory with XDG_DATA_HOME set, putting
// both back afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(const std::string& workingDir, const std::string& dataHome)
        : oldWorkingDir_(std::filesystem::current_path()) {
        if (const char* old = std::getenv("XDG_DATA_HOME")) {
            oldDataHome_ = old;
            hadDataHome_ = true;
        }
        ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        std::filesystem::current_path(workingDir);
    }
    ~ScopedEnvironment() {
        std::filesystem::current_path(oldWorkingDir_);
        hadDataHome_ ? ::setenv("XDG_DATA_HOME", oldDataHome_.c_str(), 1)
                     : ::unsetenv("XDG_DATA_HOME");
    }

private:
    std::filesystem::path oldWorkingDir_;
    std::string oldDataHome_;
    bool hadDataHome_ = false;
};

TEST(DataLocationsTest, FromEnvironmentUsesWorkingDirectoryAndCreatesUserFolder) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("install"));
    // The temporary folder may itself lie behind a symbolic link.
    const std::string install = std::filesystem::canonical(dir.File("install")).string();
    ScopedEnvironment environment(install, dir.File("xdg"));

    const DataLocations locations = DataLocations::FromEnvironment();
    EXPECT_EQ(install + "/data/", locations.GetDataDir());
    EXPECT_EQ(dir.File("xdg/Quillmark/"), locations.GetUserDataDir());
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("xdg/Quillmark")));
    EXPECT_EQ("doc/About.htm", locations.FindMissingDataFile());
}

}  // namespace
}  // namespace quillmark
