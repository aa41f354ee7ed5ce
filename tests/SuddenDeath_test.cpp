// A process that saves without pause is killed with SIGKILL at random
// moments; after every kill the stores must hold exactly what the last
// acknowledged saves wrote, or what the interrupted save was writing, whole.

#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <new>
#include <random>
#include <set>
#include <stdexcept>
#include <utility>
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
using testing::TempDir;

constexpr int kRecordsPerSession = 6;
constexpr int kLeastTrials = 200;
constexpr int kMaxDelayMicroseconds = 30000;
constexpr std::size_t kSessionsKept = 30;

// What the saving child has done, kept in memory it shares with the parent:
// after the kill the parent knows which states each store may hold. A save
// is announced before it starts and acknowledged after it returned true.
struct Progress {
    std::atomic<int> listsSaved{0};    // the list set of the last acknowledged save
    std::atomic<int> listsSaving{-1};  // the set being written; -1 between saves
    std::atomic<int> settingsSaved{0};
    std::atomic<int> settingsSaving{-1};
    std::atomic<int> sessionsSaved{0};  // sessions 0 .. n-1 of the trial are acknowledged
    std::atomic<bool> sessionSaving{false};
    std::atomic<int> failedSaves{0};  // saves that returned false or threw: none may
};

// A Progress in an anonymous shared mapping, which a fork does not copy.
class SharedProgress {
public:
    SharedProgress() {
        void* memory = ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE,
                              MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) {
            throw std::runtime_error("cannot map shared memory");
        }
        progress_ = new (memory) Progress();
    }
    ~SharedProgress() {
        progress_->~Progress();
        ::munmap(progress_, sizeof(Progress));
    }
    SharedProgress(const SharedProgress&) = delete;
    SharedProgress& operator=(const SharedProgress&) = delete;

    Progress& operator*() const { return *progress_; }
    Progress* operator->() const { return progress_; }

private:
    Progress* progress_;
};

// A number from the environment, or `fallback` when it is unset or not a number.
std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    char* end = nullptr;
    const unsigned long long value = text == nullptr ? 0 : std::strtoull(text, &end, 10);
    return (text == nullptr || *text == '\0' || *end != '\0') ? fallback : value;
}

std::string SessionGuid(int trial, int index) {
    return "T" + std::to_string(trial) + "-S" + std::to_string(index);
}

void SleepMicroseconds(long microseconds) {
    timespec delay{microseconds / 1000000, (microseconds % 1000000) * 1000};
    while (::nanosleep(&delay, &delay) != 0 && errno == EINTR) {
    }
}

class SuddenDeathTest : public ::testing::Test {
protected:
    SuddenDeathTest()
        : lists_{testing::MakeLists("Early", 8, 6), testing::MakeLists("Late", 11, 9)},
          listRows_{lists_[0].ToStoredLists(), lists_[1].ToStoredLists()},
          listTexts_{testing::DescribeLists(lists_[0]), testing::DescribeLists(lists_[1])},
          settingsBytes_{testing::SettingsVersionBytes(0), testing::SettingsVersionBytes(1)} {}

    // The stores as the first trial finds them: list set 0, settings 0.
    void SetUp() override {
        Database database(databasePath_);
        ASSERT_TRUE(database.SaveLists(listRows_[0]));
        Settings settings = testing::OpenSettings(settingsPath_);
        testing::ApplySettingsVersion(settings, 0);
        ASSERT_TRUE(settings.Save());
    }

    // The child's whole life: save lists, a session and settings in turn,
    // each time the other version, until it is killed. It starts at a
    // different save each trial so that early kills hit all three.
    int SaveUntilKilled(ChildProcess& child, int trial) {
        Progress& p = *progress_;
        Database database(databasePath_);
        Settings settings = testing::OpenSettings(settingsPath_);
        child.Send("ready\n");
        for (int step = trial % 3;; ++step) {
            try {
                if (step % 3 == 0) {
                    const int next = 1 - p.listsSaved;
                    p.listsSaving = next;
                    if (database.SaveLists(listRows_[next])) {
                        p.listsSaved = next;
                    } else {
                        ++p.failedSaves;
                    }
                    p.listsSaving = -1;
                } else if (step % 3 == 1) {
                    const int next = p.sessionsSaved;
                    const auto tree =
                        testing::SessionTree(SessionGuid(trial, next), kRecordsPerSession);
                    p.sessionSaving = true;
                    if (database.SaveSession(tree)) {
                        p.sessionsSaved = next + 1;
                    } else {
                        ++p.failedSaves;
                    }
                    p.sessionSaving = false;
                } else {
                    const int next = 1 - p.settingsSaved;
                    testing::ApplySettingsVersion(settings, next);
                    p.settingsSaving = next;
                    if (settings.Save()) {
                        p.settingsSaved = next;
                    } else {
                        ++p.failedSaves;
                    }
                    p.settingsSaving = -1;
                }
            } catch (const std::exception& error) {
                ++p.failedSaves;
                child.Send(std::string(error.what()) + "\n");
            }
        }
    }

    // Everything wrong with the stores after the kill of `trial`; empty when
    // they hold an allowed state. Leaves the stores ready for the next trial:
    // the state found becomes the acknowledged one.
    std::vector<std::string> CheckAndReset(int trial) {
        Progress& p = *progress_;
        std::vector<std::string> problems;
        auto allowed = [](int saved, int saving, int found) {
            return found == saved || (saving >= 0 && found == saving);
        };
        try {
            Database database(databasePath_);
            const std::string integrity = testing::IntegrityCheck(database);
            if (integrity != "ok") {
                problems.push_back("integrity check: " + integrity);
            }

            const std::string lists = testing::StoredLists(database);
            const int listSet = lists == listTexts_[0] ? 0 : lists == listTexts_[1] ? 1 : -1;
            if (!allowed(p.listsSaved, p.listsSaving, listSet)) {
                problems.push_back(
                    "the lists are " +
                    (listSet < 0 ? "neither set" : "set " + std::to_string(listSet)) +
                    ", expected set " + std::to_string(p.listsSaved) +
                    (p.listsSaving >= 0 ? " or the set being saved" : ""));
            }
            interruptedSaveFound_ +=
                p.listsSaving >= 0 && p.listsSaving != p.listsSaved && listSet == p.listsSaving;

            CheckSessions(database, trial, problems);
            p.listsSaved = std::max(listSet, 0);
        } catch (const std::exception& error) {
            problems.push_back(std::string("the database: ") + error.what());
        }

        const std::string bytes = testing::ReadBytes(settingsPath_);
        const int version = bytes == settingsBytes_[0] ? 0 : bytes == settingsBytes_[1] ? 1 : -1;
        if (!allowed(p.settingsSaved, p.settingsSaving, version)) {
            problems.push_back("Settings.xml is " +
                               (version < 0
                                    ? "neither version (" + std::to_string(bytes.size()) + " bytes)"
                                    : "version " + std::to_string(version)));
        } else if (testing::OpenSettings(settingsPath_).GetMainWindowPosX() !=
                   testing::SettingsVersionMark(version)) {
            problems.push_back("Settings.xml does not read back as the version it holds");
        }
        interruptedSaveFound_ += p.settingsSaving >= 0 && p.settingsSaving != p.settingsSaved &&
                                 version == p.settingsSaving;
        p.settingsSaved = std::max(version, 0);
        p.listsSaving = -1;
        p.settingsSaving = -1;
        p.sessionsSaved = 0;
        p.sessionSaving = false;
        return problems;
    }

    // Every acknowledged session whole, the interrupted one whole or absent,
    // no other. The history is cleared now and then, in one transaction, so
    // that checking it stays cheap.
    void CheckSessions(Database& database, int trial, std::vector<std::string>& problems) {
        const Progress& p = *progress_;
        std::vector<std::pair<std::string, std::string>> sessions;
        if (!database.FindSessions("", sessions)) {
            problems.push_back("the sessions cannot be listed");
            return;
        }
        std::set<std::string> found;
        for (const auto& session : sessions) {
            found.insert(session.first);
            const std::string fault =
                testing::CheckStoredSession(database, session.first, kRecordsPerSession);
            if (!fault.empty()) {
                problems.push_back(fault);
            }
        }
        for (int i = 0; i < p.sessionsSaved; ++i) {
            acknowledgedSessions_.insert(SessionGuid(trial, i));
        }
        for (const auto& guid : acknowledgedSessions_) {
            if (found.erase(guid) == 0) {
                problems.push_back("acknowledged session " + guid + " is lost");
            }
        }
        const std::string interrupted = SessionGuid(trial, p.sessionsSaved);
        if (p.sessionSaving && found.erase(interrupted) != 0) {
            acknowledgedSessions_.insert(interrupted);
            ++interruptedSaveFound_;
        }
        for (const auto& stray : found) {
            problems.push_back("unexpected session " + stray);
        }
        if (acknowledgedSessions_.size() >= kSessionsKept) {
            database.BeginGroup();
            const bool cleared = database.Execute("delete from tb_session_metrics;") &&
                                 database.Execute("delete from tb_session;");
            database.EndGroup();
            acknowledgedSessions_.clear();
            if (!cleared) {
                problems.push_back("the history cannot be cleared");
            }
        }
    }

    TempDir dir_;
    const std::string databasePath_ = dir_.File("Content.sdb");
    const std::string settingsPath_ = dir_.File("Settings.xml");
    const TaskListManager lists_[2];
    const StoredLists listRows_[2];
    const std::string listTexts_[2];
    const std::string settingsBytes_[2];
    SharedProgress progress_;
    std::set<std::string> acknowledgedSessions_;  // of all trials since the last clearing
    int interruptedSaveFound_ = 0;
};

TEST_F(SuddenDeathTest, AKilledSaveLeavesTheLastOrTheNextStateWhole) {
    const int trials = static_cast<int>(std::max<std::uint64_t>(
        kLeastTrials, FromEnvironment("QUILLMARK_KILL_TRIALS", kLeastTrials)));
    const std::uint64_t seed = FromEnvironment("QUILLMARK_KILL_SEED", std::random_device()());
    std::cout << "kill trials: " << trials << ", QUILLMARK_KILL_SEED=" << seed << std::endl;
    RecordProperty("kill_seed", std::to_string(seed));
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<long> delays(0, kMaxDelayMicroseconds);

    // Kills that hit SaveLists, SaveSession, Settings::Save, or none of them.
    int interrupted[4] = {};
    int losses = 0;
    for (int trial = 0; trial < trials; ++trial) {
        const long delay = delays(random);
        std::vector<std::string> problems;
        {
            ChildProcess child([&](ChildProcess& self) { return SaveUntilKilled(self, trial); });
            std::string line;
            if (child.ReadLine(line) && line == "ready") {
                SleepMicroseconds(delay);
                child.Kill();
            } else {
                problems.push_back("the child did not start: " + line);
            }
            const int status = child.Wait();
            if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
                problems.push_back("the child " + ChildProcess::DescribeStatus(status));
            }
            while (child.ReadLine(line)) {
                problems.push_back("the child reported: " + line);
            }
        }
        const Progress& p = *progress_;
        ++interrupted[p.listsSaving >= 0 ? 0 : p.sessionSaving ? 1 : p.settingsSaving >= 0 ? 2 : 3];
        const auto checked = CheckAndReset(trial);
        problems.insert(problems.end(), checked.begin(), checked.end());
        if (!problems.empty()) {
            ++losses;
            std::string all;
            for (const auto& problem : problems) {
                all += "\n  " + problem;
            }
            ADD_FAILURE() << "trial " << trial << " (seed " << seed << ", killed after " << delay
                          << " us):" << all;
        }
        ASSERT_LT(losses, 5) << "stopping after five failed trials";
    }

    // A kill between creating and renaming the temporary file leaves it
    // behind; it is never read, so it costs only its space.
    int leftovers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
        leftovers += entry.path().filename().string().rfind("Settings.xml.", 0) == 0;
    }
    std::cout << "killed during SaveLists " << interrupted[0] << ", SaveSession " << interrupted[1]
              << ", Settings::Save " << interrupted[2] << ", between saves " << interrupted[3]
              << "; unacknowledged saves found whole " << interruptedSaveFound_
              << "; temporary settings files left " << leftovers << "; losses " << losses
              << std::endl;
    EXPECT_EQ(0, progress_->failedSaves.load());
    // Kills that never land inside a save would prove nothing.
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(interrupted[i], 0) << "no kill interrupted save kind " << i;
    }
}

}  // namespace
}  // namespace quillmark
