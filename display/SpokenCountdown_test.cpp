/*
 * Checks which phrases are spoken and at which tick, by driving a session on a fake clock and
 * comparing what was written down with tables of expected phrases. Listener hooks the rig's status
 * callback: at each update it takes a Moment, compares it with the one kept from the update
 * before, and records any text with the elapsed seconds. The steps of a case act on the rig after
 * the clock has moved and before the tick fires. The second test asks for durations and the time
 * left directly, without a Listener.
 */
#include "display/SpokenCountdown.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/SessionRig.h"

namespace quillmark {
namespace {

using testing::SessionRig;

// A session run tick by tick on the fake clock, with what the display says
// at each status update written down as "<seconds since the start> <text>".
class Listener {
public:
    // Hooked up before Start, because the phrases expected at second 0 come from updates sent
    // while the session is being started. The callback's arguments are ignored, as Hear reads the
    // session itself. The lambda holds this, so a Listener has to stay where it was constructed.
    Listener() {
        rig.onStatus = [this](const std::string&, const std::string&, bool) { Hear(); };
    }

    // Starts the list as the application does, keeping its visits.
    void Start(const std::vector<std::shared_ptr<Activity>>& activities,
               bool pauseBetween = false) {
        // Taken before the session is set up, since updates sent during the start already call
        // Seconds, which subtracts it.
        start_ = rig.clock.now;
        rig.session.Setup("Morning", activities, pauseBetween, false);
        rig.session.MoveToActivity(0);
        rig.session.Activate();
    }

    // Runs the session to `seconds` after its start in ticks of the real
    // timer's length, doing each step when its time comes (after the clock
    // moved to it, before that tick).
    void RunUntil(double seconds, const std::multimap<double, std::function<void()>>& steps) {
        while (Seconds() < seconds) {
            rig.clock.Advance(SessionManager::kTickMilliseconds);
            // The lookup compares doubles exactly, so a step whose time no tick lands on is never
            // run. It is done once per tick, which lets a step move the clock itself without
            // disturbing the loop over the steps due.
            const auto due = steps.equal_range(Seconds());
            for (auto step = due.first; step != due.second; ++step) {
                step->second();
            }
            // Fired after the steps, so a pause at second 10 acts before the tick of second 10 is
            // heard. That is why the mark and the pause come out as one phrase, "1 minute left.
            // Paused".
            rig.ticker.Fire();
        }
    }

    SessionRig rig;
    std::vector<std::string> said;

private:
    double Seconds() const { return static_cast<double>(rig.clock.now - start_) / 1000.0; }

    void Hear() {
        SpokenCountdown::Moment now = SpokenCountdown::Moment::Of(rig.session);
        // Both moments are needed here, so heard_ is replaced only afterwards. It is replaced even
        // when nothing is said, which keeps the comparison one update wide.
        const std::string text = SpokenCountdown::Between(heard_, now);
        heard_ = std::move(now);
        if (!text.empty()) {
            char at[32];
            // %g drops trailing zeros, so 5.0 is written as "5"; the expected phrases rely on
            // that.
            std::snprintf(at, sizeof at, "%g ", Seconds());
            said.push_back(at + text);
        }
    }

    std::int64_t start_ = 0;
    // Starts with no session, so the first update of a running session counts as a new activity
    // and is said in full.
    SpokenCountdown::Moment heard_;
};

using Steps = std::multimap<double, std::function<void(SessionRig&)>>;

// One run and all it should say. The steps take the rig as an argument because the table is built
// before the Listener they act on exists.
struct Case {
    const char* what;
    std::vector<std::shared_ptr<Activity>> activities;
    bool pauseBetween;
    Steps steps;
    // The run ends at the first tick at or after this time, which a step that moves the clock can
    // bring about early. In the last case the clock jumps from 1 to 300 seconds, leaving 60 of
    // 360, and the loop stops there although the limit is 10.
    double until;
    std::vector<std::string> said;
};

// Each moment at the tick it falls on, and nothing at any other tick.
TEST(SpokenCountdownTest, SaysEachMomentAtItsTickAndNothingBetween) {
    const auto timer = SessionRig::Timer;
    // The same step pauses and resumes. Where the session pauses itself between activities, the
    // single step at 25 is therefore the resume.
    const auto pause = [](SessionRig& rig) { rig.commands.TogglePause(); };
    const auto next = [](SessionRig& rig) { rig.commands.NextActivity(); };
    const auto previous = [](SessionRig& rig) { rig.commands.PreviousActivity(); };
    const auto restart = [](SessionRig& rig) { rig.commands.RestartActivity(); };
    const auto stop = [](SessionRig& rig) { rig.commands.StopSession(); };
    const auto complete = [](SessionRig& rig) { rig.commands.MarkActivityCompleted(); };
    // The times follow from the marks at 300, 60 and 10 seconds left. A 70-second timer reaches 60
    // left at second 10 and 10 left at second 60. Paused from 5 to 20 it runs 15 seconds late, so
    // the marks move to 25 and 75 and the end to 85.
    const Case cases[] = {
        {"a 70-second timer",
         {timer("Stretching", 70, {}, {})},
         false,
         {},
         80,
         {"0 Stretching, 1 minute, 10 seconds", "10 1 minute left", "60 10 seconds left",
          "70 Session complete"}},
        {"a timer longer than 5 minutes is said at each mark",
         {timer("Stretching", 330, {}, {})},
         false,
         {},
         340,
         {"0 Stretching, 5 minutes, 30 seconds", "30 5 minutes left", "270 1 minute left",
          "320 10 seconds left", "330 Session complete"}},
        {"a timer of 5 minutes starts with them and is not said at 5 minutes again",
         {timer("Stretching", 300, {}, {})},
         false,
         {},
         310,
         {"0 Stretching, 5 minutes", "240 1 minute left", "290 10 seconds left",
          "300 Session complete"}},
        {"a shorter one starts with its own length, and no 5 minutes after",
         {timer("Breathe", 240, {}, {})},
         false,
         {},
         250,
         {"0 Breathe, 4 minutes", "180 1 minute left", "230 10 seconds left",
          "240 Session complete"}},
        {"a pause across a mark holds it back until the time left reaches it",
         {timer("Stretching", 70, {}, {})},
         false,
         {{5, pause}, {20, pause}},
         90,
         {"0 Stretching, 1 minute, 10 seconds", "5 Paused", "20 Resumed", "25 1 minute left",
          "75 10 seconds left", "85 Session complete"}},
        {"a pause on the mark's tick says the mark, then the pause",
         {timer("Stretching", 70, {}, {})},
         false,
         {{10, pause}, {12, pause}},
         15,
         {"0 Stretching, 1 minute, 10 seconds", "10 1 minute left. Paused", "12 Resumed"}},
        {"next, previous and a reminder: each activity as it comes",
         {timer("Stretching", 90, {}, {}), timer("Plank", 30, {}, {}),
          SessionRig::Reminder("Water the plants")},
         false,
         {{5, next}, {8, previous}, {40, next}, {75, complete}},
         80,
         {"0 Stretching, 1 minute, 30 seconds", "5 Plank, 30 seconds",
          "8 Stretching, 1 minute, 30 seconds", "38 1 minute left", "40 Plank, 30 seconds",
          "60 10 seconds left", "70 Water the plants, reminder", "75 Session complete"}},
        {"a restart says the activity again, and its marks again",
         {timer("Stretching", 70, {}, {})},
         false,
         {{30, restart}},
         45,
         {"0 Stretching, 1 minute, 10 seconds", "10 1 minute left",
          "30 Stretching, 1 minute, 10 seconds", "40 1 minute left"}},
        {"pausing between activities: the next one is said paused",
         {timer("Warm up", 20, {}, {}), timer("Stretching", 70, {}, {})},
         true,
         {{25, pause}},
         36,
         {"0 Warm up, 20 seconds", "10 10 seconds left",
          "20 Stretching, 1 minute, 10 seconds. Paused", "25 Resumed", "35 1 minute left"}},
        {"stopped before the end",
         {timer("Stretching", 70, {}, {})},
         false,
         {{20, stop}},
         30,
         {"0 Stretching, 1 minute, 10 seconds", "10 1 minute left", "20 Session stopped"}},
        {"a reminder left unanswered is stopped, not complete",
         {SessionRig::Reminder("Water the plants")},
         false,
         {{3, stop}},
         5,
         {"0 Water the plants, reminder", "3 Session stopped"}},
        {"the marks slept through: only the time left now",
         {timer("Stretching", 360, {}, {})},
         false,
         {{1, [](SessionRig& rig) { rig.clock.AdvanceSeconds(299); }}},
         10,
         {"0 Stretching, 6 minutes", "300 1 minute left"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so neither the clock nor the last moment heard carries over.
        Listener listener;
        std::multimap<double, std::function<void()>> steps;
        for (const auto& [at, step] : c.steps) {
            // The init capture copies the step, as C++17 does not let a lambda capture a
            // structured binding by name. The listener is captured by reference and, being
            // declared before the map, outlives it.
            steps.emplace(at, [&listener, step = step] { step(listener.rig); });
        }
        listener.Start(c.activities, c.pauseBetween);
        listener.RunUntil(c.until, steps);
        // Comparing the whole lists catches a phrase that is missing, extra or a tick off alike.
        EXPECT_EQ(c.said, listener.said);
    }
}

TEST(SpokenCountdownTest, SaysTimesInWordsAndTheTimeLeftWhenAsked) {
    // Parts that are zero are left out, as in 7260 = 2 × 3600 + 60, which names no seconds; only a
    // time of zero altogether says "0 seconds".
    const std::pair<std::int32_t, const char*> durations[] = {
        {0, "0 seconds"},           {1, "1 second"},
        {60, "1 minute"},           {70, "1 minute, 10 seconds"},
        {3600, "1 hour"},           {3725, "1 hour, 2 minutes, 5 seconds"},
        {7260, "2 hours, 1 minute"}};
    for (const auto& [seconds, text] : durations) {
        EXPECT_EQ(text, SpokenCountdown::Duration(seconds)) << seconds;
    }

    SessionRig rig;
    const auto timeLeft = [&rig] {
        return SpokenCountdown::TimeLeft(SpokenCountdown::Moment::Of(rig.session));
    };
    EXPECT_EQ("No session running", timeLeft());
    rig.Start({SessionRig::Timer("Stretching", 300), SessionRig::Reminder("Water the plants")});
    rig.Run(48);
    // Read from the clock, not the last tick: current between ticks.
    rig.clock.Advance(1300);
    // 300 less 48 and 1.3 seconds leaves 250.7, which is said as 251: a second that has begun to
    // run still counts whole.
    EXPECT_EQ("4 minutes, 11 seconds left", timeLeft());
    rig.commands.TogglePause();
    EXPECT_EQ("4 minutes, 11 seconds left, paused", timeLeft());
    rig.commands.TogglePause();
    rig.commands.NextActivity();
    // A reminder has no time left to tell, so this text stands in place of a duration.
    EXPECT_EQ("Awaiting completion", timeLeft());
}

}  // namespace
}  // namespace quillmark
