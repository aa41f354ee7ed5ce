/*
 * Drives a RemoteControl over a session rig and a host that only records, then compares each
 * answer with the calls logged on both sides. StartOn brings a session to a chosen activity and
 * empties the command log, but the host's log keeps the launch, so tests that compare it
 * afterwards clear it first. The RemoteStatus tests leave the control out and compare snapshots
 * taken before and after a change. The last test joins the two, replaying second by second what a
 * listener would be told.
 */
#include "remote/RemoteControl.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/TaskList.h"
#include "model/TaskListManager.h"
#include "remote/RemoteHost.h"
#include "session/AwayPause.h"
#include "session/ReminderQuestions.h"
#include "session/ReminderWatch.h"
#include "store/Settings.h"
#include "tests/FakeWallAlarm.h"
#include "tests/FakeWallClock.h"
#include "tests/ScopedTimeZone.h"
#include "tests/SessionRig.h"
#include "tests/TableTranslator.h"
#include "tests/TempDir.h"
#include "util/SystemTimeZone.h"

namespace quillmark {
namespace {

using testing::SessionRig;
using Error = RemoteControl::Error;
using Log = std::vector<std::string>;

// Tests set the two flags to put the program into a state, and the log keeps the order of the host
// calls. No window or dialog is involved.
class RecordingHost : public RemoteHost {
public:
    bool IsModalDialogOpen() const override { return dialogOpen; }
    bool IsClosing() const override { return closing; }
    void SelectList(int index) override { calls.push_back("SelectList " + std::to_string(index)); }
    void ShowMainWindow() override { calls.push_back("ShowMainWindow"); }
    void Quit() override {
        calls.push_back("Quit");
        // Closing takes effect at once, so commands sent after Quit meet a program that is ending.
        closing = true;
    }
    void HoldErrors() override { calls.push_back("HoldErrors"); }
    std::vector<ErrorReport> ReleaseErrors() override {
        calls.push_back("ReleaseErrors");
        // Hands over the prepared reports and leaves an empty vector, so they count for one
        // command and the next one succeeds again.
        return std::exchange(errorsOfTheCommand, {});
    }

    bool dialogOpen = false;
    bool closing = false;
    // What the next command shows while its errors are held.
    std::vector<ErrorReport> errorsOfTheCommand;
    Log calls;
};

class RemoteControlTest : public ::testing::Test {
protected:
    // The order gives the indexes the tests rely on: "Empty" is 0, the "Morning" with three
    // activities is 1 and its namesake is 2. The two timers of 600 and 900 seconds make up the 25
    // minutes that the reminder and end time tests calculate with.
    RemoteControlTest() {
        lists_.AddList("Empty");
        auto morning = lists_.AddList("Morning");
        morning->AddActivity(ActivityType::Reminder, "Vitamins", -1);
        morning->AddActivity(ActivityType::Timer, "Stretch", -1)->SetDuration(600);
        morning->AddActivity(ActivityType::Timer, "Read", -1)->SetDuration(900);
        // A second list of the same name is never the one launched.
        lists_.AddList("Morning")->AddActivity(ActivityType::Timer, "Other", -1);
    }

    // A session of the stored "Morning" list on activity `index`.
    void StartOn(int index) {
        // A failed ASSERT leaves only this helper, not the test that called it. The launch also
        // needs a state without a running session, an open dialog or a closing host.
        ASSERT_TRUE(control_.Launch("Morning").Succeeded());
        for (int i = 0; i < index; ++i) {
            // Moves on through the rig rather than the control, so these steps add no hold and
            // release entries to the host's log.
            rig_.commands.NextActivity();
        }
        // Drops the start and the steps, so the next look at the command log shows only what the
        // test itself caused.
        rig_.commands.Take();
    }

    SessionRig rig_;
    TaskListManager lists_;
    RecordingHost host_;
    // Declared last because it is built from the members above, which are initialised in order of
    // declaration, and it is destroyed before them.
    RemoteControl control_{rig_.session, rig_.commands, lists_, host_};
};

TEST_F(RemoteControlTest, LaunchRunsTheFirstStoredListOfThatNameAsStored) {
    ASSERT_TRUE(control_.Launch("Morning").Succeeded());
    // Index 1 is the first of the two "Morning" lists. The selection comes before the hold, and
    // the start itself appears in the other log, so hold and release stand next to each other
    // here.
    EXPECT_EQ((Log{"SelectList 1", "HoldErrors", "ReleaseErrors"}), host_.calls);
    EXPECT_EQ(Log{"StartSession Morning"}, rig_.commands.Take());
    const RemoteStatus status = control_.GetStatus();
    EXPECT_TRUE(status.running);
    EXPECT_EQ("Morning", status.listName);
    EXPECT_EQ("Vitamins", status.activityName);
    EXPECT_EQ(0, status.activityIndex);
    // Three activities tell this list from its namesake, which has one.
    EXPECT_EQ(3, status.activityCount);
}

TEST_F(RemoteControlTest, LaunchRefusesWhatTheLaunchButtonWouldNotRun) {
    struct Case {
        std::string name;
        Error error;
        std::string message;
    };
    // Names are compared as plain text: another letter case, a trailing space, a path or quotation
    // marks simply match no stored list.
    const Case cases[] = {
        {"", Error::InvalidArgs, "No list name was given."},
        {"morning", Error::NoSuchList, "There is no list named \"morning\"."},  // exact case
        {"Morning ", Error::NoSuchList, "There is no list named \"Morning \"."},
        {"../Content.sdb", Error::NoSuchList, "There is no list named \"../Content.sdb\"."},
        {"x' OR '1'='1", Error::NoSuchList, "There is no list named \"x' OR '1'='1\"."},
        {"Empty", Error::NotAvailable, "The list \"Empty\" has no activities to launch."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = control_.Launch(c.name);
        EXPECT_EQ(c.error, result.error);
        EXPECT_EQ(c.message, result.message);
    }
    // Neither log has an entry, so these refusals came before the selection and before any errors
    // were held.
    EXPECT_TRUE(rig_.commands.calls.empty());
    EXPECT_TRUE(host_.calls.empty());

    // Done after the loop, because a running session would change the answer for "Empty": the
    // running check comes before the one for activities.
    StartOn(0);
    const auto again = control_.Launch("Morning");
    EXPECT_EQ(Error::NotAvailable, again.error);
    EXPECT_EQ("A session is already running: stop it first.", again.message);
    EXPECT_TRUE(rig_.commands.calls.empty());
}

// The bus carries a refusal in English whatever the language of either
// side; the command line reads it in its own, the list's name filled in.
TEST_F(RemoteControlTest, RefusalsTravelInEnglishAndReadInTheUsersLanguage) {
    // The table leaves out the message for a missing name, which lets the last case show that an
    // untranslated text stays in English.
    const testing::TableTranslator german({
        {"There is no list named \"%s\".", "Es gibt keine Liste namens „%s“."},
        {"The list \"%s\" has no activities to launch.", "Die Liste „%s“ ist leer."},
        {"A session is already running: stop it first.", "Es läuft bereits eine Sitzung."},
    });
    struct Case {
        std::string name;
        std::string sent;
        std::string shown;
    };
    // The name "100%s sure" contains a placeholder itself. It must come through unchanged in both
    // languages, so the name has to be inserted as text and not read again as a pattern.
    const Case cases[] = {
        {"100%s sure", "There is no list named \"100%s sure\".",
         "Es gibt keine Liste namens „100%s sure“."},
        {"Empty", "The list \"Empty\" has no activities to launch.", "Die Liste „Empty“ ist leer."},
        {"", "No list name was given.", "No list name was given."},  // not in the catalog
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = control_.Launch(c.name);
        EXPECT_EQ(c.sent, result.message);
        // The name has to be handed over again, since the message alone doesn't tell which part of
        // it is the list's name.
        EXPECT_EQ(c.shown, RemoteControl::ShownMessage(result.message, c.name));
    }
    StartOn(0);
    EXPECT_EQ("Es läuft bereits eine Sitzung.",
              RemoteControl::ShownMessage(control_.Launch("Morning").message, "Morning"));
    // A message about another list, or from the bus itself, is left alone.
    EXPECT_EQ("There is no list named \"A\".",
              RemoteControl::ShownMessage("There is no list named \"A\".", "B"));
    EXPECT_EQ("Timeout was reached", RemoteControl::ShownMessage("Timeout was reached", ""));
}

// Each command runs only where the display's menu offers it: on the
// reminder (index 0), a timer in the middle (1) and the last timer (2).
TEST_F(RemoteControlTest, SessionCommandsFollowTheMenusRules) {
    using Method = std::function<RemoteControl::Result(RemoteControl&)>;
    // A std::function holds both plain member pointers and the lambda that supplies ShowDisplay's
    // argument, so one loop can run them all. `call` is the entry expected in the command log.
    struct Case {
        const char* name;
        Method method;
        const char* call;
        bool availableOn[3];
    };
    // Most refusals in the first column come from the activity being a reminder, but Previous is
    // refused there because nothing comes before it.
    const Case cases[] = {
        {"TogglePause", &RemoteControl::TogglePause, "TogglePause", {false, true, true}},
        {"Next", &RemoteControl::Next, "NextActivity", {true, true, true}},
        {"Previous", &RemoteControl::Previous, "PreviousActivity", {false, true, true}},
        {"Restart", &RemoteControl::Restart, "RestartActivity", {false, true, true}},
        {"MarkCompleted",
         &RemoteControl::MarkCompleted,
         "MarkActivityCompleted",
         {true, false, false}},
        {"AddMinute", &RemoteControl::AddMinute, "AddMinute", {false, true, true}},
        {"Stop", &RemoteControl::Stop, "StopSession", {true, true, true}},
        {"ShowDisplay",
         [](RemoteControl& c) { return c.ShowDisplay(false); },
         "ShowDisplay 0",
         {true, true, true}},
    };
    for (const Case& c : cases) {
        for (int index = 0; index < 3; ++index) {
            SCOPED_TRACE(std::string(c.name) + " on activity " + std::to_string(index));
            // Each pair gets a fresh session, since Next, Previous and MarkCompleted can change
            // the activity and Stop ends the session.
            StartOn(index);
            const auto result = c.method(control_);
            EXPECT_EQ(c.availableOn[index], result.Succeeded()) << result.message;
            if (c.availableOn[index]) {
                // Compares the whole log, so a command that ran something besides its own call
                // would fail too.
                EXPECT_EQ(Log{c.call}, rig_.commands.Take());
            } else {
                EXPECT_EQ(Error::NotAvailable, result.error);
                EXPECT_FALSE(result.message.empty());
                EXPECT_TRUE(rig_.commands.Take().empty());
            }
            // Without this the next StartOn would be refused, because a session would still be
            // running. It is also called where the command has already ended the session, and the
            // Take below drops whatever it logged.
            rig_.commands.StopSession();
            rig_.commands.Take();
        }
    }
}

TEST_F(RemoteControlTest, WithoutASessionTheSessionCommandsSaySo) {
    using Method = std::function<RemoteControl::Result(RemoteControl&)>;
    // Launch is absent because it needs no session, and ShowMainWindow and Quit because they are
    // not session commands.
    const Method methods[] = {&RemoteControl::TogglePause,
                              &RemoteControl::Next,
                              &RemoteControl::Previous,
                              &RemoteControl::Restart,
                              &RemoteControl::MarkCompleted,
                              &RemoteControl::AddMinute,
                              &RemoteControl::Stop,
                              [](RemoteControl& c) { return c.ShowDisplay(true); }};
    for (const Method& method : methods) {
        const auto result = method(control_);
        EXPECT_EQ(Error::NotAvailable, result.error);
        // The message matters as much as the error here, since NotAvailable is also the answer for
        // a command refused within a session.
        EXPECT_EQ("No session is running.", result.message);
    }
    EXPECT_TRUE(rig_.commands.calls.empty());
}

TEST_F(RemoteControlTest, NextOnTheLastActivityFinishesTheSession) {
    // Index 2 is the last of the three activities, so one more step has nowhere to go and ends the
    // session.
    StartOn(2);
    ASSERT_TRUE(control_.Next().Succeeded());
    EXPECT_FALSE(control_.GetStatus().running);
    // A second Next meets no session and is refused instead of starting anything again.
    EXPECT_EQ("No session is running.", control_.Next().message);
}

TEST_F(RemoteControlTest, AnOpenDialogRefusesAllButShowingTheFrameAndQuitting) {
    StartOn(1);
    host_.dialogOpen = true;
    // All five calls are made while the list is being built, before the loop looks at the first
    // result. Launch would also be refused for the running session, but the dialog is checked
    // earlier and decides the answer.
    for (const auto& result : {control_.Launch("Morning"), control_.TogglePause(), control_.Next(),
                               control_.Stop(), control_.ShowDisplay(false)}) {
        EXPECT_EQ(Error::DialogOpen, result.error);
        EXPECT_EQ("Quillmark has a dialog open: answer or close it, then try again.",
                  result.message);
    }
    EXPECT_TRUE(rig_.commands.calls.empty());
    // The status can still be read with a dialog open, and index 1 shows that the refused Next
    // moved nothing.
    EXPECT_EQ(1, control_.GetStatus().activityIndex);

    // Removes the selection, hold and release left by StartOn's launch, so only the two requests
    // below are compared.
    host_.calls.clear();
    EXPECT_TRUE(control_.ShowMainWindow().Succeeded());
    EXPECT_TRUE(control_.Quit().Succeeded());
    EXPECT_EQ((Log{"ShowMainWindow", "Quit"}), host_.calls);
}

// The caller hears of a failed store in the answer, before any box opens.
TEST_F(RemoteControlTest, ACommandThatCouldNotStoreIsAnsweredWithWhatFailed) {
    StartOn(1);
    host_.calls.clear();
    // Set after StartOn, whose launch would otherwise collect these reports and fail with them.
    host_.errorsOfTheCommand = {
        {"Unable to save session data.", "File: /d/Content.sdb\nReason: disk full"},
        {"Unable to save application settings.", "File: /d/Settings.xml\nReason: disk full"}};
    const auto stopped = control_.Stop();
    EXPECT_EQ(Error::SaveFailed, stopped.error);
    // Within a report the title and the details are separated by a line break, and between the two
    // reports there is an empty line.
    EXPECT_EQ(
        "Unable to save session data.\nFile: /d/Content.sdb\nReason: disk full\n\n"
        "Unable to save application settings.\nFile: /d/Settings.xml\nReason: disk full",
        stopped.message);
    EXPECT_STREQ("org.quillmark.Quillmark1.Error.SaveFailed",
                 RemoteControl::ErrorName(stopped.error));
    EXPECT_EQ((Log{"HoldErrors", "ReleaseErrors"}), host_.calls);
    // The stop did run. SaveFailed tells of what could not be stored, not of a command that was
    // refused.
    EXPECT_EQ(Log{"StopSession"}, rig_.commands.Take());

    // Nothing held back: a plain success; a refusal holds nothing.
    ASSERT_TRUE(control_.Launch("Morning").Succeeded());
    // The launch above succeeded because the stop had ended the session and the reports had been
    // handed over. Clearing the log leaves only what the refused launch might add.
    host_.calls.clear();
    EXPECT_EQ(Error::NotAvailable, control_.Launch("Morning").error);
    EXPECT_TRUE(host_.calls.empty());
}

TEST_F(RemoteControlTest, OnceClosingNothingMoreRuns) {
    StartOn(1);
    host_.calls.clear();
    ASSERT_TRUE(control_.Quit().Succeeded());
    // The first Quit has set the host to closing, so the second succeeds without a call, and the
    // log checked below holds a single entry.
    EXPECT_TRUE(control_.Quit().Succeeded());  // asked twice, ends once
    EXPECT_EQ(Error::Closing, control_.Next().error);
    // Showing the window gets past an open dialog but not past a program that is ending.
    EXPECT_EQ(Error::Closing, control_.ShowMainWindow().error);
    EXPECT_EQ(Log{"Quit"}, host_.calls);
    EXPECT_TRUE(rig_.commands.calls.empty());
}

// The next reminder of the watch, with or without a session: its list and
// its local time with the offset of that day; the command line's line.
TEST_F(RemoteControlTest, TheStatusTellsTheNextReminder) {
    // No watch has been set yet, so the reminder fields are still empty and the line falls back to
    // its general text.
    EXPECT_EQ("", control_.GetStatus().nextReminderList);
    EXPECT_EQ("No list has a schedule.", control_.GetStatus().FormatNextReminderLine());

    testing::ScopedTimeZone zone("Europe/Berlin");
    const SystemTimeZone system;
    testing::FakeWallClock clock;
    ASSERT_TRUE(clock.SetLocal("2026-03-28 08:00:00"));  // the Saturday before summer time
    testing::FakeWallAlarm alarm;
    ReminderWatch watch(lists_, clock, system, alarm);
    control_.SetReminders(&watch);
    watch.Refresh();
    // A watch is set now, but no list has a schedule, so the status still names no reminder. This
    // snapshot is the starting point for the comparison further down.
    const RemoteStatus none = control_.GetStatus();
    EXPECT_EQ("", none.nextReminderTime);

    // Done by 07:00, less 600 + 900 seconds of timers, gives a reminder at 06:35. Saturday's has
    // passed at 08:00, so the next one is Sunday's, after the change to summer time, which is why
    // its offset is +02:00.
    lists_.GetList(1)->SetSchedule(
        {{ScheduleRule::kEveryDay, 7 * 60, ScheduleRule::Kind::DoneBy}});
    watch.Refresh();
    const RemoteStatus next = control_.GetStatus();
    EXPECT_EQ("Morning", next.nextReminderList);
    EXPECT_EQ("2026-03-29T06:35:00+02:00", next.nextReminderTime);  // 25 minutes of timers
    EXPECT_EQ("Next: Morning at 2026-03-29 06:35", next.FormatNextReminderLine());
    // The list and the time are two fields of the status but are announced under one property
    // name.
    EXPECT_EQ(std::vector<std::string>{"NextReminder"},
              RemoteStatus::ChangedProperties(none, next));

    StartOn(1);
    EXPECT_EQ("Morning", control_.GetStatus().nextReminderList) << "a session changes nothing";
    // The watch is local and goes away at the end of this body, before the fixture's control, so
    // the pointer is taken back.
    control_.SetReminders(nullptr);
}

// The pause of the user's absence is told apart from the user's own, for
// as long as nobody has touched it.
TEST_F(RemoteControlTest, TellsAPauseWhileAwayAndWhy) {
    testing::TempDir dir;
    Settings settings(dir.File("Settings.xml"), 1280, 800, "Sans", rig_.wallClock);
    AwayPause away(rig_.session, rig_.commands, settings, rig_.clock, rig_.wallClock, nullptr);
    control_.SetAway(&away);
    StartOn(1);
    // Taken before the absence, so the later comparison lists exactly the three properties the
    // pause changes.
    const RemoteStatus running = control_.GetStatus();

    away.Away(AwayCause::ScreenLocked);
    RemoteStatus status = control_.GetStatus();
    EXPECT_TRUE(status.paused);
    EXPECT_TRUE(status.pausedWhileAway);
    EXPECT_EQ("screen-locked", status.awayReason);
    // The clock is never advanced in this test, so the full ten minutes of Stretch remain in each
    // of these lines.
    EXPECT_EQ("Morning: Stretch, 00:10:00 left, paused (screen locked) (activity 2 of 3)",
              status.FormatLine());
    EXPECT_EQ((std::vector<std::string>{"Paused", "PausedWhileAway", "AwayReason"}),
              RemoteStatus::ChangedProperties(running, status));
    away.Back(AwayCause::ScreenLocked);
    EXPECT_TRUE(control_.GetStatus().pausedWhileAway) << "still that pause once back";

    // The first call ends the pause made for the absence. The second makes one of the user's own,
    // which looks the same in `paused` but has no reason.
    rig_.commands.TogglePause();  // resumed, then paused by the user
    rig_.commands.TogglePause();
    status = control_.GetStatus();
    EXPECT_FALSE(status.pausedWhileAway);
    EXPECT_EQ("", status.awayReason);
    EXPECT_EQ("Morning: Stretch, 00:10:00 left, paused (activity 2 of 3)", status.FormatLine());

    // Resumes the session, so the suspension below finds it running and the pause can be put down
    // to it.
    rig_.commands.TogglePause();
    away.Away(AwayCause::Suspended);
    status = control_.GetStatus();
    EXPECT_EQ("suspended", status.awayReason);
    EXPECT_EQ("Morning: Stretch, 00:10:00 left, paused (suspended) (activity 2 of 3)",
              status.FormatLine());

    // Ends the pause for the suspension, so that being idle can cause one of its own.
    away.Resume();
    settings.SetPauseWhenIdleMinutes(5);
    // The idle time given matches the five-minute setting above, expressed in milliseconds.
    away.Away(AwayCause::Idle, 5 * 60000);
    status = control_.GetStatus();
    EXPECT_EQ("idle", status.awayReason);
    EXPECT_EQ("Morning: Stretch, 00:10:00 left, paused (idle) (activity 2 of 3)",
              status.FormatLine());
    // `away` is destroyed at the end of this body while the control lives on, so it must not keep
    // the pointer.
    control_.SetAway(nullptr);
}

// The bus answers the reminder asked last, as its buttons do; with none
// asked, or minutes no button would give, it says so.
TEST_F(RemoteControlTest, SnoozeAndSkipAnswerTheReminderAskedLast) {
    // Writes a list's name when its question is asked and the name with a leading dash when it is
    // withdrawn, so one log shows both in order.
    class Asker : public ReminderAsker {
    public:
        void Ask(const ReminderQuestion& q) override { log.push_back(q.list->GetName()); }
        void Withdraw(const TaskList& list) override { log.push_back("-" + list.GetName()); }
        Log log;
    } asker;
    testing::ScopedTimeZone zone("Europe/Berlin");
    const SystemTimeZone system;
    testing::FakeWallClock clock;
    testing::FakeWallAlarm alarm;
    ReminderQuestions questions(clock, system, alarm, asker);
    const auto empty = lists_.GetList(0);
    const auto morning = lists_.GetList(1);
    // The fake clock counts milliseconds, while reminders are given in seconds.
    const std::int64_t now = clock.now / 1000;

    // No questions object has been set, so this goes through the null test. The loop after it
    // reaches the same refusal with an object that has nothing to ask.
    for (const auto& result : {control_.SnoozeReminder(5), control_.SkipReminder()}) {
        EXPECT_EQ(Error::NotAvailable, result.error) << "no questions at all";
    }
    control_.SetQuestions(&questions);
    for (const auto& result : {control_.SnoozeReminder(5), control_.SkipReminder()}) {
        EXPECT_EQ(Error::NotAvailable, result.error);
        EXPECT_EQ("No reminder is waiting for an answer.", result.message);
    }
    // "Morning" falls due second, which makes it the reminder asked last and the first to be
    // answered below.
    questions.Due(ListReminder{empty, Reminder{now, now, 0}});
    questions.Due(ListReminder{morning, Reminder{now, now, 0}});
    // The values just outside the range on either side. A reminder is waiting by now, so only the
    // number of minutes can be the reason for the refusal.
    for (const std::uint32_t minutes : {0u, 1441u}) {
        EXPECT_EQ(Error::InvalidArgs, control_.SnoozeReminder(minutes).error) << minutes;
    }
    host_.dialogOpen = true;
    EXPECT_EQ(Error::DialogOpen, control_.SkipReminder().error);
    host_.dialogOpen = false;
    EXPECT_EQ((Log{"Empty", "Morning"}), asker.log) << "nothing answered yet";

    EXPECT_TRUE(control_.SnoozeReminder(1440).Succeeded());
    // 1440 minutes are 86400 seconds, a whole day later. The snooze went to "Morning", the
    // question asked last.
    EXPECT_EQ(now + 1440 * 60, questions.SnoozedUntil(*morning));
    EXPECT_TRUE(control_.SkipReminder().Succeeded());
    // With "Morning" out of the way, "Empty" is the last one still asked, so the skip goes to it.
    EXPECT_TRUE(questions.IsSkippedToday(*empty));
    EXPECT_EQ((Log{"Empty", "Morning", "-Morning", "-Empty"}), asker.log);
    // Both questions have been answered, so the control is back to having none waiting.
    EXPECT_EQ(Error::NotAvailable, control_.SkipReminder().error);
    control_.SetQuestions(nullptr);
}

TEST(RemoteStatusTest, ReportsTheTimeLeftNowAndTheStateOfTheSession) {
    SessionRig rig;
    rig.Start({SessionRig::Timer("Stretch", 90), SessionRig::Reminder("Water")});
    rig.session.SetCountdownShown(false);  // asleep: no ticks, the clock is read
    // 90 - 20 leaves 70 seconds, although no tick has counted them down, so the status cannot rely
    // on a stored countdown.
    rig.clock.AdvanceSeconds(20);
    rig.commands.TogglePause();
    RemoteStatus status = RemoteStatus::From(rig.session);
    EXPECT_EQ(70, status.secondsLeft);
    EXPECT_TRUE(status.paused);
    EXPECT_EQ("Morning: Stretch, 00:01:10 left, paused (activity 1 of 2)", status.FormatLine());

    EXPECT_FALSE(status.awaitingCompletion);

    // A reminder has no time left to tell, and runs even in a paused session.
    rig.commands.NextActivity();
    status = RemoteStatus::From(rig.session);
    EXPECT_TRUE(status.awaitingCompletion);
    // The timer was paused when the session moved on, but the reminder counts as running, so
    // `paused` has to be false again.
    EXPECT_FALSE(status.paused);
    EXPECT_EQ(0, status.secondsLeft);
    EXPECT_EQ("Morning: Water, waiting to be marked completed (activity 2 of 2)",
              status.FormatLine());

    rig.commands.StopSession();
    status = RemoteStatus::From(rig.session);
    EXPECT_FALSE(status.running);
    EXPECT_EQ("", status.listName);
    // Without a session the index is -1, since 0 would name the first activity.
    EXPECT_EQ(-1, status.activityIndex);
    EXPECT_EQ("No session is running.", status.FormatLine());
}

// Overtime is signalled as it begins and ends, its seconds never; the line
// tells them.
TEST(RemoteStatusTest, OvertimeIsAPropertyThatChangesOnlyAsItBeginsAndEnds) {
    SessionRig rig;
    // Three seconds are short enough to step across the end: two leave one second to go, and the
    // third begins the overtime.
    rig.Start({SessionRig::Timer("Stretch", 3), SessionRig::Timer("Read", 60)});
    rig.commands.SetCountOvertime(true);
    rig.Run(2);
    const RemoteStatus before = RemoteStatus::From(rig.session);
    rig.Run(1);
    const RemoteStatus over = RemoteStatus::From(rig.session);
    EXPECT_TRUE(over.overtime);
    EXPECT_EQ(0, over.secondsLeft);
    // The seconds left changed too, from 1 to 0, but only the start of the overtime is reported.
    EXPECT_EQ(std::vector<std::string>{"Overtime"}, RemoteStatus::ChangedProperties(before, over));
    rig.Run(37);
    const RemoteStatus later = RemoteStatus::From(rig.session);
    // 37 more seconds of overtime change nothing that is announced, yet the line below shows them
    // because it is made from the full status.
    EXPECT_TRUE(RemoteStatus::ChangedProperties(over, later).empty());
    EXPECT_EQ("Morning: Stretch, +00:37 overtime, running (activity 1 of 2)", later.FormatLine());

    rig.commands.AddMinute();
    const RemoteStatus added = RemoteStatus::From(rig.session);
    // The added minute counts from now: 60 seconds are left, not 60 less the 37 already spent in
    // overtime.
    EXPECT_EQ(60, added.secondsLeft);
    EXPECT_EQ(std::vector<std::string>{"Overtime"}, RemoteStatus::ChangedProperties(later, added));
}

// The status line's words are the command line's language; its order too.
TEST(RemoteStatusTest, TheLineIsInTheUsersLanguage) {
    // The numbered placeholders let a translation change the order. This one begins with the state
    // and puts the list after the position, so arguments filled in by order of appearance would
    // end up in the wrong places.
    const testing::TableTranslator french({
        {"%1$s: %2$s, %3$s left, %4$s (activity %5$d of %6$d)",
         "%4$s : %2$s (%5$d/%6$d) dans %1$s, %3$s restant"},
        {"paused", "en pause"},
    });
    SessionRig rig;
    rig.Start({SessionRig::Timer("Stretch", 90), SessionRig::Reminder("Water")});
    rig.commands.TogglePause();
    EXPECT_EQ("en pause : Stretch (1/2) dans Morning, 00:01:30 restant",
              RemoteStatus::From(rig.session).FormatLine());
}

// The signal goes out when the activity or its state changes, never for the
// time alone.
TEST(RemoteStatusTest, ChangedPropertiesLeaveOutTheTimeLeft) {
    SessionRig rig;
    rig.Start({SessionRig::Timer("Stretch", 90), SessionRig::Timer("Read", 60),
               SessionRig::Reminder("Water"), SessionRig::Timer("Rest", 60)});
    const RemoteStatus started = RemoteStatus::From(rig.session);
    // Compared with an empty status, as for a listener that has heard nothing yet. Properties that
    // still have their initial values, such as Paused, are left out.
    EXPECT_EQ((std::vector<std::string>{"Running", "ListName", "ActivityName", "ActivityIndex",
                                        "ActivityCount"}),
              RemoteStatus::ChangedProperties(RemoteStatus(), started));

    rig.Run(5);
    const RemoteStatus later = RemoteStatus::From(rig.session);
    // Makes sure the time really moved on, as the empty comparison below would otherwise prove
    // nothing.
    EXPECT_NE(started.secondsLeft, later.secondsLeft);
    EXPECT_TRUE(RemoteStatus::ChangedProperties(started, later).empty());

    rig.commands.TogglePause();
    EXPECT_EQ(std::vector<std::string>{"Paused"},
              RemoteStatus::ChangedProperties(later, RemoteStatus::From(rig.session)));
    rig.commands.TogglePause();
    rig.commands.NextActivity();
    // Still compared with `later`: the pause was switched on and off again in between, so only the
    // move to the next timer is left.
    EXPECT_EQ((std::vector<std::string>{"ActivityName", "ActivityIndex"}),
              RemoteStatus::ChangedProperties(later, RemoteStatus::From(rig.session)));

    // Onto a reminder and, marked completed, off it again.
    const RemoteStatus read = RemoteStatus::From(rig.session);
    rig.commands.NextActivity();
    const RemoteStatus reminder = RemoteStatus::From(rig.session);
    EXPECT_EQ((std::vector<std::string>{"ActivityName", "AwaitingCompletion", "ActivityIndex"}),
              RemoteStatus::ChangedProperties(read, reminder));
    // Marking the reminder completed moves on to "Rest" by itself, which is why the name and the
    // index change along with AwaitingCompletion.
    rig.commands.MarkActivityCompleted();
    EXPECT_EQ((std::vector<std::string>{"ActivityName", "AwaitingCompletion", "ActivityIndex"}),
              RemoteStatus::ChangedProperties(reminder, RemoteStatus::From(rig.session)));
}

}  // namespace
}  // namespace quillmark

namespace quillmark {
namespace {

// EndsAt as a listener hears it, second by second: at the start, the end and
// the turns that move it, and once a minute while a pause moves it on;
// never while the session runs to plan.
TEST_F(RemoteControlTest, EndsAtIsSignalledWhenItMovesAndOnceAMinuteWhilePaused) {
    control_.SetWallClock(&rig_.wallClock);
    RemoteStatus announced = control_.GetStatus();
    // A clock is set but no session runs, and 0 stands for no end.
    EXPECT_EQ(0, announced.endsAt);
    std::vector<std::int64_t> told;  // each EndsAt sent, as seconds from the start
    const std::int64_t start = rig_.wallClock.now / 1000;
    // Plays the sender of the signal. Each status is compared with what was last announced, not
    // with the one from a second ago, so small movements can add up until they are worth sending.
    // An end of 0 is recorded as -1 to keep it apart from an end at the start time.
    auto notify = [&] {
        const RemoteStatus now = control_.GetStatus();
        const auto changed = RemoteStatus::ChangedProperties(announced, now);
        announced = RemoteStatus::Announced(announced, now);
        if (std::find(changed.begin(), changed.end(), "EndsAt") != changed.end()) {
            told.push_back(now.endsAt == 0 ? -1 : now.endsAt - start);
        }
    };
    // Moves the wall clock and the session on together, one second at a time, and looks after each
    // step, so a signal sent too often would show up in `told`.
    auto live = [&](int seconds) {
        for (int i = 0; i < seconds; ++i) {
            rig_.wallClock.AdvanceSeconds(1);
            rig_.Run(1);
            notify();
        }
    };
    StartOn(1);  // Stretch (600) then Read (900); the reminder before them is past
    notify();
    // 600 + 900 seconds from the start, announced once when the session begins.
    EXPECT_EQ((std::vector<std::int64_t>{1500}), told);
    live(120);
    EXPECT_EQ(1u, told.size()) << "run to plan, the end stays";

    rig_.commands.TogglePause();
    notify();
    live(179);
    // After 179 seconds of pause the end has moved from 1500 to 1679, but only the whole minutes,
    // 1560 and 1620, were sent. The next would be due one second later.
    EXPECT_EQ((std::vector<std::int64_t>{1500, 1560, 1620}), told);
    rig_.commands.TogglePause();
    notify();
    // Resuming sends the exact end, 1500 + 179, without waiting for the minute to fill.
    EXPECT_EQ(1679, told.back()) << "resumed: the end as it is now";
    live(30);
    rig_.commands.NextActivity();  // the rest of Stretch skipped
    notify();
    // 329 seconds have gone by since the start, and the 900 of Read are still to come, so the end
    // moves forward to 1229.
    EXPECT_EQ(120 + 179 + 30 + 900, told.back());
    rig_.commands.StopSession();
    notify();
    EXPECT_EQ(-1, told.back());
    EXPECT_EQ(0, control_.GetStatus().endsAt);
    // The whole sequence is 1500, 1560, 1620, 1679, 1229 and -1, so the 30 seconds after the pause
    // added nothing.
    EXPECT_EQ(6u, told.size());
}

}  // namespace
}  // namespace quillmark
