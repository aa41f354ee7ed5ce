/*
 * Plays short scripts of desktop signals and user commands to an AwayPause over a test session,
 * then checks the session's state, the absences told and the commands issued. One parameterised
 * test runs the table; two further tests call AwayPause directly where exact milliseconds or the
 * order of button presses matter. The session clock and the wall clock move separately, so a step
 * can let time pass that the session does not count. The callback's results collect in told, which
 * the tests read afterwards.
 */
#include "session/AwayPause.h"

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "store/Settings.h"
#include "tests/SessionRig.h"
#include "tests/TempDir.h"

namespace quillmark {
namespace {

using testing::SessionRig;

// A session of two 30-minute timers, or a reminder first, under the away
// rules; the script's steps are words:
//   lock unlock sleep wake   the desktop's signals
//   idle:N active            the desk found idle for the last N minutes, and
//                            used again
//   pause resume stop next   the user's commands
//   start                    the user starts the session again
//   away:N                   N minutes pass on the wall clock only (asleep)
//   run:N                    N minutes pass on both clocks (the screen locked)
//   complete                 the first timer runs out
struct Case {
    const char* name;
    bool reminderFirst;
    bool pauseWhenLocked;
    bool resumeWhenBack;
    bool pauseBetweenActivities;
    const char* script;
    // After the script:
    bool paused;
    // Narrower than paused: true only if the pause came from an absence and still stands.
    // ThePauseBetweenIsNotAways ends with paused true and this false.
    bool pausedWhileAway;
    // Counted on the wall clock from the start of the absence: LockSleepWakeUnlock runs 3 minutes,
    // sleeps 60 and expects 63.
    int toldMinutes;  // what coming back told of; 0: nothing
    int toggles;      // pause and resume commands this made (the user's not counted)
    // Rows that leave this out get 0, which keeps idleness from pausing. AwayPause tests it only
    // against 0; the script itself says how long the desk has been idle.
    int idleMinutes = 0;
};

// Interprets the script words; only the table test reads a parameter, the direct tests share the
// rest.
class AwayPauseTest : public ::testing::TestWithParam<Case> {
protected:
    AwayPauseTest()
        : settings(dir.File("Settings.xml"), 1280, 800, "Sans", rig.wallClock),
          away(rig.session, rig.commands, settings, rig.clock, rig.wallClock,
               [this](std::int64_t milliseconds) { told.push_back(milliseconds); }) {}

    void RunScript(const std::string& script) {
        std::istringstream words(script);
        std::string word;
        while (words >> word) {
            if (word == "lock") {
                away.Away(AwayCause::ScreenLocked);
            } else if (word == "unlock") {
                away.Back(AwayCause::ScreenLocked);
            } else if (word == "sleep") {
                away.Away(AwayCause::Suspended);
            } else if (word == "wake") {
                away.Back(AwayCause::Suspended);
            } else if (word.rfind("idle:", 0) == 0) {
                // Minutes become milliseconds, and the pause is dated back by them. In run:10
                // idle:10 run:5 active the absence starts 10 minutes before the idle step, so 10 +
                // 5 = 15 minutes are told.
                away.Away(AwayCause::Idle, std::stoi(word.substr(5)) * 60000);
            } else if (word == "active") {
                away.Back(AwayCause::Idle);
            } else if (word == "pause" || word == "resume") {
                rig.commands.TogglePause();
                ++userToggles;
            } else if (word == "start") {
                // SessionChanged below then pauses the new session if a cause that may pause still
                // holds, dated to the start: stop run:6 idle:6 start run:2 active tells 2 minutes,
                // not 8. Only the table test fills the list used here.
                rig.commands.StartSession("Morning", activities);
            } else if (word == "stop") {
                rig.commands.StopSession();
            } else if (word == "next") {
                rig.commands.NextActivity();
            } else if (word == "complete") {
                // The table test has already run 60 s, so another 1800 s goes past the end of the
                // 1800 s first timer.
                rig.Run(30 * 60);
                rig.wallClock.AdvanceSeconds(30 * 60);
            } else if (word.rfind("away:", 0) == 0) {
                rig.wallClock.AdvanceSeconds(std::stoi(word.substr(5)) * 60);
            } else if (word.rfind("run:", 0) == 0) {
                const int minutes = std::stoi(word.substr(4));
                rig.Run(minutes * 60);
                rig.wallClock.AdvanceSeconds(minutes * 60);
            } else {
                // FAIL leaves only this helper, so the caller still goes on to its own checks,
                // though the test counts as failed.
                FAIL() << "unknown step " << word;
            }
            // Called after each word, even one that changed no session. This checks that a session
            // already seen is not paused again: after lock resume run:2 the lock still holds, yet
            // the timer must keep running.
            away.SessionChanged();  // as the program does after every change
        }
    }

    int Toggles() const {
        int count = 0;
        for (const std::string& call : rig.commands.calls) {
            // PauseSince is AwayPause's pause and TogglePause its resume, but the user's steps use
            // TogglePause as well and are taken off at the end. For lock resume pause unlock that
            // is 3 calls less 2, leaving 1.
            count += call == "TogglePause" || call == "PauseSince" ? 1 : 0;
        }
        return count - userToggles;
    }

    // The order of these members matters: settings is built from dir and the rig's wall clock, and
    // away keeps references to settings and the rig, so they must be constructed earlier and
    // destroyed later.
    testing::TempDir dir;
    SessionRig rig;
    Settings settings;
    AwayPause away;
    std::vector<std::int64_t> told;
    int userToggles = 0;
    std::vector<std::shared_ptr<Activity>> activities;
};

TEST_P(AwayPauseTest, FollowsTheRules) {
    const Case& c = GetParam();
    settings.SetPauseWhenLocked(c.pauseWhenLocked);
    settings.SetResumeWhenBack(c.resumeWhenBack);
    settings.SetPauseWhenIdleMinutes(c.idleMinutes);
    if (c.reminderFirst) {
        activities = {SessionRig::Reminder("Water the plants"), SessionRig::Timer("Read", 1800)};
    } else {
        activities = {SessionRig::Timer("Stretch", 1800), SessionRig::Timer("Read", 1800)};
    }
    rig.Start(activities);
    rig.session.SetPauseBetweenActivities(c.pauseBetweenActivities);
    rig.Run(60);

    RunScript(c.script);

    EXPECT_EQ(c.paused, rig.session.IsPaused());
    EXPECT_EQ(c.pausedWhileAway, away.IsPausedWhileAway());
    if (c.toldMinutes == 0) {
        EXPECT_TRUE(told.empty());
    } else {
        // ASSERT stops the test on a wrong count, because told[0] below would read past the end of
        // an empty vector.
        ASSERT_EQ(1u, told.size());
        EXPECT_EQ(c.toldMinutes, AwayPause::MinutesAway(told[0]));
    }
    EXPECT_EQ(c.toggles, Toggles());
}

// clang-format off
const Case kCases[] = {
    // name                         reminder lock  resume between script                                   paused away  told toggles
    {"LockPausesUnlockTells",        false,  true,  false, false, "lock run:12 unlock",                    true,  true,  12, 1},
    {"TheLockedTimeIsNotCounted",    false,  true,  false, false, "lock run:40",                           true,  true,  0,  1},
    {"ResumeByItself",               false,  true,  true,  false, "lock run:12 unlock",                    false, false, 0,  2},
    {"LockNotChosen",                false,  false, true,  false, "lock run:5 unlock",                     false, false, 0,  0},
    {"AReminderHasNoTimeToStop",     true,   true,  true,  false, "lock run:5 unlock",                     false, false, 0,  0},
    {"TheUsersPauseStays",           false,  true,  true,  false, "pause lock run:5 unlock",               true,  false, 0,  0},
    {"TheNextTimerPausesToo",        false,  true,  true,  false, "complete lock run:5 unlock",            false, false, 0,  2},
    {"ThePauseBetweenIsNotAways",    false,  true,  true,  true,  "complete lock run:5 unlock",            true,  false, 0,  0},
    {"WakeStillLockedIsNotBack",     false,  true,  false, false, "lock run:3 sleep away:60 wake",         true,  true,  0,  1},
    {"LockSleepWakeUnlock",          false,  true,  false, false, "lock run:3 sleep away:60 wake unlock",  true,  true,  63, 1},
    {"LockSleepWakeUnlockResumes",   false,  true,  true,  false, "lock sleep away:60 wake unlock",        false, false, 0,  2},
    {"SuspendPausesWithoutTheLock",  false,  false, false, false, "sleep away:90 wake",                    true,  true,  90, 1},
    {"SignalsTwiceCountOnce",        false,  true,  false, false, "lock lock run:2 unlock unlock",         true,  true,  2,  1},
    {"BackWithoutAwayDoesNothing",   false,  true,  true,  false, "unlock wake",                           false, false, 0,  0},
    {"ResumedWhileLockedIsForgotten",false,  true,  true,  false, "lock resume pause unlock",              true,  false, 0,  1},
    {"MovedOnWhileLockedIsForgotten",false,  true,  true,  false, "lock next unlock",                      true,  false, 0,  1},
    {"StoppedWhileLockedTellsNothing",false, true,  false, false, "lock stop unlock",                      false, false, 0,  1},
    {"UnderAMinuteIsOne",            false,  true,  false, false, "lock unlock",                           true,  true,  1,  1},
    // The idle time counts from when the desk became idle.
    {"IdleTellsFromItsBeginning",    false,  true,  false, false, "run:10 idle:10 run:5 active",           true,  true,  15, 1, 10},
    {"IdleResumesByItself",          false,  true,  true,  false, "run:10 idle:10 run:5 active",           false, false, 0,  2, 10},
    {"IdleNotChosen",                false,  true,  true,  false, "run:10 idle:10 active",                 false, false, 0,  0, 0},
    {"IdleDuringAReminder",          true,   true,  true,  false, "run:10 idle:10 active",                 false, false, 0,  0, 10},
    {"IdleThenLockedIsNotYetBack",   false,  true,  false, false, "run:5 idle:5 lock run:5 active",        true,  true,  0,  1, 5},
    {"IdleThenLockedThenBoth",       false,  true,  false, false, "run:5 idle:5 lock run:5 unlock active", true,  true,  10, 1, 5},
    {"IdleWhileLockNotChosen",       false,  false, false, false, "lock run:15 idle:15 unlock active",     true,  true,  15, 1, 15},
    // A session started while away pauses at once, and only then.
    {"StartedWhileLockedPauses",     false,  true,  false, false, "stop lock start run:5 unlock",          true,  true,  5,  1},
    {"StartedWhileLockedNotChosen",  false,  false, false, false, "stop lock start run:5 unlock",          false, false, 0,  0},
    {"AReminderStartedWhileLocked",  true,   true,  false, false, "stop lock start run:5 unlock",          false, false, 0,  0},
    {"StartedWhileIdle",             false,  true,  false, false, "stop run:6 idle:6 start run:2 active",  true,  true,  2,  1, 5},
    {"ResumedWhileLockedStays",      false,  true,  false, false, "lock resume run:2",                     false, false, 0,  1},
    {"LockedThenIdleKeepsTheLock",   false,  true,  false, false, "lock run:15 idle:15 unlock active",     true,  true,  15, 1, 15},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Script, AwayPauseTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Puts the row's name into the test name. GoogleTest allows only
                             // letters, digits and underscores there and rejects duplicates, so
                             // new rows must keep to that.
                             return std::string(info.param.name);
                         });

// The idle time before the pause is taken back from the timer, and the
// notice counts it; an idle time longer than the timer has run gives back
// only what it ran.
TEST_F(AwayPauseTest, AnIdlePauseGivesBackTheIdleTime) {
    settings.SetPauseWhenIdleMinutes(5);
    rig.Start({SessionRig::Timer("Stretch", 1800), SessionRig::Timer("Read", 1800)});
    RunScript("run:8");
    away.Away(AwayCause::Idle, 6 * 60000 + 500);
    EXPECT_TRUE(away.IsPausedWhileAway());
    EXPECT_EQ(AwayCause::Idle, away.GetPauseCause());
    // Of 480 s on the clock 360.5 s were idle, which leaves 1680.5 s to go, given as 1681 because
    // a begun second counts whole.
    EXPECT_EQ(1800 - 119, rig.session.GetSecondsLeftNow());  // 119.5 s run
    RunScript("away:4");
    away.Back(AwayCause::Idle);
    ASSERT_EQ(1u, told.size());
    // The 360.5 s of idleness before the signal plus 240 s on the wall clock.
    EXPECT_EQ(10 * 60000 + 500, told[0]);

    away.Resume();
    RunScript("run:1");
    // AwayPause passes on the full 1200 s, though the timer has run only 60 s since the resume.
    // The pause command takes back just those 60 s, so the time left is 1681 again.
    away.Away(AwayCause::Idle, 20 * 60000);
    EXPECT_EQ(1800 - 119, rig.session.GetSecondsLeftNow()) << "back to the resume, no further";
}

// The told notice's buttons act only on the pause they tell of.
TEST_F(AwayPauseTest, TheNoticesButtonsActOnlyOnTheirPause) {
    // No setting is changed here, so the test relies on new settings that pause on a lock and do
    // not resume on return.
    rig.Start({SessionRig::Timer("Stretch", 1800), SessionRig::Timer("Read", 1800)});
    away.Away(AwayCause::ScreenLocked);
    away.Back(AwayCause::ScreenLocked);
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(AwayCause::ScreenLocked, away.GetPauseCause());
    // The session ends up paused just as before, but the pause count has moved on, so the two
    // button calls below find another pause and leave it.
    rig.commands.TogglePause();  // resumed by hand, then paused again
    rig.commands.TogglePause();
    away.Resume();
    away.Stop();
    EXPECT_TRUE(rig.session.IsRunning());
    EXPECT_TRUE(rig.session.IsPaused());

    // The pause left over is the user's own; it has to end first, or the suspend would find
    // nothing to pause.
    rig.commands.TogglePause();
    away.Away(AwayCause::Suspended);
    away.Back(AwayCause::Suspended);
    EXPECT_EQ(AwayCause::Suspended, away.GetPauseCause());
    away.Resume();
    EXPECT_FALSE(rig.session.IsPaused());
    away.Stop();  // already resumed: nothing
    EXPECT_TRUE(rig.session.IsRunning());

    // This absence is left untouched, so Stop finds its own pause and ends the session.
    away.Away(AwayCause::ScreenLocked);
    away.Back(AwayCause::ScreenLocked);
    away.Stop();
    EXPECT_FALSE(rig.session.IsRunning());
}

}  // namespace
}  // namespace quillmark
