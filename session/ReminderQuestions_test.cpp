#include "session/ReminderQuestions.h"

#include <string>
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
        morning_ = lists_.AddList("Morning");
        morning_->SetSchedule({{ScheduleRule::kEveryDay, 7 * 60, ScheduleRule::Kind::StartAt}});
        evening_ = lists_.AddList("Evening");
        evening_->SetSchedule({{ScheduleRule::kEveryDay, 7 * 60, ScheduleRule::Kind::StartAt}});
    }

    // The reminder of `list` planned at the local time `planned` today, told
    // when the clock shows `now`.
    void DueAt(const std::shared_ptr<TaskList>& list, const std::string& planned,
               const std::string& now) {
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
        DateTimeTextAt(*alarm_.at / 1000, text);
        return text;
    }

    testing::ScopedTimeZone zone_{"Europe/Berlin"};
    testing::FakeWallClock clock_;
    testing::FakeWallAlarm alarm_;
    SystemTimeZone system_;
    TaskListManager lists_;
    RecordingAsker asker_;
    ReminderQuestions questions_{clock_, system_, alarm_, asker_};
    std::shared_ptr<TaskList> morning_;
    std::shared_ptr<TaskList> evening_;
};

TEST_F(ReminderQuestionsTest, AReminderIsAskedUnlessItIsHalfAnHourLate) {
    struct Case {
        const char* now;
        Log asked;
    };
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
    EXPECT_EQ((Log{"Morning 07:00", "Evening 07:00", "Morning 08:00"}), asker_.log);
    ASSERT_EQ(2u, questions_.Asking().size());
    EXPECT_EQ(evening_, questions_.Asking()[0].list);
    EXPECT_EQ(morning_, questions_.Asking()[1].list);
}

TEST_F(ReminderQuestionsTest, ASnoozeAsksAgainOnItsOwnAlarm) {
    DueAt(morning_, "2026-01-02 07:00:00", "2026-01-02 07:00:00");
    clock_.AdvanceSeconds(20);
    EXPECT_TRUE(questions_.Snooze(*morning_, 5));
    EXPECT_EQ((Log{"Morning 07:00", "-Morning"}), asker_.log);
    EXPECT_TRUE(questions_.Asking().empty());
    EXPECT_EQ("2026-01-02 07:05:20", SnoozeAlarm());

    clock_.AdvanceSeconds(300);
    ASSERT_TRUE(alarm_.Ring());
    EXPECT_EQ((Log{"Morning 07:00", "-Morning", "Morning 07:05"}), asker_.log);
    EXPECT_EQ("not armed", SnoozeAlarm());
    EXPECT_FALSE(questions_.SnoozedUntil(*morning_));

    // Only what is asked can be answered.
    EXPECT_FALSE(questions_.Snooze(*evening_, 5));
    EXPECT_FALSE(questions_.Skip(*evening_));
    EXPECT_FALSE(questions_.Snooze(*morning_, 0));
}

TEST_F(ReminderQuestionsTest, TwoSnoozesRingInTurnAndASleptThroughOneIsDropped) {
    DueAt(morning_, "2026-01-02 07:00:00", "2026-01-02 07:00:00");
    DueAt(evening_, "2026-01-02 07:00:00", "2026-01-02 07:00:00");
    questions_.Snooze(*morning_, 10);
    questions_.Snooze(*evening_, 5);
    EXPECT_EQ("2026-01-02 07:05:00", SnoozeAlarm());
    clock_.SetLocal("2026-01-02 07:05:00");
    ASSERT_TRUE(alarm_.Ring());
    EXPECT_EQ("Evening 07:05", asker_.log.back());
    EXPECT_EQ("2026-01-02 07:10:00", SnoozeAlarm());
    // The machine slept past the other one by more than half an hour.
    clock_.SetLocal("2026-01-02 07:45:00");
    ASSERT_TRUE(alarm_.Ring());
    EXPECT_EQ("Evening 07:05", asker_.log.back());
    EXPECT_EQ(1u, questions_.Asking().size());
}

TEST_F(ReminderQuestionsTest, SkipTodayDropsTheListsRemindersUntilMidnight) {
    DueAt(morning_, "2026-01-02 07:00:00", "2026-01-02 07:00:00");
    EXPECT_TRUE(questions_.Skip(*morning_));
    EXPECT_TRUE(questions_.IsSkippedToday(*morning_));
    DueAt(morning_, "2026-01-02 23:59:00", "2026-01-02 23:59:00");
    DueAt(evening_, "2026-01-02 23:59:00", "2026-01-02 23:59:00");
    DueAt(morning_, "2026-01-03 00:00:00", "2026-01-03 00:00:00");
    EXPECT_EQ((Log{"Morning 07:00", "-Morning", "Evening 23:59", "Morning 00:00"}), asker_.log);
    EXPECT_FALSE(questions_.IsSkippedToday(*morning_));
}

TEST_F(ReminderQuestionsTest, ARunningSessionDefersRemindersUntilItEnds) {
    DueAt(evening_, "2026-01-02 06:50:00", "2026-01-02 06:50:00");
    questions_.SessionStarted(nullptr);  // a Quick Timer
    EXPECT_EQ((Log{"Evening 06:50", "-Evening"}), asker_.log);
    DueAt(morning_, "2026-01-02 07:00:00", "2026-01-02 07:00:00");
    DueAt(morning_, "2026-01-02 07:10:00", "2026-01-02 07:10:00");
    EXPECT_EQ(2u, asker_.log.size()) << "nothing interrupts the session";
    ASSERT_EQ(2u, questions_.Waiting().size());

    // Ends long after: asked all the same, once per list, saying when.
    clock_.SetLocal("2026-01-02 08:00:00");
    questions_.SessionEnded();
    EXPECT_EQ((Log{"Evening 06:50", "-Evening", "Evening 06:50 late", "Morning 07:10 late"}),
              asker_.log);
    EXPECT_TRUE(questions_.Waiting().empty());
    questions_.SessionEnded();
    EXPECT_EQ(4u, asker_.log.size());
}

TEST_F(ReminderQuestionsTest, StartingTheListAnyWayEndsItsQuestion) {
    DueAt(morning_, "2026-01-02 07:00:00", "2026-01-02 07:00:00");
    DueAt(evening_, "2026-01-02 07:00:00", "2026-01-02 07:00:00");
    questions_.SessionStarted(morning_);
    EXPECT_EQ((Log{"Morning 07:00", "Evening 07:00", "-Morning", "-Evening"}), asker_.log);
    questions_.SessionEnded();
    EXPECT_EQ("Evening 07:00", asker_.log.back());
    EXPECT_EQ(1u, questions_.Asking().size());

    // A snoozed list started before its snooze ends is not asked again.
    questions_.Snooze(*evening_, 5);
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
    questions_.ForgetRemoved(lists_);
    EXPECT_EQ("not armed", SnoozeAlarm());
    lists_.RemoveList(0);
    questions_.ForgetRemoved(lists_);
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
    evening_->SetSchedule({});
    auto evening = lists_.AddList("Evening");
    evening->SetSchedule({{ScheduleRule::kWeekdays, 7 * 60, ScheduleRule::Kind::StartAt}});
    lists_.AddList("Unscheduled");
    for (const Case& c : cases) {
        ReminderQuestions questions(clock_, system_, alarm_, asker_);
        asker_.log.clear();
        ASSERT_TRUE(clock_.SetLocal(c.now));
        questions.AskMissed(lists_);
        EXPECT_EQ(c.asked, asker_.log) << c.now;
    }
}

}  // namespace
}  // namespace quillmark
