#include "session/SessionManager.h"

#include "model/StringRegistry.h"

#include <chrono>
#include <functional>

#include <gtest/gtest.h>

#include "session/SteadyClock.h"
#include "tests/FakeClock.h"
#include "tests/FakeTicker.h"
#include "tests/FakeWallClock.h"
#include "tests/RecordingSessionObserver.h"
#include "tests/ScopedTimeZone.h"
#include "util/DateTimeUtility.h"

namespace quillmark {
namespace {

using Events = std::vector<std::string>;

// The duration is in seconds and is not checked here, so tests can also build a timer of 0, which
// never ends by itself, and one of -30, which Setup refuses.
std::shared_ptr<Activity> Timer(const std::string& name, int seconds) {
    auto activity = std::make_shared<Activity>(ActivityType::Timer, name, "LIST");
    activity->SetDuration(seconds);
    return activity;
}

// No duration is set; a reminder ends by being marked, and its remaining time is expected to read
// 00:00:00.
std::shared_ptr<Activity> Reminder(const std::string& name) {
    return std::make_shared<Activity>(ActivityType::Reminder, name, "LIST");
}

class SessionManagerTest : public ::testing::Test {
protected:
    // The callback runs inside the manager's own tick, so Stop is entered while the manager is
    // still completing the last activity. The manager has to tolerate that re-entry.
    SessionManagerTest() {
        // The application stops the session when the last activity completes.
        observer_.onStopSession = [this] { manager_.Stop(); };
    }

    // The application's start sequence: set up, enter the first, run.
    void Start(const std::vector<std::shared_ptr<Activity>>& activities, bool pauseBetween = false,
               bool suppressMetrics = false) {
        // The order matters: Setup leaves no current activity, and Activate does nothing without
        // one, so the move has to come in between.
        manager_.Setup("Morning", activities, pauseBetween, suppressMetrics);
        manager_.MoveToActivity(0);
        manager_.Activate();
        // Discards the status reports of the start itself, so that a test's first Take holds just
        // what its own steps caused.
        observer_.Take();
    }

    // `seconds` ticks, one clock second apart.
    void RunSeconds(int seconds) {
        // The clock must move before the ticker fires, because the tick carries no time of its
        // own; fired first, it would count nothing. Steps of a second instead of 500 ms give one
        // status report per simulated second. Once the manager stops the ticker, further rounds
        // only move the clock.
        for (int i = 0; i < seconds; ++i) {
            clock_.AdvanceSeconds(1);
            ticker_.Fire();
        }
    }

    // RunSeconds with the wall clock going along, as the system's does.
    void LiveSeconds(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            wallClock_.AdvanceSeconds(1);
            RunSeconds(1);
        }
    }

    // "name started -> stopped" of each recorded visit.
    std::vector<std::string> VisitTimes() const {
        std::vector<std::string> times;
        for (const auto& m : manager_.GetMetrics()) {
            times.push_back(m->GetActivityName() + " " + m->GetStarted() + " -> " +
                            m->GetStopped());
        }
        return times;
    }

    // One line per finished visit, in the order they ended; the visit still going on is absent.
    // std::to_string writes six decimals, so a half-run timer reads "B 50.000000".
    std::vector<std::string> MetricsSummary() const {
        std::vector<std::string> summary;
        for (const auto& m : manager_.GetMetrics()) {
            summary.push_back(m->GetActivityName() + " " + std::to_string(m->GetCompleted()));
        }
        return summary;
    }

    testing::FakeClock clock_;
    testing::FakeWallClock wallClock_;
    testing::FakeTicker ticker_;
    testing::RecordingSessionObserver observer_;
    SessionManager manager_{clock_, wallClock_, ticker_, observer_};
};

TEST_F(SessionManagerTest, StartSequenceRunsTheFirstActivityOnA500msTicker) {
    manager_.Setup("Morning", {Timer("Stretch", 90), Reminder("Water")}, false, false);
    EXPECT_EQ(-1, manager_.GetCurrentIndex());
    EXPECT_FALSE(ticker_.running);
    manager_.MoveToActivity(0);
    manager_.Activate();

    EXPECT_TRUE(ticker_.running);
    EXPECT_EQ(500, ticker_.interval);
    EXPECT_TRUE(manager_.IsRunning());
    EXPECT_FALSE(manager_.IsPaused());
    EXPECT_EQ("Stretch", manager_.GetCurrentActivityName());
    EXPECT_EQ("Water", manager_.GetNextActivityName());
    EXPECT_EQ("", manager_.GetPreviousActivityName());
    EXPECT_EQ("00:01:30", manager_.GetCurrentStatusText());
    EXPECT_EQ(36u, manager_.GetSessionGuid().size());
    EXPECT_EQ((Events{"status Stretch 00:01:30 0", "status Stretch 00:01:30 0"}), observer_.Take());
}

TEST_F(SessionManagerTest, TimerRunsOutAndTheNextIsEnteredInTheSameTick) {
    Start({Timer("Stretch", 3), Timer("Read", 60)});
    RunSeconds(2);
    EXPECT_EQ((Events{"status Stretch 00:00:02 0", "status Stretch 00:00:01 0"}), observer_.Take());

    RunSeconds(1);
    // All of this comes from one tick. Stretch is shown at zero first, then Read is entered, then
    // the recorded visit is reported for storing, and the completion comes last. By the time
    // "completed Stretch" arrives the current activity is already Read, so a receiver must go by
    // the name it is given.
    EXPECT_EQ((Events{"status Stretch 00:00:00 0", "status Read 00:01:00 0", "progress",
                      "completed Stretch"}),
              observer_.Take());
    EXPECT_EQ(1, manager_.GetCurrentIndex());
    EXPECT_EQ((std::vector<std::string>{"Stretch 100.000000"}), MetricsSummary());
}

TEST_F(SessionManagerTest, PauseBetweenActivitiesPausesIntoATimerButNotIntoAReminder) {
    Start({Timer("A", 1), Timer("B", 60), Timer("C", 1), Reminder("D")}, true);

    RunSeconds(1);
    EXPECT_EQ(1, manager_.GetCurrentIndex());
    EXPECT_TRUE(manager_.IsPaused());
    EXPECT_FALSE(ticker_.running);
    EXPECT_EQ("00:01:00", manager_.GetCurrentStatusText());
    clock_.AdvanceSeconds(30);  // paused time is not counted
    manager_.Activate();
    // Had the 30 paused seconds counted, this would read 00:00:30.
    EXPECT_EQ("00:01:00", manager_.GetCurrentStatusText());

    manager_.MoveToActivity(2);  // into a timer while running: pauses
    EXPECT_TRUE(manager_.IsPaused());
    manager_.Activate();
    RunSeconds(1);  // C runs out into the reminder: running
    EXPECT_EQ(3, manager_.GetCurrentIndex());
    EXPECT_FALSE(manager_.IsPaused());
    EXPECT_TRUE(ticker_.running);
    EXPECT_TRUE(manager_.CanMarkCompleted());
}

TEST_F(SessionManagerTest, AReminderAlwaysRunsEvenInAPausedSession) {
    // Pausing between activities is off here, so the pause comes from the explicit call alone;
    // entering the reminder has to lift it and start the ticker again.
    Start({Timer("A", 60), Reminder("B")});
    manager_.Pause();
    EXPECT_FALSE(ticker_.running);
    manager_.MoveToActivity(1);
    EXPECT_FALSE(manager_.IsPaused());
    EXPECT_TRUE(ticker_.running);
}

TEST_F(SessionManagerTest, PreviousAndRestartReenterFromZeroAndRecordTheVisitLeft) {
    Start({Timer("A", 2), Timer("B", 10)});
    RunSeconds(2);               // A completes (100 %)
    RunSeconds(5);               // half of B
    manager_.MoveToActivity(0);  // previous
    EXPECT_EQ("00:00:02", manager_.GetCurrentStatusText());
    EXPECT_FALSE(manager_.IsCurrentActivityComplete());
    EXPECT_EQ(0, manager_.GetCurrentActivityState()->elapsedSeconds);

    RunSeconds(1);
    manager_.MoveToActivity(0);  // restart
    EXPECT_EQ("00:00:02", manager_.GetCurrentStatusText());
    // Each visit adds its own record, so A's later 50 % does not replace its earlier 100 %. B ran
    // 5 of 10 seconds and the second visit to A 1 of 2. Moving to the index that is already
    // current counts as leaving it, which is what makes a restart record a visit.
    EXPECT_EQ((std::vector<std::string>{"A 100.000000", "B 50.000000", "A 50.000000"}),
              MetricsSummary());
}

TEST_F(SessionManagerTest, MarkingCompletesARemindersOnlyAndGives100Percent) {
    Start({Timer("T", 60), Reminder("R"), Timer("U", 60)});
    EXPECT_FALSE(manager_.CanMarkCompleted());
    manager_.MarkCompleted();  // refused on a timer
    EXPECT_EQ(0, manager_.GetCurrentIndex());
    EXPECT_TRUE(manager_.GetMetrics().empty());

    manager_.MoveToActivity(1);
    RunSeconds(5);
    EXPECT_EQ(0, manager_.GetCurrentActivityState()->elapsedSeconds);  // reminders count nothing
    // The reminder's duration is zero, so the percentage must come from the zero-duration rule and
    // not from a division.
    EXPECT_EQ(0.0f, manager_.GetCurrentActivityState()->GetPercentCompleted());
    observer_.Take();
    manager_.MarkCompleted();
    EXPECT_EQ(2, manager_.GetCurrentIndex());
    EXPECT_EQ((Events{"status U 00:01:00 0", "progress", "completed R"}), observer_.Take());
    // T was left before any time ran, and is still recorded, with 0 %.
    EXPECT_EQ((std::vector<std::string>{"T 0.000000", "R 100.000000"}), MetricsSummary());
}

TEST_F(SessionManagerTest, AZeroLengthTimerNeverCompletesByItself) {
    Start({Timer("Open", 0), Timer("Next", 10)});
    // With a zero duration, "elapsed has reached duration" would hold from the start; the timer
    // stays only because completion also asks for a non-zero duration.
    RunSeconds(100);
    EXPECT_EQ(0, manager_.GetCurrentIndex());
    EXPECT_EQ(0.0f, manager_.GetCurrentActivityState()->GetPercentCompleted());
    EXPECT_EQ("00:00:00", manager_.GetCurrentStatusText());
}

TEST_F(SessionManagerTest, PausedTimeIsNotCountedButTheFractionBeforeAPauseIs) {
    Start({Timer("A", 100)});
    RunSeconds(10);
    clock_.Advance(700);
    manager_.Pause();
    EXPECT_EQ(10, manager_.GetCurrentActivityState()->elapsedSeconds);
    clock_.AdvanceSeconds(500);
    ticker_.Fire();    // a stopped ticker delivers nothing
    manager_.Pause();  // pausing again counts nothing
    manager_.Activate();
    clock_.Advance(300);
    ticker_.Fire();
    // 10,700 ms ran before the pause and 300 ms after it, which makes 11,000 ms, or 11 whole
    // seconds. Dropping the 700 ms at the pause would leave 10, and counting the 500 paused
    // seconds would end the timer.
    EXPECT_EQ(11, manager_.GetCurrentActivityState()->elapsedSeconds);
}

TEST_F(SessionManagerTest, TheShownSecondChangesAFullSecondAfterTheStart) {
    Start({Timer("A", 25 * 60)});
    // Remaining time is the duration less the whole seconds elapsed: at 999 ms that is 0 seconds,
    // so 25:00 still shows, and at 1999 ms it is 1, so 24:59 does.
    const struct {
        int afterMilliseconds;
        const char* shown;
    } cases[] = {{500, "00:25:00"},  {999, "00:25:00"},  {1000, "00:24:59"},
                 {1500, "00:24:59"}, {1999, "00:24:59"}, {2000, "00:24:58"}};
    std::int64_t at = 0;
    for (const auto& c : cases) {
        // The table holds times since the start, so the clock moves by the difference from the
        // previous row.
        clock_.Advance(c.afterMilliseconds - at);
        at = c.afterMilliseconds;
        ticker_.Fire();
        EXPECT_EQ(c.shown, manager_.GetCurrentStatusText()) << c.afterMilliseconds << " ms";
    }
}

TEST_F(SessionManagerTest, ATimerPausedAThousandTimesRunsItsExactDuration) {
    // Ticks arrive every 500 ms from each resume, the last one before each
    // pause at an odd moment; the timer must complete within one tick after
    // 25 minutes of running time, never before.
    constexpr std::int64_t kDuration = 25 * 60 * 1000;
    Start({Timer("Focus", 25 * 60), Timer("Break", 5 * 60)});
    std::int64_t running = 0;
    // Fires the ticks that fit into the given time and returns the remainder, below 500 ms,
    // without having moved the clock by it. It gives up early once the first timer has ended.
    const auto runFor = [&](std::int64_t milliseconds) {
        std::int64_t sinceResume = 0;
        while (sinceResume + 500 <= milliseconds && manager_.GetCurrentIndex() == 0) {
            clock_.Advance(500);
            sinceResume += 500;
            running += 500;
            ticker_.Fire();
        }
        return milliseconds - sinceResume;
    };
    for (int i = 0; i < 1000; ++i) {
        // Stretches last 701 to 1200 ms. For i = 0 that is 701, one tick and 201 ms left over; for
        // i = 1 it is 1090, two ticks and 90 ms.
        const std::int64_t rest = runFor(701 + (i * 389) % 500);
        clock_.Advance(rest);
        running += rest;
        // No tick follows the leftover time, so Pause itself has to count it. Lost each time,
        // these fractions would add up and the timer would end late.
        manager_.Pause();
        clock_.Advance(3331);
        manager_.Activate();
    }
    // 389 and 500 share no factor, so the 1000 rounds use each remainder from 0 to 499 twice and
    // run 950,500 ms in all, short of the 1,500,000 ms duration. The pauses add 3,331,000 ms, so
    // counting them would have ended the timer by now.
    ASSERT_EQ(0, manager_.GetCurrentIndex()) << "completed early, after " << running << " ms";
    // The full duration is only an upper limit; the loop ends at the tick that completes the
    // timer, here after the missing 549,500 ms.
    runFor(kDuration);
    EXPECT_EQ(1, manager_.GetCurrentIndex());
    EXPECT_GE(running, kDuration);
    EXPECT_LE(running, kDuration + 500);
}

TEST(ActivityStateTest, PercentCompletedIsAFloatRatioClampedTo100) {
    const struct {
        const char* name;
        bool marked;
        std::int32_t elapsed;
        std::int32_t duration;
        float percent;
        bool complete;
    } cases[] = {
        {"fresh timer", false, 0, 60, 0.0f, false},
        {"three of seven seconds", false, 3, 7, 300.0f / 7.0f, false},
        {"exactly run out", false, 7, 7, 100.0f, true},
        {"late tick past the end", false, 9, 5, 100.0f, true},
        {"zero duration", false, 100, 0, 0.0f, false},
        {"marked reminder", true, 0, 0, 100.0f, true},
    };
    for (const auto& c : cases) {
        SessionManager::ActivityState state;
        state.markedCompleted = c.marked;
        state.elapsedSeconds = c.elapsed;
        state.durationSeconds = c.duration;
        EXPECT_FLOAT_EQ(c.percent, state.GetPercentCompleted()) << c.name;
        EXPECT_EQ(c.complete, state.IsComplete()) << c.name;
    }
}

// Each visit records how long it stood paused: a pause in it, a pause it
// was entered in (between activities), one still on at a stop; a reminder,
// which always runs, none.
TEST_F(SessionManagerTest, EachVisitRecordsTheTimeItStoodPaused) {
    Start({Timer("A", 10), Timer("B", 60), Reminder("C"), Timer("D", 60)}, true);
    RunSeconds(3);
    manager_.Pause();
    clock_.AdvanceSeconds(45);
    manager_.Activate();
    manager_.Pause();
    clock_.Advance(1400);  // rounded to the nearest second
    manager_.Activate();
    RunSeconds(7);  // A runs out; B is entered paused
    ASSERT_EQ(1, manager_.GetCurrentIndex());
    clock_.AdvanceSeconds(20);
    manager_.Activate();
    RunSeconds(5);
    manager_.MoveToActivity(2);  // into the reminder: it runs
    clock_.AdvanceSeconds(8);
    manager_.MarkCompleted();  // into D, paused between activities
    clock_.AdvanceSeconds(12);
    manager_.Stop();

    std::vector<std::string> paused;
    for (const auto& m : manager_.GetMetrics()) {
        paused.push_back(m->GetActivityName() + " " + std::to_string(m->GetPausedSeconds()));
    }
    EXPECT_EQ((std::vector<std::string>{"A 46", "B 20", "C 0", "D 12"}), paused);
    // What the registry carries, and reads back.
    StringRegistry root("metrics_list", "");
    ASSERT_TRUE(WriteListToRegistry(manager_.GetMetrics(), root));
    std::list<std::shared_ptr<SessionMetrics>> read;
    ASSERT_TRUE(ReadListFromRegistry(root, read));
    ASSERT_EQ(4u, read.size());
    EXPECT_EQ(46, read.front()->GetPausedSeconds());
    EXPECT_EQ(12, read.back()->GetPausedSeconds());
}

TEST_F(SessionManagerTest, StopMidActivityRecordsAPartialVisitAndSavesOnce) {
    Start({Timer("A", 10), Timer("B", 10)});
    RunSeconds(4);
    observer_.Take();
    manager_.Stop();
    EXPECT_EQ((Events{"status Stopped Stopped 0", "save"}), observer_.Take());
    ASSERT_EQ(1u, manager_.GetMetrics().size());
    const auto& visit = *manager_.GetMetrics().front();
    EXPECT_EQ("Morning", visit.GetListName());
    EXPECT_EQ(manager_.GetSessionGuid(), visit.GetSessionGuid());
    EXPECT_EQ(40.0f, visit.GetCompleted());
    EXPECT_TRUE(IsValidDateTimeText(visit.GetStarted())) << visit.GetStarted();
    EXPECT_TRUE(IsValidDateTimeText(visit.GetStopped())) << visit.GetStopped();
    EXPECT_FALSE(manager_.IsRunning());
    EXPECT_FALSE(ticker_.running);
    EXPECT_EQ(-1, manager_.GetCurrentIndex());
    EXPECT_EQ("Unknown Stats", manager_.GetCurrentStatusText());
}

// A session the program does not live to stop keeps what was stored at the
// last report, so each finished visit is reported once the session has moved
// on from it, and a stop reports the whole session instead.
TEST_F(SessionManagerTest, EveryVisitOfASessionThatGoesOnIsReportedForStoringOnce) {
    Start({Timer("A", 1), Timer("B", 60), Reminder("C"), Timer("D", 60)}, true);
    // Runs one action and keeps just the storing events it caused. The number after each event is
    // the count of visits once the action is over, not at the moment of the event.
    const auto step = [this](const char* name, const std::function<void()>& act,
                             std::size_t visits, const Events& reports) {
        act();
        Events seen;
        for (const auto& event : observer_.Take()) {
            if (event == "progress" || event == "save") {
                seen.push_back(event + " after " + std::to_string(manager_.GetMetrics().size()));
            }
        }
        EXPECT_EQ(reports, seen) << name;
        EXPECT_EQ(visits, manager_.GetMetrics().size()) << name;
    };
    step("a timer runs out into a pause between activities", [&] { RunSeconds(1); }, 1,
         {"progress after 1"});
    EXPECT_TRUE(manager_.IsPaused());
    step("resuming records nothing", [&] { manager_.Activate(); }, 1, {});
    step("next in the middle of a timer", [&] { manager_.MoveToActivity(2); }, 2,
         {"progress after 2"});
    step("a pause by the user records nothing", [&] { manager_.Pause(); }, 2, {});
    step("marking the reminder", [&] { manager_.MarkCompleted(); }, 3, {"progress after 3"});
    step("restarting a timer", [&] { manager_.MoveToActivity(3); }, 4, {"progress after 4"});
    // Five visits for four activities, because D was restarted and so recorded twice.
    step("the stop stores the whole session", [&] { manager_.Stop(); }, 5, {"save after 5"});
}

TEST_F(SessionManagerTest, ASuppressedSessionRecordsNothingAndSavesNothing) {
    Start({Timer("Quick", 2)}, false, true);
    EXPECT_FALSE(manager_.IsRecordingMetrics());
    RunSeconds(2);
    EXPECT_TRUE(manager_.GetMetrics().empty());
    // Suppressing the metrics removes "progress" and "save" only; the stop request, the final
    // status and the completion are still reported.
    EXPECT_EQ((Events{"status Quick 00:00:01 0", "status Quick 00:00:00 0", "stop",
                      "status Stopped Stopped 0", "completed Quick"}),
              observer_.Take());
}

TEST_F(SessionManagerTest, NaturalEndStopsTheSessionBeforeReportingTheLastCompletion) {
    // The last tick completes the last activity; the observer's StopSession
    // re-enters the manager with Stop, which must not record the visit twice.
    Start({Reminder("R"), Timer("T", 1)});
    manager_.MarkCompleted();
    observer_.Take();
    RunSeconds(1);
    EXPECT_EQ(
        (Events{"status T 00:00:00 0", "stop", "status Stopped Stopped 0", "save", "completed T"}),
        observer_.Take());
    EXPECT_EQ((std::vector<std::string>{"R 100.000000", "T 100.000000"}), MetricsSummary());
    EXPECT_FALSE(manager_.IsRunning());
    EXPECT_FALSE(ticker_.running);
}

TEST_F(SessionManagerTest, RemainingTimeIsFormattedUncappedAndNeverNegative) {
    // 443,109 seconds: the hours grow to three digits and do not wrap into days.
    EXPECT_EQ("123:05:09", SessionManager::FormatSeconds(123 * 3600 + 5 * 60 + 9));
    EXPECT_EQ("00:00:00", SessionManager::FormatSeconds(0));
    EXPECT_EQ("00:10:00", SessionManager::FormatSeconds(600));

    Start({Timer("A", 5)});
    clock_.AdvanceSeconds(9);  // one late tick jumps past the end: still completes
    ticker_.Fire();
    EXPECT_EQ(
        (Events{"status A 00:00:00 0", "stop", "status Stopped Stopped 0", "save", "completed A"}),
        observer_.Take());
}

TEST_F(SessionManagerTest, ARunListWithAnActivityItCannotRunIsRefused) {
    Start({Timer("Running", 60)});
    const std::string guid = manager_.GetSessionGuid();
    auto unknown = Timer("Unknown", 60);
    unknown->SetType(static_cast<ActivityType>(2));
    for (const auto& bad : {Timer("Negative", -30), unknown}) {
        EXPECT_FALSE(manager_.Setup("Broken", {Timer("Fine", 60), bad}, false, false))
            << bad->GetName();
        // Nothing changed: the running session goes on.
        EXPECT_EQ(guid, manager_.GetSessionGuid()) << bad->GetName();
        EXPECT_EQ("Running", manager_.GetCurrentActivityName()) << bad->GetName();
        EXPECT_TRUE(manager_.IsRunning()) << bad->GetName();
    }
    EXPECT_TRUE(manager_.Setup("Fine", {Timer("Open end", 0), Reminder("R")}, false, false));
}

// One session walked from its set-up to its natural end: it runs from its
// activation to its stop, paused or waiting on a reminder included.
TEST_F(SessionManagerTest, RunsFromItsActivationToItsStop) {
    const struct Step {
        const char* name;
        std::function<void()> act;
        bool running;
    } steps[] = {
        {"idle", [] {}, false},
        {"set up",
         [this] {
             manager_.Setup("Morning", {Timer("T", 60), Reminder("R"), Timer("U", 5)}, true,
                            false);
         },
         false},
        {"on the first, not yet activated", [this] { manager_.MoveToActivity(0); }, false},
        {"activated", [this] { manager_.Activate(); }, true},
        {"paused", [this] { manager_.Pause(); }, true},
        {"a reminder waits in a paused session", [this] { manager_.MoveToActivity(1); }, true},
        {"marked, paused before the next", [this] { manager_.MarkCompleted(); }, true},
        {"the last timer ran out", [this] {
             manager_.Activate();
             RunSeconds(5);
         },
         false},
        {"set up again, stopped mid-activity",
         [this] {
             Start({Timer("T", 60)});
             manager_.Stop();
         },
         false},
        {"an empty run list activated", [this] { Start({}); }, false},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(step.running, manager_.IsRunning()) << step.name;
    }
}

TEST_F(SessionManagerTest, EmptyRunListStaysIdle) {
    manager_.Setup("Empty", {}, false, false);
    manager_.MoveToActivity(0);
    manager_.Activate();
    EXPECT_FALSE(manager_.IsRunning());
    EXPECT_FALSE(ticker_.running);
    EXPECT_EQ("Unknown", manager_.GetCurrentActivityName());
    EXPECT_EQ(ActivityColour(), manager_.GetCurrentBackgroundColour());
}

TEST_F(SessionManagerTest, TheSessionRunsOnCopiesOfTheActivities) {
    auto activity = Timer("Original", 60);
    Start({activity});
    activity->SetName("Renamed");
    activity->SetDuration(5);
    EXPECT_EQ("Original", manager_.GetCurrentActivityName());
    // The clone keeps the GUID, so a running activity can be matched to the one it was copied
    // from.
    EXPECT_EQ(activity->GetGuid(), manager_.GetCurrentActivity()->GetGuid());
    EXPECT_EQ("00:01:00", manager_.GetCurrentStatusText());
}

// Hidden, a session wakes only when the running timer's time is up: the
// visits still end, are recorded and move on exactly then.
TEST_F(SessionManagerTest, HiddenTheSessionWakesOnlyAtEachTimersEnd) {
    Start({Timer("Stretch", 90), Timer("Read", 60)});
    clock_.Advance(1200);
    ticker_.Fire();  // one ordinary tick, 1.2 s in
    observer_.Take();

    clock_.Advance(100);
    manager_.SetCountdownShown(false);
    EXPECT_TRUE(ticker_.running);
    EXPECT_TRUE(ticker_.once);
    EXPECT_EQ(90'000 - 1300, ticker_.interval);
    EXPECT_TRUE(observer_.Take().empty());

    clock_.Advance(90'000 - 1300);
    ticker_.Fire();
    EXPECT_EQ((Events{"status Stretch 00:00:00 0", "status Read 00:01:00 0", "progress",
                      "completed Stretch"}),
              observer_.Take());
    EXPECT_EQ((std::vector<std::string>{"Stretch 100.000000"}), MetricsSummary());
    EXPECT_TRUE(ticker_.running);  // the next timer's own end
    EXPECT_TRUE(ticker_.once);
    EXPECT_EQ(60'000, ticker_.interval);

    // Shown again, the countdown is current at once and ticks on.
    clock_.Advance(25'400);
    manager_.SetCountdownShown(true);
    EXPECT_EQ((Events{"status Read 00:00:35 0"}), observer_.Take());
    EXPECT_FALSE(ticker_.once);
    EXPECT_EQ(500, ticker_.interval);

    // Hidden to the end: the last timer's wake stops the session.
    manager_.SetCountdownShown(false);
    EXPECT_EQ(60'000 - 25'400, ticker_.interval);
    clock_.Advance(60'000 - 25'400);
    ticker_.Fire();
    EXPECT_FALSE(manager_.IsRunning());
    EXPECT_FALSE(ticker_.running);
    EXPECT_EQ((std::vector<std::string>{"Stretch 100.000000", "Read 100.000000"}),
              MetricsSummary());
}

TEST_F(SessionManagerTest, HiddenAWakeThatComesEarlySleepsOnForTheRest) {
    Start({Timer("Stretch", 10)});
    manager_.SetCountdownShown(false);
    clock_.Advance(9'600);  // a timer may fire a little early
    ticker_.Fire();
    EXPECT_TRUE(manager_.IsRunning());
    EXPECT_TRUE(ticker_.running);
    EXPECT_TRUE(ticker_.once);
    EXPECT_EQ(400, ticker_.interval);
    clock_.Advance(400);
    ticker_.Fire();
    EXPECT_FALSE(manager_.IsRunning());
}

// Nothing ends by itself in these: hidden, nothing wakes the session.
TEST_F(SessionManagerTest, HiddenNothingWakesWhatDoesNotEndByItself) {
    const struct {
        const char* name;
        std::function<void(SessionManager&)> setUp;
    } cases[] = {
        {"a reminder", [](SessionManager& m) { m.MoveToActivity(1); }},
        {"a zero-length timer", [](SessionManager& m) { m.MoveToActivity(2); }},
        {"a paused timer", [](SessionManager& m) { m.Pause(); }},
    };
    for (const auto& c : cases) {
        // The cases refer to this list by index: 1 is the reminder and 2 the zero-length timer,
        // while the paused case stays on A at 0.
        Start({Timer("A", 60), Reminder("B"), Timer("C", 0)});
        manager_.SetCountdownShown(false);
        c.setUp(manager_);
        EXPECT_FALSE(ticker_.running) << c.name;
        // The same manager serves all the cases, so the countdown is shown again before the next
        // round starts.
        manager_.SetCountdownShown(true);
        manager_.Stop();
    }
}

TEST_F(SessionManagerTest, HiddenPausedTimeIsNotCountedAndPauseBetweenActivitiesStillPauses) {
    Start({Timer("A", 10), Timer("B", 20)}, true);
    manager_.SetCountdownShown(false);
    clock_.AdvanceSeconds(4);
    manager_.Pause();
    EXPECT_FALSE(ticker_.running);
    clock_.AdvanceSeconds(300);
    manager_.Activate();
    EXPECT_TRUE(ticker_.once);
    // 4 of the 10 seconds ran before the pause, so 6 remain; the 300 paused seconds must not
    // shorten the wake.
    EXPECT_EQ(6'000, ticker_.interval);

    clock_.AdvanceSeconds(6);
    ticker_.Fire();  // A ends; B waits, paused, for the user
    EXPECT_EQ(1, manager_.GetCurrentIndex());
    EXPECT_TRUE(manager_.IsPaused());
    EXPECT_FALSE(ticker_.running);
}

TEST_F(SessionManagerTest, TheTimeLeftNowIsReadFromTheClockBetweenTicks) {
    Start({Timer("Stretch", 90), Reminder("Water")});
    manager_.SetCountdownShown(false);
    clock_.Advance(20'700);
    // Nothing has ticked since the start, so the counted time is still zero.
    EXPECT_EQ("00:01:30", manager_.GetCurrentStatusText());  // as at the last tick
    // 20,700 ms is 20 whole seconds, which leaves 70 of 90.
    EXPECT_EQ("00:01:10", manager_.GetCurrentStatusTextNow());
    EXPECT_EQ(70, manager_.GetSecondsLeftNow());
    manager_.Pause();
    clock_.AdvanceSeconds(50);  // paused time does not run
    EXPECT_EQ("00:01:10", manager_.GetCurrentStatusTextNow());
    manager_.Activate();
    // The ticker is not fired, so Stretch stays current long past its end and the clamp at zero is
    // what gets tested.
    clock_.AdvanceSeconds(500);
    EXPECT_EQ("00:00:00", manager_.GetCurrentStatusTextNow());  // never below zero
    EXPECT_EQ(0, manager_.GetSecondsLeftNow());
    manager_.MoveToActivity(1);
    clock_.AdvanceSeconds(5);
    EXPECT_EQ("00:00:00", manager_.GetCurrentStatusTextNow());  // a reminder has no time
    EXPECT_EQ(0, manager_.GetSecondsLeftNow());
}

// The countdown reads the session clock, which never jumps; a visit's stored
// times must not follow the system's clock either when it is set mid-visit.
// The next visit starts at the clock as it then reads (after a suspend too,
// which the session clock does not count), never before the last one ended.
TEST_F(SessionManagerTest, SettingTheWallClockMidVisitLeavesEveryVisitItsRealLength) {
    testing::ScopedTimeZone utc("UTC");
    const struct {
        const char* name;
        std::int64_t jumpSeconds;
        std::int64_t pausedSeconds;  // paused across the change
        Events visits;
    } cases[] = {
        {"two hours forward",
         7200,
         0,
         {"A 2027-01-04 00:30:31 -> 2027-01-04 00:30:37",
          "B 2027-01-04 02:30:37 -> 2027-01-04 02:30:41"}},
        {"three hours back",
         -10800,
         0,
         {"A 2027-01-04 00:30:31 -> 2027-01-04 00:30:37",
          "B 2027-01-04 00:30:37 -> 2027-01-04 00:30:41"}},
        {"forward while paused",
         7200,
         50,
         {"A 2027-01-04 00:30:31 -> 2027-01-04 00:31:27",
          "B 2027-01-04 02:31:27 -> 2027-01-04 02:31:31"}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(wallClock_.SetLocal("2027-01-04 00:30:31"));
        Start({Timer("A", 6), Timer("B", 60)});
        LiveSeconds(3);
        wallClock_.AdvanceSeconds(c.jumpSeconds);
        if (c.pausedSeconds > 0) {
            manager_.Pause();
            clock_.AdvanceSeconds(c.pausedSeconds);
            wallClock_.AdvanceSeconds(c.pausedSeconds);
            manager_.Activate();
        }
        LiveSeconds(3);  // A runs out, B begins
        ASSERT_EQ(1, manager_.GetCurrentIndex()) << c.name;
        LiveSeconds(2);
        wallClock_.AdvanceSeconds(c.jumpSeconds);  // and again, between B's start and stop
        LiveSeconds(2);
        manager_.Stop();
        EXPECT_EQ(c.visits, VisitTimes()) << c.name;
    }
}

// A visit across a daylight-saving change is stored in the local time of its
// real end: the texts then read as its real length.
TEST_F(SessionManagerTest, AVisitAcrossADaylightSavingChangeEndsAtItsRealLocalTime) {
    // Central European time by its rule: summer time from the last Sunday of
    // March, 02:00, to the last Sunday of October, 03:00.
    testing::ScopedTimeZone centralEurope("CET-1CEST,M3.5.0,M10.5.0/3");
    const struct {
        const char* name;
        const char* started;  // the first of its kind when the hour repeats
        const char* stopped;
    } cases[] = {
        {"forward", "2026-03-29 01:59:58", "2026-03-29 03:00:04"},
        {"back", "2026-10-25 02:59:58", "2026-10-25 02:00:04"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(wallClock_.SetLocal(c.started)) << c.name;
        Start({Timer("A", 6), Timer("B", 60)});
        LiveSeconds(6);
        manager_.Stop();
        ASSERT_EQ(2u, manager_.GetMetrics().size()) << c.name;
        const SessionMetrics& visit = *manager_.GetMetrics().front();
        EXPECT_EQ(c.started, visit.GetStarted()) << c.name;
        EXPECT_EQ(c.stopped, visit.GetStopped()) << c.name;
    }
    // What the statistics count of it where the texts are not ambiguous.
    EXPECT_EQ(6, LocalSecondsBetween("2026-03-29 01:59:58", "2026-03-29 03:00:04"));
}

// Each session starts from the wall clock as it reads then.
TEST_F(SessionManagerTest, EverySessionReadsTheWallClockAtItsFirstVisit) {
    testing::ScopedTimeZone utc("UTC");
    ASSERT_TRUE(wallClock_.SetLocal("2027-01-04 08:00:00"));
    Start({Timer("A", 60)});
    LiveSeconds(5);
    wallClock_.AdvanceSeconds(3600);
    manager_.Stop();
    EXPECT_EQ(Events{"A 2027-01-04 08:00:00 -> 2027-01-04 08:00:05"}, VisitTimes());

    wallClock_.AdvanceSeconds(-7200);
    Start({Timer("A", 60)});
    LiveSeconds(5);
    manager_.Stop();
    EXPECT_EQ(Events{"A 2027-01-04 07:00:05 -> 2027-01-04 07:00:10"}, VisitTimes());
}

// Overtime: the timer that runs out is reported once, counts up and waits;
// its visit lasts until the user moves on, at 100 %.
TEST_F(SessionManagerTest, InOvertimeARunOutTimerCountsUpAndItsVisitEndsWhenTheUserMovesOn) {
    testing::ScopedTimeZone utc("UTC");
    ASSERT_TRUE(wallClock_.SetLocal("2027-01-04 07:00:00"));
    Start({Timer("Stretch", 3), Timer("Plank", 2)});
    manager_.SetCountsOvertime(true);
    LiveSeconds(2);
    observer_.Take();

    LiveSeconds(1);
    EXPECT_EQ((Events{"status Stretch +00:00 0", "completed Stretch"}), observer_.Take());
    EXPECT_EQ(0, manager_.GetCurrentIndex());
    EXPECT_TRUE(manager_.IsInOvertime());
    EXPECT_TRUE(manager_.GetMetrics().empty()) << "the visit goes on";

    LiveSeconds(37);
    EXPECT_EQ("+00:37", manager_.GetCurrentStatusText());
    EXPECT_EQ(37, manager_.GetOvertimeSecondsNow());
    EXPECT_EQ(0, manager_.GetSecondsLeftNow());
    const Events events = observer_.Take();
    EXPECT_EQ(37u, events.size()) << "one status a tick, no second completion";
    EXPECT_EQ("status Stretch +00:37 0", events.back());
    EXPECT_TRUE(ticker_.running);

    // Between ticks the count goes on from the clock.
    clock_.Advance(600);
    wallClock_.now += 600;
    EXPECT_EQ("+00:37", manager_.GetCurrentStatusTextNow());
    clock_.Advance(400);
    wallClock_.now += 400;
    EXPECT_EQ("+00:38", manager_.GetCurrentStatusTextNow());

    manager_.MoveToActivity(1);
    EXPECT_FALSE(manager_.IsInOvertime());
    EXPECT_EQ((std::vector<std::string>{"Stretch 2027-01-04 07:00:00 -> 2027-01-04 07:00:41"}),
              VisitTimes());
    EXPECT_EQ((std::vector<std::string>{"Stretch 100.000000"}), MetricsSummary());

    // The last activity waits too; the stop ends it.
    LiveSeconds(2);
    EXPECT_TRUE(manager_.IsRunning());
    EXPECT_TRUE(manager_.IsInOvertime());
    LiveSeconds(5);
    manager_.Stop();
    EXPECT_EQ((std::vector<std::string>{"Stretch 2027-01-04 07:00:00 -> 2027-01-04 07:00:41",
                                        "Plank 2027-01-04 07:00:41 -> 2027-01-04 07:00:48"}),
              VisitTimes());
    EXPECT_EQ((std::vector<std::string>{"Stretch 100.000000", "Plank 100.000000"}),
              MetricsSummary());
}

TEST_F(SessionManagerTest, OvertimeIsFollowedAsItIsSetAndLeavesRemindersAlone) {
    Start({Timer("A", 2), Reminder("B"), Timer("C", 0), Timer("D", 2)});
    RunSeconds(2);
    EXPECT_EQ(1, manager_.GetCurrentIndex()) << "off by default";

    manager_.SetCountsOvertime(true);
    clock_.AdvanceSeconds(30);
    ticker_.Fire();
    EXPECT_FALSE(manager_.IsInOvertime()) << "a reminder has no time to run out";
    manager_.MarkCompleted();
    RunSeconds(120);
    EXPECT_FALSE(manager_.IsInOvertime()) << "a zero-length timer never runs out";
    manager_.MoveToActivity(3);
    RunSeconds(2 + 10);
    ASSERT_TRUE(manager_.IsInOvertime());

    // Turned off in overtime: the timer completes now, reported only once.
    observer_.Take();
    manager_.SetCountsOvertime(false);
    EXPECT_FALSE(manager_.IsRunning());
    EXPECT_EQ((Events{"stop", "status Stopped Stopped 0", "save"}), observer_.Take());
    EXPECT_EQ((std::vector<std::string>{"A 100.000000", "B 100.000000", "C 0.000000",
                                        "D 100.000000"}),
              MetricsSummary());
}

// "+1 minute" gives the running timer 60 s more, exact to the tick as the
// countdown is; in overtime it starts a fresh minute. The planned duration
// stays; the visit lasts what it ran, at 100 % once the plan is done.
TEST_F(SessionManagerTest, AMinuteMoreRunsToTheTickInEveryState) {
    const struct {
        const char* name;
        bool overtime;
        int before;           // seconds run before the minute is added
        bool paused;          // added while paused (for 50 s), then resumed
        const char* shown;    // the time shown right after
        int untilEnd;         // running seconds from there to the end
    } cases[] = {
        {"running", false, 20, false, "00:01:10", 70},
        {"paused", false, 20, true, "00:01:10", 70},
        {"twice", false, 20, false, "00:02:10", 130},
        {"in overtime", true, 67, false, "00:01:00", 60},
        {"in overtime, paused", true, 67, true, "00:01:00", 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start({Timer("Stretch", 30), Timer("Read", 60)});
        manager_.SetCountsOvertime(c.overtime);
        RunSeconds(c.before);
        ASSERT_EQ(c.overtime, manager_.IsInOvertime());
        clock_.Advance(300);  // between two ticks
        if (c.paused) {
            manager_.Pause();
        }
        manager_.AddMinute();
        if (std::string(c.name) == "twice") {
            manager_.AddMinute();
        }
        EXPECT_EQ(c.shown, manager_.GetCurrentStatusText());
        EXPECT_FALSE(manager_.IsInOvertime());
        if (c.paused) {
            clock_.AdvanceSeconds(50);
            manager_.Activate();
        }
        clock_.Advance(c.untilEnd * 1000 - 300 - 1);
        ticker_.Fire();
        EXPECT_EQ(0, manager_.GetCurrentIndex()) << "one millisecond early";
        EXPECT_FALSE(manager_.IsInOvertime());
        clock_.Advance(1);
        ticker_.Fire();
        EXPECT_EQ(c.overtime ? 0 : 1, manager_.GetCurrentIndex());
        EXPECT_EQ(c.overtime, manager_.IsInOvertime()) << "the fresh minute runs out too";
        manager_.MoveToActivity(1);
        EXPECT_EQ(100.0f, manager_.GetMetrics().front()->GetCompleted());
        EXPECT_EQ(30, manager_.GetPreviousActivity()->GetDuration()) << "the plan stays";
        manager_.Stop();
    }
}

TEST_F(SessionManagerTest, AMinuteMoreCutShortCountsAgainstThePlanAndWaitsNothingElse) {
    Start({Timer("Stretch", 30), Reminder("Water"), Timer("Read", 60)});
    RunSeconds(10);
    manager_.AddMinute();
    RunSeconds(5);  // 15 of 30 planned
    manager_.MoveToActivity(1);
    EXPECT_EQ((std::vector<std::string>{"Stretch 50.000000"}), MetricsSummary());

    // A reminder has no time; the next timer starts with its own.
    manager_.AddMinute();
    EXPECT_EQ("00:00:00", manager_.GetCurrentStatusText());
    manager_.MarkCompleted();
    EXPECT_EQ("00:01:00", manager_.GetCurrentStatusText());

    // Hidden, the session wakes at the new end.
    manager_.SetCountdownShown(false);
    ASSERT_TRUE(ticker_.once);
    EXPECT_EQ(60'000, ticker_.interval);
    clock_.AdvanceSeconds(10);
    manager_.AddMinute();
    EXPECT_EQ(110'000, ticker_.interval);
}

TEST_F(SessionManagerTest, HiddenOvertimeWakesNothingAndCountsOnWhenShown) {
    Start({Timer("Stretch", 10)});
    manager_.SetCountsOvertime(true);
    manager_.SetCountdownShown(false);
    clock_.AdvanceSeconds(10);
    ticker_.Fire();
    ASSERT_TRUE(manager_.IsInOvertime());
    EXPECT_FALSE(ticker_.running);
    clock_.AdvanceSeconds(95);
    EXPECT_EQ("+01:35", manager_.GetCurrentStatusTextNow());
    observer_.Take();
    manager_.SetCountdownShown(true);
    EXPECT_EQ((Events{"status Stretch +01:35 0"}), observer_.Take());
    EXPECT_TRUE(ticker_.running);
    EXPECT_FALSE(ticker_.once);
}

TEST(SessionManagerFormatTest, OvertimeCountsMinutesThenHours) {
    const struct {
        std::int64_t seconds;
        const char* text;
    } cases[] = {{-5, "+00:00"}, {0, "+00:00"},     {37, "+00:37"},
                 {3599, "+59:59"}, {3600, "+1:00:00"}, {36000 + 61, "+10:01:01"}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.text, SessionManager::FormatOvertime(c.seconds)) << c.seconds;
    }
}

TEST(SteadyClockTest, ReadsTheMonotonicClock) {
    SteadyClock clock;
    const auto before = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
    const auto reading = clock.NowMilliseconds();
    const auto after = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    // The reading is taken between two readings of the same monotonic clock, so it must lie
    // between them. Equality is allowed, since all three may fall in the same millisecond.
    EXPECT_LE(before, reading);
    EXPECT_LE(reading, after);
}

}  // namespace
}  // namespace quillmark
