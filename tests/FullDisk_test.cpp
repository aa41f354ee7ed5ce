// A full disk, simulated with a file-size limit on a child process: saves
// that do not fit must report failure and leave what was stored before whole.

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "store/Database.h"
#include "store/Settings.h"
#include "tests/ChildProcess.h"
#include "tests/StoreSamples.h"
#include "tests/TempDir.h"

namespace quillmark {
namespace {

using testing::ChildProcess;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

constexpr int kRecords = 6;
constexpr int kBigRecords = 400;
// Where the limits are placed: SQLite's default page, its journal's header
// (one sector) and the journal's record of a page (number, page, checksum).
// Each case checks what its limit means rather than trust these.
constexpr std::uint64_t kPage = 4096;
constexpr std::uint64_t kJournalHeader = 4096;
constexpr std::uint64_t kJournalRecord = kPage + 8;

std::uint64_t FileSize(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
}

// "true", "false" or "threw: <message>": how a save ended.
std::string Outcome(const std::function<bool()>& save) {
    try {
        return save() ? "true" : "false";
    } catch (const std::exception& error) {
        return std::string("threw: ") + error.what();
    }
}

// How much a database save needs when nothing stops it: the largest the
// rollback journal grows, and the size of the database file afterwards.
struct Needs {
    std::uint64_t journal = 0;
    std::uint64_t database = 0;
};

class FullDiskTest : public ::testing::Test {
protected:
    FullDiskTest()
        : stored_(testing::MakeLists("Stored", 8, 6)),
          storedText_(testing::DescribeLists(stored_)),
          bigLists_(testing::MakeLists("Too many", 40, 25).ToStoredLists()),
          bigSession_(testing::SessionTree("TOO-LONG", kBigRecords)) {}

    // What a user has before the disk fills: lists, one session, settings.
    void SetUp() override {
        Database database(pristine_.File("Content.sdb"));
        ASSERT_TRUE(database.SaveLists(stored_.ToStoredLists()));
        ASSERT_TRUE(database.SaveSession(testing::SessionTree("STORED", kRecords)));
        Settings settings = testing::OpenSettings(pristine_.File("Settings.xml"));
        testing::ApplySettingsVersion(settings, 0);
        ASSERT_TRUE(settings.Save());
        storedSize_ = FileSize(pristine_.File("Content.sdb"));
    }

    // Copies the pristine stores into `dir`.
    void CopyStores(const TempDir& dir) {
        for (const char* name : {"Content.sdb", "Settings.xml"}) {
            ASSERT_TRUE(WriteBytes(dir.File(name), ReadBytes(pristine_.File(name)))) << name;
        }
    }

    // Runs `save` on a copy of the stores with nothing in the way; the
    // journal is kept (its header zeroed) so its largest size can be read.
    Needs Measure(const std::function<bool(Database&)>& save) {
        TempDir dir;
        CopyStores(dir);
        Database database(dir.File("Content.sdb"));
        EXPECT_TRUE(database.Execute("pragma journal_mode=persist;"));
        EXPECT_TRUE(save(database));
        return {FileSize(dir.File("Content.sdb-journal")), FileSize(dir.File("Content.sdb"))};
    }

    // The child: opens the stores, then may write no file beyond `limit`
    // bytes and saves what does not fit, reporting one "<save>: <outcome>"
    // line each, and what its own connection reads afterwards. Then the disk
    // has room again, and the same connection saves a small session.
    int SaveBeyond(ChildProcess& child, const TempDir& dir, std::uint64_t limit) {
        Database database(dir.File("Content.sdb"));
        Settings settings = testing::OpenSettings(dir.File("Settings.xml"));
        testing::ApplySettingsVersion(settings, 1, kSettingsPadding);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit size{limit, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &size) != 0) {
            return 2;
        }
        child.Send("lists: " + Outcome([&] { return database.SaveLists(bigLists_); }) + "\n");
        child.Send("session: " + Outcome([&] { return database.SaveSession(bigSession_); }) + "\n");
        child.Send("settings: " + Outcome([&] { return settings.Save(); }) + "\n");
        child.Send(std::string("lists read back: ") +
                   (testing::StoredLists(database) == storedText_ ? "as stored" : "changed") +
                   "\n");
        size.rlim_cur = RLIM_INFINITY;
        if (::setrlimit(RLIMIT_FSIZE, &size) != 0) {
            return 3;
        }
        child.Send("with room again: " + Outcome([&] {
                       return database.SaveSession(testing::SessionTree("ROOM-AGAIN", kRecords));
                   }) +
                   "\n");
        return 0;
    }

    // Everything that differs from the pristine stores, plus the session
    // saved when there was room again, in `dir`.
    std::vector<std::string> Differences(const TempDir& dir) {
        std::vector<std::string> problems;
        try {
            Database database(dir.File("Content.sdb"));
            const std::string integrity = testing::IntegrityCheck(database);
            if (integrity != "ok") {
                problems.push_back("integrity check: " + integrity);
            }
            if (testing::StoredLists(database) != storedText_) {
                problems.push_back("the lists changed");
            }
            std::vector<std::pair<std::string, std::string>> sessions;
            std::set<std::string> guids;
            if (database.FindSessions("", sessions)) {
                for (const auto& session : sessions) {
                    guids.insert(session.first);
                }
            }
            if (guids != std::set<std::string>{"ROOM-AGAIN", "STORED"}) {
                problems.push_back("the sessions are not the stored one and the one saved after");
            }
            for (const auto& guid : guids) {
                const std::string fault = testing::CheckStoredSession(database, guid, kRecords);
                if (!fault.empty()) {
                    problems.push_back(fault);
                }
            }
        } catch (const std::exception& error) {
            problems.push_back(std::string("the database: ") + error.what());
        }
        if (ReadBytes(dir.File("Settings.xml")) != ReadBytes(pristine_.File("Settings.xml"))) {
            problems.push_back("Settings.xml changed");
        }
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            const std::string name = entry.path().filename().string();
            if (name != "Content.sdb" && name != "Settings.xml") {
                problems.push_back("left behind: " + name);
            }
        }
        return problems;
    }

    // Longer than any limit of the test, so the new settings never fit.
    static constexpr std::size_t kSettingsPadding = 256 * 1024;

    TempDir pristine_;
    const TaskListManager stored_;
    const std::string storedText_;
    const StoredLists bigLists_;
    const StringRegistry bigSession_;
    std::uint64_t storedSize_ = 0;
};

TEST_F(FullDiskTest, SavesThatDoNotFitFailAndKeepWhatWasStored) {
    const Needs lists = Measure([&](Database& d) { return d.SaveLists(bigLists_); });
    const Needs session = Measure([&](Database& d) { return d.SaveSession(bigSession_); });
    const std::uint64_t newSettingsSize = testing::SettingsVersionBytes(1, kSettingsPadding).size();
    const std::uint64_t journalCut = kJournalHeader + kJournalRecord + 1000;
    const std::uint64_t partGrowth = storedSize_ + 2 * kPage + 1000;

    const struct {
        const char* name;
        std::uint64_t limit;
        // True: the rollback journal of both database saves fits under the
        // limit and the database they make does not; false: the journal does
        // not fit. Checked before the case is trusted to mean it.
        bool journalFits;
    } cases[] = {
        {"no byte can be written", 0, false},
        {"the journal is cut after its first page", journalCut, false},
        {"the journal fits, the database cannot grow", storedSize_, true},
        {"the database grows by two pages and part of a third", partGrowth, true},
    };
    std::cout << "stored database " << storedSize_ << " bytes; SaveLists needs a journal of "
              << lists.journal << " and a database of " << lists.database << ", SaveSession "
              << session.journal << " and " << session.database << std::endl;

    const std::vector<std::string> acceptable = {"false",
                                                 "threw: Unable to begin grouped database session.",
                                                 "threw: Unable to end grouped database session."};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Needs& needs : {lists, session}) {
            ASSERT_EQ(c.journalFits, needs.journal <= c.limit);
            ASSERT_TRUE(!c.journalFits || needs.database > c.limit);
        }
        ASSERT_GT(newSettingsSize, c.limit);
        TempDir dir;
        CopyStores(dir);

        std::map<std::string, std::string> outcomes;
        int status = 0;
        {
            ChildProcess child([&](ChildProcess& self) { return SaveBeyond(self, dir, c.limit); });
            std::string line;
            while (child.ReadLine(line)) {
                const auto colon = line.find(": ");
                outcomes[line.substr(0, colon)] =
                    colon == std::string::npos ? "" : line.substr(colon + 2);
            }
            status = child.Wait();
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the child " << ChildProcess::DescribeStatus(status);
        std::cout << c.name << " (limit " << c.limit << " bytes): SaveLists " << outcomes["lists"]
                  << "; SaveSession " << outcomes["session"] << "; Settings::Save "
                  << outcomes["settings"] << std::endl;
        for (const char* save : {"lists", "session"}) {
            EXPECT_NE(acceptable.end(),
                      std::find(acceptable.begin(), acceptable.end(), outcomes[save]))
                << save << ": " << outcomes[save];
        }
        EXPECT_EQ("false", outcomes["settings"]);
        EXPECT_EQ("as stored", outcomes["lists read back"]);
        EXPECT_EQ("true", outcomes["with room again"]);
        for (const auto& problem : Differences(dir)) {
            ADD_FAILURE() << problem;
        }
    }
}

}  // namespace
}  // namespace quillmark
