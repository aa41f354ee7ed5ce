/*
 * Tests the session controller over a real session manager, database and settings file, with fake
 * time, sounds and windows. Sounds and window calls go as lines into one shared log, so a test can
 * check their order across both. Time moves only when a test asks: Run delivers the session's
 * ticks and Pass the wakes of the completion repeats. Most tests start a session, drop the lines
 * of the start, issue commands and compare what is left in the log with the expected lines, then
 * look at the session or read the database again.
 */
#include "session/SessionController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/Activity.h"
#include "model/StringRegistry.h"
#include "session/SessionWindows.h"
#include "session/SoundBackend.h"
#include "session/SoundChoice.h"
#include "session/SoundPlayer.h"
#include "model/TaskList.h"
#include "model/TaskListManager.h"
#include "store/Database.h"
#include "store/ListStore.h"
#include "store/Settings.h"
#include "store/StatisticsCache.h"
#include "tests/FakeClock.h"
#include "tests/FakeTicker.h"
#include "tests/FakeWallClock.h"
#include "tests/ScopedTimeZone.h"
#include "tests/NoSpace.h"
#include "tests/TempDir.h"

namespace quillmark {
namespace {

using Log = std::vector<std::string>;

// Sounds into the shared log as "sound <file>" or "sound theme <id>".
class LoggingSoundBackend : public SoundBackend {
public:
    explicit LoggingSoundBackend(Log& log) : log_(log) {}
    bool PlayFile(const std::string& path, std::uint32_t, double decibels) override {
        // Only the file name is kept, so the expected lines do not depend on the sound directory.
        // A path without a slash stays whole, because npos + 1 is 0.
        log_.push_back("sound " + path.substr(path.rfind('/') + 1) + Volume(decibels));
        return true;
    }
    bool PlayThemeSound(const std::string& eventId, std::uint32_t, double decibels) override {
        log_.push_back("sound theme " + eventId + Volume(decibels));
        return true;
    }
    void Cancel(std::uint32_t) override {}
    // Reports no problem for any path, so tests can choose sound files that do not exist.
    FileProblem CheckFile(const std::string&) override { return FileProblem::None; }

private:
    static std::string Volume(double decibels) {
        // Full volume, 0 dB, adds nothing to the line, which keeps the expected lines short in
        // tests that leave the volume alone. Other levels are rounded to whole decibels.
        return decibels == 0.0 ? std::string() : " at " + std::to_string(std::lround(decibels)) + " dB";
    }
    Log& log_;
};

// The windows as one line each in the shared log.
class RecordingWindows : public SessionWindows {
public:
    explicit RecordingWindows(Log& log) : log_(log) {}

    void ShowDisplay(bool show, const std::string& title) override {
        displayShown = show;
        log_.push_back(show ? "display show " + title : "display hide");
    }
    bool IsDisplayShown() const override { return displayShown; }
    void UpdateDisplayStatus(const std::string& name, const std::string& statusText,
                             bool canMarkCompleted) override {
        // The status is kept apart from the log, as it can change with the ticks and would bury
        // the lines whose order is tested.
        lastStatus = name + " " + statusText + (canMarkCompleted ? " mark" : "");
    }
    void SetDisplayFont(const std::string& face) override { log_.push_back("font " + face); }
    void BringFrameForward() override { log_.push_back("frame forward"); }
    void UpdateTools() override { log_.push_back("tools"); }
    void RefreshListPanel() override { log_.push_back("panel"); }
    void ShowSessionViewer(bool show) override {
        log_.push_back(show ? "viewer show" : "viewer hide");
    }
    void SetViewerSession(const std::string&, const std::string& listName,
                          const std::vector<SessionResult>& results) override {
        log_.push_back("viewer " + listName + " " + std::to_string(results.size()));
    }
    void ShowNotification(const std::string& title, const std::string& body) override {
        log_.push_back("notify " + title + ": " + body);
    }
    void ShowError(const std::string& message) override { log_.push_back("error " + message); }
    void ShowErrorDetail(const std::string& message, const std::string& detail) override {
        // Logged through ShowError, so both kinds of error look the same in the log; the detail is
        // kept in its own field because it holds paths and system text.
        ShowError(message);
        lastErrorDetail = detail;
    }
    std::optional<std::string> ChooseFontFace(const std::string& current,
                                              bool overDisplay) override {
        log_.push_back("choose font from " + current + (overDisplay ? " over display" : ""));
        return chosenFace;
    }

    bool displayShown = false;
    std::string lastStatus;
    std::string lastErrorDetail;
    std::optional<std::string> chosenFace;

private:
    Log& log_;
};

// A fake ticker that fires as a real timer would when the fake clock has
// moved on by its interval since it was started.
class ClockedTicker : public testing::FakeTicker {
public:
    explicit ClockedTicker(testing::FakeClock& clock) : clock_(clock) {}
    void Start(int intervalMilliseconds, std::function<void()> onTick) override {
        FakeTicker::Start(intervalMilliseconds, std::move(onTick));
        startedAt_ = clock_.now;
    }
    // Lets `seconds` pass in half-second steps, firing whenever due.
    void Pass(int seconds) {
        // Two steps make a second: an interval of 30000 is reached on the 60th step, so Pass(29)
        // does not fire and one second more does.
        for (int i = 0; i < seconds * 2; ++i) {
            clock_.Advance(500);
            if (running && clock_.now - startedAt_ >= interval) {
                // Set before firing, so that the next interval counts from this moment, whether
                // the callback starts the ticker again or leaves it running.
                startedAt_ = clock_.now;
                Fire();
            }
        }
    }

private:
    testing::FakeClock& clock_;
    std::int64_t startedAt_ = 0;
};

// The controller over a real session manager, database and settings file,
// with the clock, ticker, sounds and windows fake.
class SessionControllerTest : public ::testing::Test {
protected:
    SessionControllerTest()
        : settings(dir.File("Settings.xml"), 1280, 800, "Sans", wallClock),
          database(dir.File("Content.sdb")),
          sounds("data/", std::make_unique<LoggingSoundBackend>(log)),
          windows(log),
          controller(clock, wallClock, ticker, alertTicker, sounds, settings, database, windows),
          session(controller.GetSessionManager()) {
        // Both are set here because most tests expect sounds in the log and status updates in the
        // windows; the tests about their absence switch them off again.
        settings.SetSoundEffectsEnabled(true);
        controller.SetWindowsCreated(true);
    }

    static std::shared_ptr<Activity> Timer(const std::string& name, int seconds) {
        auto activity = std::make_shared<Activity>(ActivityType::Timer, name, "LIST");
        activity->SetDuration(seconds);
        return activity;
    }
    static std::shared_ptr<Activity> Reminder(const std::string& name) {
        return std::make_shared<Activity>(ActivityType::Reminder, name, "LIST");
    }

    void Start(const std::vector<std::shared_ptr<Activity>>& activities) {
        controller.StartSession("Morning", activities);
        // Drops the start sound and the window lines of the start, so that a test sees only what
        // its own commands cause.
        log.clear();
    }
    // Lets `seconds` pass with the ticks the real timer would deliver.
    void Run(int seconds) {
        // Two session ticks make a second. The clock moves for the alert ticker too, but that one
        // is not fired here, so no completion sound is repeated during Run.
        for (int i = 0; i < seconds * 2; ++i) {
            clock.Advance(SessionManager::kTickMilliseconds);
            ticker.Fire();
        }
    }
    int StoredSessions() {
        std::vector<std::pair<std::string, std::string>> sessions;
        EXPECT_TRUE(database.FindSessions("", sessions));
        return static_cast<int>(sessions.size());
    }
    Log Take() {
        // Swapping with an empty log returns the lines so far and leaves the log ready for the
        // next step.
        Log taken;
        taken.swap(log);
        return taken;
    }

    // The order of the members matters: the directory comes first so that it is destroyed after
    // the database and settings that use files in it, and the log and clock come before the fakes
    // that hold references to them.
    testing::TempDir dir;
    Log log;
    testing::FakeClock clock;
    testing::FakeWallClock wallClock;
    testing::FakeTicker ticker;
    ClockedTicker alertTicker{clock};
    Settings settings;
    Database database;
    SoundPlayer sounds;
    RecordingWindows windows;
    SessionController controller;
    SessionManager& session;
};

TEST_F(SessionControllerTest, StartPlaysTheStartSoundAndShowsTheDisplay) {
    controller.StartSession("Morning", {Timer("Stretch", 60), Timer("Read", 60)});
    // The first "panel" and "tools" come from the status update that notices the session now runs;
    // the lines after them come from the start itself, with the display shown last.
    EXPECT_EQ((Log{"sound snd_start.wav", "panel", "tools", "viewer hide", "tools",
                   "display show Morning", "tools"}),
              log);
    EXPECT_TRUE(session.IsRunning());
    EXPECT_EQ(0, session.GetCurrentIndex());
    EXPECT_EQ("Stretch 00:01:00", windows.lastStatus);
    EXPECT_TRUE(ticker.running);
}

TEST_F(SessionControllerTest, TheNaturalEndStopsStoresShowsThenAnnounces) {
    Start({Timer("Stretch", 3)});
    Run(3);
    // The manager stops the session before it reports the completion, so the stop sound, the store
    // and the results come first, and the completion sound and notification close the list. The
    // viewer line can count one result only because the session is already in the database.
    EXPECT_EQ((Log{"sound snd_stop.wav", "panel", "tools", "display hide", "tools", "frame forward",
                   "tools", "viewer Morning 1", "viewer show", "tools", "sound snd_complete.wav",
                   "notify Morning: Activity: \"Stretch\" Complete!"}),
              log);
    EXPECT_EQ(1, StoredSessions());
    EXPECT_FALSE(session.IsRunning());
}

TEST_F(SessionControllerTest, NextOnTheLastActivityEndsTheSessionWithoutTheNextSound) {
    Start({Timer("Stretch", 60), Timer("Read", 60)});
    controller.NextActivity();
    EXPECT_EQ((Log{"sound snd_next.wav"}), Take());
    Run(10);
    log.clear();
    controller.NextActivity();
    const Log ended = Take();
    EXPECT_EQ("sound snd_stop.wav", ended.front());
    for (const std::string& line : ended) {
        EXPECT_NE("sound snd_next.wav", line);
    }
    // Two results, although the first activity was left at once: a visit of no length is recorded
    // too.
    EXPECT_NE(ended.end(), std::find(ended.begin(), ended.end(), "viewer Morning 2"));
    EXPECT_FALSE(session.IsRunning());
    EXPECT_EQ(1, StoredSessions());
}

TEST_F(SessionControllerTest, PreviousOnTheFirstActivityDoesNothingAtAll) {
    Start({Timer("Stretch", 60), Timer("Read", 60)});
    controller.PreviousActivity();
    // The empty log shows that no sound is played for a command that cannot move.
    EXPECT_EQ(Log{}, Take());
    EXPECT_EQ(0, session.GetCurrentIndex());
    controller.NextActivity();
    log.clear();
    controller.PreviousActivity();
    EXPECT_EQ((Log{"sound snd_previous.wav"}), Take());
    EXPECT_EQ(0, session.GetCurrentIndex());
}

TEST_F(SessionControllerTest, MarkingCompletesRemindersOnlyAndSoundsAfterMovingOn) {
    Start({Timer("Stretch", 60), Reminder("Vitamins"), Timer("Read", 60)});
    controller.MarkActivityCompleted();  // a timer cannot be marked
    EXPECT_EQ(Log{}, Take());
    EXPECT_EQ(0, session.GetCurrentIndex());

    controller.NextActivity();
    log.clear();
    // Cleared so that the status checked below can only come from the move that the marking
    // causes.
    windows.lastStatus.clear();
    controller.MarkActivityCompleted();
    EXPECT_EQ((Log{"sound snd_markcompleted.wav"}), Take());
    EXPECT_EQ(2, session.GetCurrentIndex());  // already on the next one
    EXPECT_EQ("Read 00:01:00", windows.lastStatus);
}

TEST_F(SessionControllerTest, MarkingTheLastReminderEndsTheSessionFirst) {
    Start({Reminder("Vitamins")});
    controller.MarkActivityCompleted();
    const Log ended = Take();
    ASSERT_FALSE(ended.empty());
    // Marking the last reminder ends the session inside the command, so the lines of the stop
    // stand between the command and its own sound.
    EXPECT_EQ("sound snd_stop.wav", ended.front());
    EXPECT_EQ("sound snd_markcompleted.wav", ended.back());
    EXPECT_EQ(1, StoredSessions());
}

TEST_F(SessionControllerTest, WithSoundsOffNothingPlaysUntilTheyAreOnAgain) {
    settings.SetSoundEffectsEnabled(false);
    controller.StartSession("Morning",
                            {Timer("Stretch", 60), Reminder("Vitamins"), Timer("Read", 2)});
    // Goes through the commands that play sounds and ends on the two-second timer, which is left
    // to run out once sounds are on again.
    controller.TogglePause();
    controller.TogglePause();
    controller.NextActivity();
    controller.PreviousActivity();
    controller.NextActivity();
    controller.MarkActivityCompleted();
    for (const std::string& line : Take()) {
        // rfind with position 0 matches only at the start of the line, so this reads as "does not
        // begin with sound".
        EXPECT_NE(0u, line.rfind("sound", 0)) << line;
    }
    settings.SetSoundEffectsEnabled(true);
    Run(2);
    const Log ended = Take();
    EXPECT_EQ("sound snd_stop.wav", ended.front());
    EXPECT_NE(ended.end(), std::find(ended.begin(), ended.end(), "sound snd_complete.wav"));
}

TEST_F(SessionControllerTest, PauseAndResumeSoundAndRefreshTheWindows) {
    Start({Timer("Stretch", 60)});
    controller.TogglePause();
    EXPECT_EQ((Log{"sound snd_stop.wav", "panel", "tools"}), Take());
    EXPECT_TRUE(session.IsPaused());
    controller.TogglePause();
    EXPECT_EQ((Log{"sound snd_start.wav", "panel", "tools"}), Take());
    EXPECT_FALSE(session.IsPaused());
}

TEST_F(SessionControllerTest, CommandsWithoutASessionDoNothing) {
    controller.StopSession();
    controller.TogglePause();
    controller.NextActivity();
    controller.PreviousActivity();
    controller.RestartActivity();
    controller.MarkActivityCompleted();
    // A window line would fail this as well as a sound: without a session the commands return
    // before they touch the windows.
    EXPECT_EQ(Log{}, Take());
}

TEST_F(SessionControllerTest, RestartRecordsTheVisitAndStartsAgainSilently) {
    // With this setting on, an ordinary move to an activity leaves the session paused, which is
    // what a restart has to avoid.
    settings.SetPauseBetweenActivities(true);
    Start({Timer("Stretch", 60)});
    Run(20);
    controller.RestartActivity();
    EXPECT_EQ(Log{}, Take());
    EXPECT_FALSE(session.IsPaused());  // no pause for a restart
    // The restart switches the session's option off for its own move, so this checks that it was
    // put back.
    EXPECT_TRUE(session.GetPauseBetweenActivities());
    EXPECT_EQ(1u, session.GetMetrics().size());
    EXPECT_EQ("Stretch 00:01:00", windows.lastStatus);
}

TEST_F(SessionControllerTest, AQuickTimerIsSilentStoresNothingAndShowsNoResults) {
    controller.StartQuickTimer(Timer("Tea", 2));
    EXPECT_EQ((Log{"panel", "tools", "viewer hide", "tools", "display show Quick Timer", "tools"}),
              Take());
    Run(2);
    // Compared with the end of a session from a list, the three viewer lines are missing, since
    // nothing was recorded that could be shown.
    EXPECT_EQ(
        (Log{"sound snd_stop.wav", "panel", "tools", "display hide", "tools", "frame forward",
             "tools", "sound snd_complete.wav", "notify Quick Timer: Activity: \"Tea\" Complete!"}),
        Take());
    EXPECT_EQ(0, StoredSessions());
}

TEST_F(SessionControllerTest, StatusReachesTheHiddenDisplayOnlyOnceTheWindowsExist) {
    controller.SetWindowsCreated(false);
    Start({Timer("Stretch", 60)});
    // The session runs and the display was asked to show, but the status is held back until the
    // windows are reported as created.
    EXPECT_EQ("", windows.lastStatus);
    controller.SetWindowsCreated(true);
    controller.ShowDisplay(false);
    Run(1);
    // A hidden display still receives the status, so it is up to date when it is shown again.
    EXPECT_FALSE(windows.displayShown);
    EXPECT_EQ("Stretch 00:00:59", windows.lastStatus);
}

TEST_F(SessionControllerTest, ThePauseSettingIsStoredAndFollowedByTheRunningSession) {
    Start({Timer("Stretch", 60), Timer("Read", 60)});
    controller.SetPauseBetweenActivities(true);
    EXPECT_EQ((Log{"tools"}), Take());  // the frame's menu follows the display's
    EXPECT_TRUE(session.GetPauseBetweenActivities());
    // A second Settings object reads the same file, which proves that the choice was written and
    // not only held in memory.
    EXPECT_TRUE(Settings(dir.File("Settings.xml"), 1280, 800, "Sans", wallClock)
                    .GetPauseBetweenActivities());
    controller.NextActivity();
    EXPECT_TRUE(session.IsPaused());
}

TEST_F(SessionControllerTest, TheFontDialogBelongsToTheDisplayWhileItIsShown) {
    Start({Timer("Stretch", 60)});
    windows.chosenFace = "DejaVu Serif";
    controller.ChooseDisplayFont();
    EXPECT_EQ((Log{"choose font from Sans over display", "font DejaVu Serif"}), Take());
    EXPECT_EQ("DejaVu Serif",
              Settings(dir.File("Settings.xml"), 1280, 800, "Sans", wallClock).GetDisplayFont());

    controller.ShowDisplay(false);
    log.clear();
    // An empty choice leaves the font alone: the log holds the question but no "font" line, and
    // the question no longer says "over display" because the display is hidden.
    windows.chosenFace.reset();  // cancelled
    controller.ChooseDisplayFont();
    EXPECT_EQ((Log{"choose font from DejaVu Serif"}), Take());
}

using testing::NoSpace;

TEST_F(SessionControllerTest, ASessionTheFullDiskRefusedIsStoredOnceSpaceReturns) {
    Start({Timer("Stretch", 60)});
    Run(5);
    {
        // Writes fail for as long as this object lives, so the inner braces decide which steps
        // meet the full disk.
        NoSpace full;
        controller.StopSession();
    }
    const Log refused = Take();
    EXPECT_NE(refused.end(),
              std::find(refused.begin(), refused.end(), "error Unable to save session data."));
    // Which file, and the system's word for why.
    EXPECT_EQ(0u,
              windows.lastErrorDetail.rfind("File: " + dir.File("Content.sdb") + "\nReason: ", 0))
        << windows.lastErrorDetail;
    EXPECT_NE(std::string::npos, windows.lastErrorDetail.find("File too large"))
        << windows.lastErrorDetail;
    for (const std::string& line : refused) {
        EXPECT_NE("viewer show", line);  // nothing stored to show
    }
    EXPECT_EQ(0, StoredSessions());
    EXPECT_EQ(1, controller.GetUnsavedSessionCount());

    // The next session's save stores the kept one first.
    Start({Timer("Read", 60)});
    Run(5);
    controller.StopSession();
    // Both sessions are there after one stop: its save first offers the refused one again and then
    // stores its own.
    EXPECT_EQ(2, StoredSessions());
    EXPECT_EQ(0, controller.GetUnsavedSessionCount());
}

TEST_F(SessionControllerTest, SessionsKeptAfterAFailedSaveAreRetriedAtExit) {
    Start({Timer("Stretch", 60)});
    Run(5);
    {
        NoSpace full;
        controller.StopForExit();
        // While the disk is still full the retry fails and has to keep the session, or the retry
        // after the block would have nothing to store.
        EXPECT_FALSE(controller.RetryUnsavedSessions());
    }
    EXPECT_EQ(0, StoredSessions());
    EXPECT_TRUE(controller.RetryUnsavedSessions());
    EXPECT_EQ(1, StoredSessions());
}

// What the next start finds when the program was killed in the middle of a
// session, and that storing the session after every visit leaves one copy
// of it, in the history and in the statistics kept in memory.
TEST_F(SessionControllerTest, AKilledSessionKeepsItsFinishedVisitsAndAStoppedOneIsStoredOnce) {
    // An older session of one visit, so that the history and the statistics hold something that
    // the new session's stores must leave alone.
    StringRegistry older("metrics_list", "");
    auto visit = older.AddChild("metrics", "");
    for (const auto& [key, value] : {std::pair<const char*, const char*>{"metrics_session_guid", "OLD"},
                                     {"metrics_tasklist_name", "Morning"},
                                     {"metrics_activity_guid", "A"},
                                     {"metrics_activity_name", "Stretch"},
                                     {"metrics_started", "2018-05-01 07:00:00"},
                                     {"metrics_stopped", "2018-05-01 07:10:00"},
                                     {"metrics_completed", "100.00000"}}) {
        visit->AddValue(key, value);
    }
    ASSERT_TRUE(database.SaveSession(older));
    StatisticsCache statistics(database);
    // Loads the statistics year by year until none is left, so the counts below come from a cache
    // that was filled before the session and has to follow its stores.
    while (statistics.WarmOneYear()) {
    }
    const auto visits = [&] {
        HistoryStatistics all;
        EXPECT_TRUE(statistics.GetStatistics({}, all));
        return all.visits;
    };

    // The first timer ends after two seconds and the reminder is marked, so two visits are
    // finished and stored while the third is still running.
    Start({Timer("Stretch", 2), Reminder("Water"), Timer("Read", 60)});
    const std::string guid = session.GetSessionGuid();
    Run(2);
    controller.MarkActivityCompleted();
    Run(3);
    {
        // A second connection to the same file, opened before any stop, sees what a start after a
        // kill would see.
        Database nextStart(dir.File("Content.sdb"));
        std::vector<std::pair<std::string, std::string>> listed;
        ASSERT_TRUE(nextStart.FindSessions("", listed));
        ASSERT_EQ(2u, listed.size());
        EXPECT_EQ(guid, listed.front().first);
        std::vector<SessionResult> results;
        ASSERT_TRUE(nextStart.GetSessionResults(guid, results));
        ASSERT_EQ(2u, results.size());
        EXPECT_EQ("Stretch", results[0].activityName);
        EXPECT_EQ("Water", results[1].activityName);
        EXPECT_FLOAT_EQ(100.0f, results[1].percentCompleted);
    }
    // One old visit and two new ones. If the second store had added to the first instead of
    // replacing it, the count would be 1 + 1 + 2 = 4.
    EXPECT_EQ(3, visits());

    controller.StopSession();
    EXPECT_EQ(2, StoredSessions());
    std::vector<SessionResult> results;
    ASSERT_TRUE(database.GetSessionResults(guid, results));
    EXPECT_EQ(3u, results.size());
    // The stop stores the session whole with its third visit, again in place of the earlier copy:
    // 1 + 3 = 4.
    EXPECT_EQ(4, visits());
    const Log stopped = Take();
    EXPECT_NE(stopped.end(), std::find(stopped.begin(), stopped.end(), "viewer Morning 3"));
}

TEST_F(SessionControllerTest, ARefusedStoreBetweenVisitsIsSilentAndTheStopStoresItAll) {
    Start({Timer("Stretch", 2), Timer("Read", 60)});
    {
        NoSpace full;
        // The first timer ends after two of these three seconds, so the store after its visit
        // meets the full disk.
        Run(3);
    }
    for (const std::string& line : Take()) {
        EXPECT_EQ(std::string::npos, line.find("error")) << line;
    }
    EXPECT_EQ(0, StoredSessions());
    controller.StopSession();
    EXPECT_EQ(1, StoredSessions());
    std::vector<SessionResult> results;
    ASSERT_TRUE(database.GetSessionResults(session.GetSessionGuid(), results));
    // The visit refused earlier is in the result too, since the records stay with the session
    // until the stop stores them all.
    EXPECT_EQ(2u, results.size());
    EXPECT_EQ(0, controller.GetUnsavedSessionCount());
}

TEST_F(SessionControllerTest, AListWithAnActivityTheSessionCannotRunDoesNotStart) {
    // The damaged activity is the second one: the list is refused as a whole before the first can
    // start.
    controller.StartSession("Morning", {Timer("Stretch", 60), Timer("Broken", -30)});
    EXPECT_EQ((Log{"error Unable to start the session: one of its activities is damaged."}), Take());
    EXPECT_FALSE(session.IsRunning());
    EXPECT_FALSE(windows.displayShown);
}

TEST_F(SessionControllerTest, ExitStoresTheRunningSession) {
    Start({Timer("Stretch", 60), Timer("Read", 60)});
    Run(5);
    controller.StopForExit();
    EXPECT_EQ(1, StoredSessions());
    // Exit also resets the manager, so no activities are left once the session is stored.
    EXPECT_EQ(0, session.GetActivityCount());
}

// The system's clock set two hours forward in the middle of a six-second
// visit: the history and the statistics keep six seconds.
TEST_F(SessionControllerTest, ASessionAcrossAChangeOfTheClockIsStoredAtItsRealLength) {
    // The zone is fixed because the times below are written and compared as local time.
    testing::ScopedTimeZone utc("UTC");
    ASSERT_TRUE(wallClock.SetLocal("2027-01-04 00:30:31"));
    Start({Timer("Stretch", 6)});
    const std::string guid = session.GetSessionGuid();
    Run(3);
    wallClock.AdvanceSeconds(2 * 3600);
    Run(3);  // runs out: the session ends and is stored

    std::vector<SessionResult> results;
    ASSERT_TRUE(database.GetSessionResults(guid, results));
    ASSERT_EQ(1u, results.size());
    EXPECT_EQ("2027-01-04 00:30:31", results[0].started);
    // The stop is the start plus the six seconds that ran, 00:30:31 + 6 = 00:30:37, and not a time
    // two hours later.
    EXPECT_EQ("2027-01-04 00:30:37", results[0].stopped);
    HistoryStatistics statistics;
    ASSERT_TRUE(database.GetStatistics({"2027-01-04", "2027-01-04", ""}, statistics));
    EXPECT_EQ(6, statistics.seconds);
}

// The sounds chosen in the settings, and their volume, are what plays.
TEST_F(SessionControllerTest, EachEventPlaysItsChosenSoundAtTheChosenVolume) {
    // None has to show as no line at all, so the start adds nothing to the sounds expected below.
    SetChosenSound(settings, SoundEffect::Start, SoundChoice::None());
    SetChosenSound(settings, SoundEffect::Complete, SoundChoice::Theme("bell"));
    SetChosenSound(settings, SoundEffect::Next, SoundChoice::File("/home/ann/gong.ogg"));
    settings.SetSoundVolume(50);
    controller.StartSession("Morning", {Timer("Stretch", 60), Timer("Read", 2), Timer("Tea", 60)});
    controller.NextActivity();
    Run(2);
    Log sounds;
    for (const std::string& line : Take()) {
        if (line.rfind("sound", 0) == 0) {
            sounds.push_back(line);
        }
    }
    // The file sound comes from the command and the theme sound from the timer running out. The
    // move that follows by itself plays no next sound, or the file would appear twice.
    EXPECT_EQ((Log{"sound gong.ogg at -18 dB", "sound theme bell at -18 dB"}), sounds);
}

// The list's Count Overtime, followed by its sessions and stored by the
// command; the completion sound plays once however long the timer waits.
TEST_F(SessionControllerTest, AListThatCountsOvertimeWaitsChimesOnceAndStoresTheChoice) {
    // Repeats are on so that their absence below has a cause: a timer in overtime is not paused,
    // and only a paused session gets repeats.
    settings.SetRepeatCompletionSound(true);
    TaskListManager lists;
    ListStore store(database, dir.File("Content.sdb"), lists, wallClock,
                    [this](const std::string& message) { log.push_back("error " + message); });
    // The start finds the list by its name, so these names must match those passed to
    // StartSession.
    lists.AddList("Morning")->SetCountsOvertime(true);
    lists.AddList("Evening");
    controller.SetLists(&lists, &store);

    Start({Timer("Stretch", 3), Timer("Read", 60)});
    Run(3);
    EXPECT_EQ((Log{"sound snd_complete.wav", "notify Morning: Activity: \"Stretch\" Complete!"}),
              Take());
    EXPECT_EQ("Stretch +00:00", windows.lastStatus);
    // 600 seconds past the end give the +10:00 below. Pass then moves the clock on without session
    // ticks, so the shown status stays where it was.
    Run(600);
    alertTicker.Pass(600);
    EXPECT_EQ(Log{}, Take()) << "no repeats, nothing moves on";
    EXPECT_EQ("Stretch +10:00", windows.lastStatus);

    // The minute counts from now and not from the timer's old end, so a full 00:01:00 is shown
    // however long the overtime was.
    controller.AddMinute();
    EXPECT_EQ("Stretch 00:01:00", windows.lastStatus);
    controller.SetCountOvertime(false);
    EXPECT_FALSE(lists.GetList(0)->CountsOvertime());
    {
        // Reads the database into a fresh manager, so the check sees the stored choice and not the
        // one in memory.
        TaskListManager stored;
        ListStore reread(database, dir.File("Content.sdb"), stored, wallClock,
                         [](const std::string&) {});
        ASSERT_TRUE(reread.Load());
        EXPECT_FALSE(stored.GetList(0)->CountsOvertime());
    }
    Run(60);
    EXPECT_EQ(1, session.GetCurrentIndex()) << "the minute ran out, and on it went";
    controller.StopSession();

    // Another list keeps its own choice; a Quick Timer has no list to store it in.
    controller.StartSession("Evening", {Timer("Read", 2), Timer("Tea", 2)});
    EXPECT_FALSE(session.GetCountsOvertime());
    controller.SetCountOvertime(true);
    EXPECT_TRUE(lists.GetList(1)->CountsOvertime());
    EXPECT_FALSE(lists.GetList(0)->CountsOvertime());
    controller.StopSession();
    controller.StartQuickTimer(Timer("Egg", 2));
    controller.SetCountOvertime(true);
    // The session before counted overtime, so this also shows that its choice is not carried over
    // into the Quick Timer.
    EXPECT_FALSE(session.GetCountsOvertime());
    controller.StopSession();
}

TEST_F(SessionControllerTest, AMinuteMoreIsForATimerOnly) {
    Start({Reminder("Water"), Timer("Read", 60)});
    controller.AddMinute();
    // The reminder's status is unchanged, with "mark" still offered: the minute was refused.
    EXPECT_EQ("Water 00:00:00 mark", windows.lastStatus);
    controller.MarkActivityCompleted();
    Run(10);
    controller.TogglePause();
    controller.AddMinute();
    // After ten seconds 50 are left of the 60, and 50 + 60 = 110 seconds is 00:01:50.
    EXPECT_EQ("Read 00:01:50", windows.lastStatus) << "paused, too";
}

// Sets the two options that repeats depend on: the pause between activities makes the session
// wait, and the repeat option allows the sound to come again.
class CompletionRepeatTest : public SessionControllerTest {
protected:
    CompletionRepeatTest() {
        settings.SetPauseBetweenActivities(true);
        settings.SetRepeatCompletionSound(true);
    }
    // Completion sounds since the last call.
    int CompletionSounds() {
        int count = 0;
        // Empties the log as it counts, so each call covers only the time since the one before,
        // and lines of other kinds are dropped.
        for (const std::string& line : Take()) {
            count += line == "sound snd_complete.wav" ? 1 : 0;
        }
        return count;
    }
    // A timer completes and the session waits, paused, on the next one.
    void CompleteAndWait() {
        // Three timers leave the session on the middle one, so that both next and previous have
        // somewhere to go.
        Start({Timer("Stretch", 3), Timer("Read", 60), Timer("Tea", 60)});
        Run(3);
        ASSERT_TRUE(session.IsPaused());
        ASSERT_EQ(1, session.GetCurrentIndex());
        // The sound of the completion itself is counted and removed here, so the tests that follow
        // count repeats only.
        ASSERT_EQ(1, CompletionSounds());
    }
};

TEST_F(CompletionRepeatTest, WhileTheSessionWaitsTheSoundRepeatsEveryThirtySecondsTenTimes) {
    CompleteAndWait();
    // One second short of the interval, then the missing second: the two checks together fix the
    // repeat at exactly 30 seconds.
    alertTicker.Pass(29);
    EXPECT_EQ(0, CompletionSounds());
    alertTicker.Pass(1);
    EXPECT_EQ(1, CompletionSounds());
    for (int repeat = 2; repeat <= 10; ++repeat) {
        alertTicker.Pass(29);
        EXPECT_EQ(0, CompletionSounds()) << repeat;
        alertTicker.Pass(1);
        EXPECT_EQ(1, CompletionSounds()) << repeat;
    }
    // An hour more stays silent because the tenth repeat used up the count and stopped the ticker.
    alertTicker.Pass(3600);
    EXPECT_EQ(0, CompletionSounds());
    EXPECT_FALSE(alertTicker.running);
}

// An early wake of the timer (the toolkit's timers may fire early) sleeps
// on: the clock, not the tick, says when a repeat is due.
TEST_F(CompletionRepeatTest, AnEarlyWakeWaitsForTheClock) {
    CompleteAndWait();
    clock.AdvanceSeconds(10);
    alertTicker.Fire();
    EXPECT_EQ(0, CompletionSounds());
    EXPECT_TRUE(alertTicker.running);
    // Woken after 10 of the 30 seconds, the controller sets the ticker for the 20000 milliseconds
    // that remain.
    EXPECT_EQ(20000, alertTicker.interval);
    clock.AdvanceSeconds(20);
    alertTicker.Fire();
    EXPECT_EQ(1, CompletionSounds());
}

TEST_F(CompletionRepeatTest, MovingOnResumingOrStoppingEndsTheRepeatsAtOnce) {
    const struct {
        const char* name;
        std::function<void(SessionController&)> act;
    } cases[] = {
        {"next", [](SessionController& c) { c.NextActivity(); }},
        {"previous", [](SessionController& c) { c.PreviousActivity(); }},
        {"resume", [](SessionController& c) { c.TogglePause(); }},
        {"restart", [](SessionController& c) { c.RestartActivity(); }},
        {"stop", [](SessionController& c) { c.StopSession(); }},
        {"a new session", [](SessionController& c) { c.StartSession("Evening", {Timer("Walk", 60)}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CompleteAndWait();
        // Lets one repeat sound first, so each action is known to end repeats that were really
        // under way.
        alertTicker.Pass(30);
        EXPECT_EQ(1, CompletionSounds());
        c.act(controller);
        // Checked before any time passes: the action itself has to stop the ticker, not the next
        // wake.
        EXPECT_FALSE(alertTicker.running);
        // Pass fires no session ticks, so the timers cannot run out in these 600 seconds and a
        // completion sound could only be a repeat.
        alertTicker.Pass(600);
        EXPECT_EQ(0, CompletionSounds());
        // Ends whatever the action left running, so the next case starts from no session; after
        // the "stop" case it does nothing.
        controller.StopSession();
        Take();
    }
}

// Each case takes away one condition for repeats: the option, the pause that makes the session
// wait, or the running session itself.
TEST_F(CompletionRepeatTest, NothingRepeatsWhereTheSessionDoesNotWaitOrTheOptionIsOff) {
    const struct {
        const char* name;
        bool repeat;
        bool pauseBetween;
        std::vector<std::shared_ptr<Activity>> activities;
        int waited;  // seconds the timers run before
    } cases[] = {
        {"option off", false, true, {Timer("Stretch", 3), Timer("Read", 60)}, 3},
        {"no pause between activities", true, false, {Timer("Stretch", 3), Timer("Read", 600)}, 3},
        {"the last timer ends the session", true, true, {Timer("Stretch", 3)}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings.SetRepeatCompletionSound(c.repeat);
        settings.SetPauseBetweenActivities(c.pauseBetween);
        Start(c.activities);
        Run(c.waited);
        // The first completion sound does not depend on these conditions and is heard in all three
        // cases.
        EXPECT_EQ(1, CompletionSounds());
        alertTicker.Pass(300);
        EXPECT_EQ(0, CompletionSounds());
        controller.StopSession();
        Take();
    }
}

// "Sound Effects" off silences the repeats too, as every other sound; the
// option switched off while they run ends them.
TEST_F(CompletionRepeatTest, TheRepeatsFollowTheSettingsChangedMeanwhile) {
    CompleteAndWait();
    settings.SetSoundEffectsEnabled(false);
    // The repeats due at 30 and 60 seconds pass unheard but are still counted, and the ticker goes
    // on, so the next one is heard once sounds are back.
    alertTicker.Pass(60);
    EXPECT_EQ(0, CompletionSounds());
    settings.SetSoundEffectsEnabled(true);
    alertTicker.Pass(30);
    EXPECT_EQ(1, CompletionSounds());
    settings.SetRepeatCompletionSound(false);
    // Changing the option does not reach the controller by itself; the next wake reads it, plays
    // nothing and stops the ticker.
    alertTicker.Pass(30);
    EXPECT_EQ(0, CompletionSounds());
    EXPECT_FALSE(alertTicker.running);
}

}  // namespace
}  // namespace quillmark
