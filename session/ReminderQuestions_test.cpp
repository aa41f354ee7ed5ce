/*
 * Drives ReminderQuestions by hand, with a clock and alarms that move when a test says so, in
 * Berlin time from Friday 2 January 2026. Reminders go in through Due, AskMissed or CatchUp; the
 * results are read from the recording asker's log, from Asking, Waiting and Missed, and from the
 * armed alarm. Both lists of the fixture have a 07:00 rule, so a test can show that what happens
 * to one leaves the other alone. Moving the clock rings nothing: a test sets the time first and
 * then calls Ring or a method. Some tests build further objects on the same clock, alarm and
 * asker, for instance to play a restart.
 */
#include "session/ReminderQuestions.h"

#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "model/TaskList.h"
#include "model/TaskListManager.h"
#include "tests/FakeWallAlarm.h"
#include "tests/FakeWallClock.h"
#include "tests/ScopedTimeZone.h"
#include "util/DateTimeUtility.h"
#include "util/SystemTimeZone.h"

namespace quillmark {
namespace {

// "Morning 07:00" for a question planned then, "Morning 07:00 late" when it
// says so; "-Morning" when it is taken away.
class RecordingAsker : public ReminderAsker {
public:
    void Ask(const ReminderQuestion& q) override {
        std::string text;
        DateTimeTextAt(q.plannedUnixSeconds, text);
        // In "2026-01-02 07:00:00" the time of day starts at offset 11, so five characters give
        // "07:00". The date and the seconds are lost, so equal entries may stand for different
        // days.
        log.push_back(q.list->GetName() + " " + text.substr(11, 5) + (q.late ? " late" : ""));
    }
    void Withdraw(const TaskList& list) override { log.push_back("-" + list.GetName()); }
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

class ReminderQuestionsTest : public ::testing::Test {
protected:
    ReminderQuestionsTest() {
        clock_.SetLocal("2026-01-02 06:00:00");  // a Friday
        // Morning gets index 0 and Evening index 1, which the RemoveList calls below depend on.
        // Rule times are minutes after midnight: 7 * 60 is 07:00, for Evening too, whatever its
        // name.
        morning_ = lists_.AddList("Morning");
        morning_->SetSchedule({{ScheduleRule::kEveryDay, 7 * 60, ScheduleRule::Kind::StartAt}});
        evening_ = lists_.AddList("Evening");
        evening_->SetSchedule({{ScheduleRule::kEveryDay, 7 * 60, ScheduleRule::Kind::StartAt}});
    }

    // The reminder of `list` planned at the local time `planned` today, told
    // when the clock shows `now`.
    void DueAt(const std::shared_ptr<TaskList>& list, const std::string& planned,
               const std::string& now) {
        // The clock serves first as a converter from local text to Unix seconds, then moves to
        // `now` and stays there for the rest of the test. A failed ASSERT leaves this helper but
        // not the test that called it.
        ASSERT_TRUE(clock_.SetLocal(planned));
        const std::int64_t moment = UnixSecondsOf(clock_.now);
        ASSERT_TRUE(clock_.SetLocal(now));
        questions_.Due(ListReminder{list, Reminder{moment, moment, 0}});
    }
    std::string SnoozeAlarm() const {
        if (!alarm_.at) {
            return "not armed";
        }
        std::string text;
        // The alarm holds milliseconds while the text function takes seconds.
        DateTimeTextAt(*alarm_.at / 1000, text);
        return text;
    }

    // Stands first so that the zone is set before the other members are built and is given back
    // after they are gone.
    testing::ScopedTimeZone zone_{"Europe/Berlin"};
    testing::FakeWallClock clock_;
    testing::FakeWallAlarm alarm_;
    // The alarm of a list that starts by itself: it outlives the questions,
    // which cancel it as they go.
    testing::FakeWallAlarm startAlarm_;
    SystemTimeZone system_;
    TaskListManager lists_;
    RecordingAsker asker_;
    // Built from members declared above it and destroyed before them, so it must stay below the
    // clock, the zone, the alarms and the asker.
    ReminderQuestions questions_{clock_, system_, alarm_, asker_};
    std::shared_ptr<TaskList> morning_;
    std::shared_ptr<TaskList> evening_;
};

TEST_F(ReminderQuestionsTest, AReminderIsAskedUnlessItIsHalfAnHourLate) {
    struct Case {
        const char* now;
        Log asked;
    };
    // The edges in seconds after 07:00: 59 is still on time, 60 is late, 1799 is late but asked,
    // and 1800 is no longer asked.
    const Case cases[] = {
        {"2026-01-02 07:00:00", {"Morning 07:00"}},
        {"2026-01-02 07:00:59", {"Morning 07:00"}},
        // A wake from sleep after the moment: the question says when.
        {"2026-01-02 07:01:00", {"Morning 07:00 late"}},
        {"2026-01-02 07:29:59", {"Morning 07:00 late"}},
        {"2026-01-02 07:30:00", {}},
        {"2026-01-02 11:00:00", {}},
    };
    for (const Case& c : cases) {
        // A fresh object for each case, so that no question left from the case before can be
        // replaced or counted.
        ReminderQuestions questions(clock_, system_, alarm_, asker_);
        asker_.log.clear();
        ASSERT_TRUE(clock_.SetLocal("2026-01-02 07:00:00"));
        const std::int64_t moment = UnixSecondsOf(clock_.now);
        ASSERT_TRUE(clock_.SetLocal(c.now));
        questions.Due(ListReminder{morning_, Reminder{moment, moment, 0}});
        EXPECT_EQ(c.asked, asker_.log) << c.now;
        EXPECT_EQ(c.asked.size(), questions.Asking().size()) << c.now;
    }
}

TEST_F(ReminderQuestionsTest, ALaterReminderOfTheSameListReplacesItsQuestion) {
    DueAt(morning_, "2026-01-02 07:00:00", "2026-01-02 07:00:00");
    DueAt(evening_, "2026-01-02 07:00:00", "2026-01-02 07:00:00");
    DueAt(morning_, "2026-01-02 08:00:00", "2026-01-02 08:00:00");
    // The second Morning question comes without a "-Morning" before it: the asker gets the new one
    // in place of the old and is not told to withdraw.
    EXPECT_EQ((Log{"Morning 07:00", "Evening 07:00", "Morning 08:00"}), asker_.log);
    ASSERT_EQ(2u, questions_.Asking().size());
    // The replaced question loses its place and goes to the back, behind Evening.
    EXPECT_EQ(evening_, questions_.Asking()[0].list);
    EXPECT_EQ(morning_, questions_.Asking()[1].list);
}

TEST_F(ReminderQuestionsTest, ASnoozeAsksAgainOnItsOwnAlarm) {
    DueAt(morning_, "2026-01-02 07:00:00", "2026-01-02 07:00:00");
    clock_.AdvanceSeconds(20);
    EXPECT_TRUE(questions_.Snooze(*morning_, 5));
    EXPECT_EQ((Log{"Morning 07:00", "-Morning"}), asker_.log);
    EXPECT_TRUE(questions_.Asking().empty());
    // The five minutes run from the answer, not from the planned moment: 07:00:20 plus 300 seconds
    // is 07:05:20.
    EXPECT_EQ("2026-01-02 07:05:20", SnoozeAlarm());

    clock_.AdvanceSeconds(300);
    ASSERT_TRUE(alarm_.Ring());
    // The question that returns is planned for the end of the snooze, so it reads 07:05 and is not
    // late, although the reminder was for 07:00.
    EXPECT_EQ((Log{"Morning 07:00", "-Morning", "Morning 07:05"}), asker_.log);
    EXPECT_EQ("not armed", SnoozeAlarm());
    EXPECT_FALSE(questions_.SnoozedUntil(*morning_));

    // Only what is asked can be answered.
    EXPECT_FALSE(questions_.Snooze(*evening_, 5));
    EXPECT_FALSE(questions_.Skip(*evening_));
    // Morning is being asked again at this point, so it is the zero minutes that are refused here,
    // not a lack of a question.
    EXPECT_FALSE(questions_.Snooze(*morning_, 0));
}

TEST_F(ReminderQuestionsTest, TwoSnoozesRingInTurnAndASleptThroughOneIsDropped) {
    DueAt(morning_, "2026-01-02 07:00:00", "2026-01-02 07:00:00");
    DueAt(evening_, "2026-01-02 07:00:00", "2026-01-02 07:00:00");
    questions_.Snooze(*morning_, 10);
    questions_.Snooze(*evening_, 5);
    // One alarm serves all the snoozes and is set for the earliest end, here Evening's, though
    // Morning was snoozed first. After that ring it moves on to 07:10.
    EXPECT_EQ("2026-01-02 07:05:00", SnoozeAlarm());
    clock_.SetLocal("2026-01-02 07:05:00");
    ASSERT_TRUE(alarm_.Ring());
    EXPECT_EQ("Evening 07:05", asker_.log.back());
    EXPECT_EQ("2026-01-02 07:10:00", SnoozeAlarm());
    // The machine slept past the other one by more than half an hour.
    clock_.SetLocal("2026-01-02 07:45:00");
    ASSERT_TRUE(alarm_.Ring());
    // Morning's snooze ended at 07:10 and is 35 minutes old at 07:45, so the ring adds nothing to
    // the log. The one question left is Evening's from 07:05.
    EXPECT_EQ("Evening 07:05", asker_.log.back());
    EXPECT_EQ(1u, questions_.Asking().size());
}

TEST_F(ReminderQuestionsTest, SkipTodayDropsTheListsRemindersUntilMidnight) {
    DueAt(morning_, "2026-01-02 07:00:00", "2026-01-02 07:00:00");
    EXPECT_TRUE(questions_.Skip(*morning_));
    EXPECT_TRUE(questions_.IsSkippedToday(*morning_));
    // A skip holds for the local day and for one list: at 23:59 Morning is dropped while Evening
    // is asked, and one minute later, on 3 January, Morning is asked again.
    DueAt(morning_, "2026-01-02 23:59:00", "2026-01-02 23:59:00");
    DueAt(evening_, "2026-01-02 23:59:00", "2026-01-02 23:59:00");
    DueAt(morning_, "2026-01-03 00:00:00", "2026-01-03 00:00:00");
    EXPECT_EQ((Log{"Morning 07:00", "-Morning", "Evening 23:59", "Morning 00:00"}), asker_.log);
    EXPECT_FALSE(questions_.IsSkippedToday(*morning_));
}

TEST_F(ReminderQuestionsTest, ARunningSessionDefersRemindersUntilItEnds) {
    DueAt(evening_, "2026-01-02 06:50:00", "2026-01-02 06:50:00");
    // The start of a session withdraws a standing question but keeps it waiting, beside the
    // reminders that come due while the session runs.
    questions_.SessionStarted(nullptr);  // a Quick Timer
    EXPECT_EQ((Log{"Evening 06:50", "-Evening"}), asker_.log);
    DueAt(morning_, "2026-01-02 07:00:00", "2026-01-02 07:00:00");
    DueAt(morning_, "2026-01-02 07:10:00", "2026-01-02 07:10:00");
    EXPECT_EQ(2u, asker_.log.size()) << "nothing interrupts the session";
    // Three reminders have come, but Morning's 07:10 took the place of its 07:00, which leaves one
    // waiting entry per list.
    ASSERT_EQ(2u, questions_.Waiting().size());

    // Ends long after: asked all the same, once per list, saying when.
    clock_.SetLocal("2026-01-02 08:00:00");
    // Evening is now 70 minutes late and Morning 50. The half-hour limit does not apply to what
    // had to wait for a session.
    questions_.SessionEnded();
    EXPECT_EQ((Log{"Evening 06:50", "-Evening", "Evening 06:50 late", "Morning 07:10 late"}),
              asker_.log);
    EXPECT_TRUE(questions_.Waiting().empty());
    // The first end emptied the waiting list, so a second one asks nothing twice.
    questions_.SessionEnded();
    EXPECT_EQ(4u, asker_.log.size());
}

TEST_F(ReminderQuestionsTest, StartingTheListAnyWayEndsItsQuestion) {
    DueAt(morning_, "2026-01-02 07:00:00", "2026-01-02 07:00:00");
    DueAt(evening_, "2026-01-02 07:00:00", "2026-01-02 07:00:00");
    // Both questions are withdrawn, but to different ends: Morning's is settled by its own start,
    // while Evening's waits and returns when the session ends.
    questions_.SessionStarted(morning_);
    EXPECT_EQ((Log{"Morning 07:00", "Evening 07:00", "-Morning", "-Evening"}), asker_.log);
    questions_.SessionEnded();
    EXPECT_EQ("Evening 07:00", asker_.log.back());
    EXPECT_EQ(1u, questions_.Asking().size());

    // A snoozed list started before its snooze ends is not asked again.
    questions_.Snooze(*evening_, 5);
    // The start clears the snooze along with its alarm. The last "-Evening" in the log comes from
    // the Snooze call, and nothing follows it after the session.
    questions_.SessionStarted(evening_);
    EXPECT_EQ("not armed", SnoozeAlarm());
    questions_.SessionEnded();
    EXPECT_EQ("-Evening", asker_.log.back());
}

TEST_F(ReminderQuestionsTest, ARemovedListIsNeitherAskedNorSnoozedAnyMore) {
    DueAt(morning_, "2026-01-02 07:00:00", "2026-01-02 07:00:00");
    DueAt(evening_, "2026-01-02 07:00:00", "2026-01-02 07:00:00");
    questions_.Snooze(*evening_, 5);
    lists_.RemoveList(1);  // Evening
    // The fixture still holds both lists, so they live on after their removal. ForgetRemoved has
    // to go by what the manager contains, not by whether a list still exists.
    questions_.ForgetRemoved(lists_);
    EXPECT_EQ("not armed", SnoozeAlarm());
    lists_.RemoveList(0);
    questions_.ForgetRemoved(lists_);
    // "-Evening" was logged by the snooze, so forgetting Evening adds no entry and merely disarms
    // the alarm. "-Morning" comes from forgetting a list whose question still stood.
    EXPECT_EQ((Log{"Morning 07:00", "Evening 07:00", "-Evening", "-Morning"}), asker_.log);
    EXPECT_TRUE(questions_.Asking().empty());
}

TEST_F(ReminderQuestionsTest, AtStartAReminderMissedByLessThanHalfAnHourIsAsked) {
    struct Case {
        const char* now;
        Log asked;
    };
    const Case cases[] = {
        {"2026-01-02 06:59:00", {}},
        {"2026-01-02 07:00:00", {"Morning 07:00", "Evening 07:00"}},
        {"2026-01-02 07:29:00", {"Morning 07:00 late", "Evening 07:00 late"}},
        {"2026-01-02 07:30:01", {}},
    };
    // The fixture's Evening stays in the manager without a rule and must stay silent, as must
    // "Unscheduled". The new Evening has a weekday rule, which applies because 2 January is a
    // Friday.
    evening_->SetSchedule({});
    auto evening = lists_.AddList("Evening");
    evening->SetSchedule({{ScheduleRule::kWeekdays, 7 * 60, ScheduleRule::Kind::StartAt}});
    lists_.AddList("Unscheduled");
    for (const Case& c : cases) {
        ReminderQuestions questions(clock_, system_, alarm_, asker_);
        asker_.log.clear();
        ASSERT_TRUE(clock_.SetLocal(c.now));
        // Nothing was watched or restored before this call, so it has to find the passed reminders
        // from the schedules and the clock alone.
        questions.AskMissed(lists_);
        EXPECT_EQ(c.asked, asker_.log) << c.now;
    }
}

// "Morning 07:00" for each missed reminder standing, oldest first.
Log MissedOf(const ReminderQuestions& questions) {
    Log missed;
    for (const MissedReminder& m : questions.Missed()) {
        std::string text;
        DateTimeTextAt(m.plannedUnixSeconds, text);
        missed.push_back(m.list->GetName() + " " + text.substr(11, 5));
    }
    return missed;
}

TEST_F(ReminderQuestionsTest, AReminderTooLateToAskStandsAsMissedUntilTheListsNextOne) {
    int changes = 0;
    questions_.SetChangeHandler([&] { ++changes; });
    DueAt(morning_, "2026-01-02 07:00:00", "2026-01-02 09:00:00");
    EXPECT_TRUE(asker_.log.empty());
    EXPECT_EQ((Log{"Morning 07:00"}), MissedOf(questions_));
    // The test asks that the handler was called, not how often, so extra calls do not break it.
    EXPECT_GT(changes, 0);

    // It stands up to the moment the list's next reminder comes...
    clock_.SetLocal("2026-01-03 06:59:59");
    EXPECT_EQ((Log{"Morning 07:00"}), MissedOf(questions_));
    // Nothing but the clock changes between these checks, so Missed must compare with the present
    // time whenever it is asked.
    clock_.SetLocal("2026-01-03 07:00:00");
    EXPECT_TRUE(MissedOf(questions_).empty());
    // ...which replaces it, asked or missed in turn.
    DueAt(morning_, "2026-01-03 07:00:00", "2026-01-03 08:00:00");
    // The text is the same as before, but this is the reminder of 3 January, an hour late and so
    // missed in its turn.
    EXPECT_EQ((Log{"Morning 07:00"}), MissedOf(questions_));

    // Starting the list ends it; another list's session does not.
    DueAt(evening_, "2026-01-03 07:00:00", "2026-01-03 08:00:00");
    questions_.SessionStarted(nullptr);
    questions_.SessionEnded();
    EXPECT_EQ((Log{"Evening 07:00", "Morning 07:00"}), MissedOf(questions_));
    questions_.SessionStarted(morning_);
    EXPECT_EQ((Log{"Evening 07:00"}), MissedOf(questions_));

    // A list without a schedule any more has nothing missed.
    evening_->SetSchedule({});
    // No call tells the questions of the new schedule. Missed has to look at the list's present
    // rules.
    EXPECT_TRUE(MissedOf(questions_).empty());
}

TEST_F(ReminderQuestionsTest, ACatchUpAsksOrMissesTheLastReminderOfEveryListSinceLastWatched) {
    morning_->SetSchedule({{ScheduleRule::kEveryDay, 7 * 60, ScheduleRule::Kind::StartAt},
                           {ScheduleRule::kEveryDay, 8 * 60, ScheduleRule::Kind::StartAt}});
    evening_->SetSchedule({{ScheduleRule::kEveryDay, 7 * 60 + 50, ScheduleRule::Kind::StartAt}});
    // Watching from 06:00; asleep from before 07:00 to 08:25.
    questions_.Watched();
    clock_.SetLocal("2026-01-02 08:25:00");
    questions_.CatchUp(lists_);
    // At 08:25 Morning's 08:00 is 25 minutes late and still asked, while Evening's 07:50 is 35
    // minutes late and goes to the missed ones.
    EXPECT_EQ((Log{"Morning 08:00 late"}), asker_.log) << "the 07:00 is superseded";
    EXPECT_EQ((Log{"Evening 07:50"}), MissedOf(questions_));

    // Nothing passed since: nothing again, in the same second or later.
    questions_.CatchUp(lists_);
    clock_.AdvanceSeconds(60);
    questions_.CatchUp(lists_);
    EXPECT_EQ(1u, asker_.log.size());

    // The clock set back an hour: the reminders it shows again come again.
    clock_.SetLocal("2026-01-02 07:49:00");
    questions_.CatchUp(lists_);
    clock_.SetLocal("2026-01-02 07:50:00");
    // Evening's 07:50, missed before, has its moment a second time. With a catch-up at 07:49 and
    // another at 07:50 it is on time, so it is asked and no longer counts as missed.
    questions_.CatchUp(lists_);
    EXPECT_EQ("Evening 07:50", asker_.log.back());
    EXPECT_TRUE(MissedOf(questions_).empty());
}

TEST_F(ReminderQuestionsTest, SnoozesSkipsAndMissedRemindersOutliveARestart) {
    // CatchUp asks both lists at 07:00 sharp, which Snooze and Skip need, as they answer only
    // standing questions. The result is the clock's milliseconds, turned into seconds where the
    // memory needs them.
    const std::int64_t stopped = [&] {
        clock_.SetLocal("2026-01-02 07:00:00");
        questions_.CatchUp(lists_);
        questions_.Snooze(*morning_, 5);
        questions_.Skip(*evening_);
        return clock_.now;
    }();
    // Goes through the text and back, so that the cases below use what survives being written
    // down, not the live state.
    const ReminderMemory memory = ParseReminderMemory(ReminderMemoryText(questions_.Memory())).value();
    EXPECT_EQ(1u, memory.snoozedUntil.size());
    EXPECT_EQ(1u, memory.skippedDay.size());

    struct Case {
        const char* restart;
        Log asked;
        const char* snoozeAlarm;
        bool eveningSkipped;
        Log missed;
    };
    const Case cases[] = {
        // The snooze still running rings at its end, also after a restart
        // within the reminder's own second.
        {"2026-01-02 07:00:00", {}, "2026-01-02 07:05:00", true, {}},
        {"2026-01-02 07:02:00", {}, "2026-01-02 07:05:00", true, {}},
        // It ended while the program was not running: asked, saying when.
        {"2026-01-02 07:20:00", {"Morning 07:05 late"}, "not armed", true, {}},
        {"2026-01-02 08:00:00", {}, "not armed", true, {"Morning 07:05"}},
        // The next day: the skip is over, and the reminders passed before
        // the start count as missed.
        {"2026-01-03 09:00:00", {}, "not armed", false, {"Evening 07:00", "Morning 07:00"}},
    };
    for (const Case& c : cases) {
        clock_.now = stopped;
        ASSERT_TRUE(clock_.SetLocal(c.restart));
        asker_.log.clear();
        ReminderQuestions restarted(clock_, system_, alarm_, asker_);
        // Restore comes before AskMissed, so that the snooze and the skip are known when passed
        // reminders are looked for. Without them, a start at 07:02 would ask both 07:00 reminders
        // again.
        restarted.Restore(memory, lists_);
        restarted.AskMissed(lists_);
        EXPECT_EQ(c.asked, asker_.log) << c.restart;
        EXPECT_EQ(c.snoozeAlarm, SnoozeAlarm()) << c.restart;
        EXPECT_EQ(c.eveningSkipped, restarted.IsSkippedToday(*evening_)) << c.restart;
        EXPECT_EQ(c.missed, MissedOf(restarted)) << c.restart;
    }

    // A question left unanswered is asked again, or missed when it is old.
    ReminderMemory unanswered;
    // With everything up to 07:00 accounted for, Morning's reminder of that second is not asked.
    // Evening's returns because it is remembered as unanswered.
    unanswered.watchedUntil = UnixSecondsOf(stopped);
    unanswered.asked[evening_->GetGuid()] = UnixSecondsOf(stopped);
    for (const auto& [restart, asked, missed] :
         {std::tuple<const char*, Log, Log>{"2026-01-02 07:10:00", {"Evening 07:00 late"}, {}},
          {"2026-01-02 08:00:00", {}, {"Evening 07:00"}}}) {
        ASSERT_TRUE(clock_.SetLocal(restart));
        asker_.log.clear();
        ReminderQuestions restarted(clock_, system_, alarm_, asker_);
        restarted.Restore(unanswered, lists_);
        restarted.AskMissed(lists_);
        EXPECT_EQ(asked, asker_.log) << restart;
        EXPECT_EQ(missed, MissedOf(restarted)) << restart;
        // A question asked again is remembered again for the next restart; one that became missed
        // leaves the asked ones.
        EXPECT_EQ(asked.size(), restarted.Memory().asked.size()) << restart;
    }

    // What names no list any more is dropped; a missed reminder is kept.
    ReminderMemory foreign = memory;
    foreign.missed[morning_->GetGuid()] = UnixSecondsOf(stopped);
    // This snooze would end at 07:01, a minute ahead of the clock, so the alarm can stay unarmed
    // only because no list has that name.
    foreign.snoozedUntil = {{"no-such-list", UnixSecondsOf(stopped) + 60}};
    clock_.now = stopped;
    ReminderQuestions restarted(clock_, system_, alarm_, asker_);
    // AskMissed is left out here, so what stands as missed comes from the memory alone.
    restarted.Restore(foreign, lists_);
    EXPECT_EQ("not armed", SnoozeAlarm());
    EXPECT_EQ((Log{"Morning 07:00"}), MissedOf(restarted));
    EXPECT_EQ(foreign.missed, restarted.Memory().missed);
}

TEST_F(ReminderQuestionsTest, AListThatStartsByItselfDoesSoAfterItsNoticeUnlessCancelled) {
    testing::FakeWallAlarm& startAlarm = startAlarm_;
    std::vector<std::string> started;
    morning_->SetStartsByItself(true);
    const auto starts = [&](ReminderQuestions& questions) {
        questions.SetStarter(startAlarm, [&](const std::shared_ptr<TaskList>& list) {
            started.push_back(list->GetName());
        });
    };
    starts(questions_);

    // On time: a notice, then the start at its end.
    DueAt(morning_, "2026-01-02 07:00:00", "2026-01-02 07:00:00");
    DueAt(evening_, "2026-01-02 07:00:00", "2026-01-02 07:00:00");
    ASSERT_EQ(2u, questions_.Asking().size());
    // The notice lasts ten seconds. A start moment of 0 marks a question that waits for an answer.
    // The alarm counts milliseconds, hence 10'000 below.
    EXPECT_EQ(UnixSecondsOf(clock_.now) + 10, questions_.Asking()[0].startsUnixSeconds);
    EXPECT_EQ(0, questions_.Asking()[1].startsUnixSeconds) << "Evening asks";
    ASSERT_TRUE(startAlarm.at);
    EXPECT_EQ(clock_.now + 10'000, *startAlarm.at);
    clock_.AdvanceSeconds(10);
    ASSERT_TRUE(startAlarm.Ring());
    EXPECT_EQ(std::vector<std::string>{"Morning"}, started);
    // The starter in this test records the name and does not call SessionStarted, so the
    // withdrawal comes from the ring itself.
    EXPECT_EQ("-Morning", asker_.log.back());
    EXPECT_EQ(1u, questions_.Asking().size());
    EXPECT_FALSE(questions_.Cancel(*evening_)) << "a question that asks is not cancelled";

    // Cancelled, or answered otherwise, before its end: no start.
    for (const auto answer : {0, 1, 2}) {
        DueAt(morning_, "2026-01-02 08:00:00", "2026-01-02 08:00:00");
        ASSERT_TRUE(startAlarm.at);
        EXPECT_TRUE(answer == 0   ? questions_.Cancel(*morning_)
                    : answer == 1 ? questions_.Snooze(*morning_, 5)
                                  : questions_.Skip(*morning_));
        EXPECT_FALSE(startAlarm.at) << answer;
    }
    EXPECT_EQ(1u, started.size());

    // Asked late, it asks as any other; so does every list without a starter.
    DueAt(morning_, "2026-01-03 07:00:00", "2026-01-03 07:05:00");
    // Five minutes late on 3 January, when the skip is over: Morning is asked but gets no start
    // moment, though it is set to start by itself.
    EXPECT_EQ(0, questions_.Asking().back().startsUnixSeconds);
    ReminderQuestions noStarter(clock_, system_, alarm_, asker_);
    noStarter.Due(ListReminder{morning_, Reminder{UnixSecondsOf(clock_.now),
                                                  UnixSecondsOf(clock_.now), 0}});
    EXPECT_EQ(0, noStarter.Asking().back().startsUnixSeconds);
    EXPECT_FALSE(startAlarm.at);
}

}  // namespace
}  // namespace quillmark
