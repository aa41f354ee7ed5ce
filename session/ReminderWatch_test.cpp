#include "session/ReminderWatch.h"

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

class ReminderWatchTest : public ::testing::Test {
protected:
    ReminderWatchTest() {
        clock_.SetLocal("2026-01-02 06:00:00");  // a Friday
        watch_.SetChangeHandler([this] { ++changes_; });
        watch_.SetDueHandler([this](const ListReminder& due) {
            dues_.push_back(due.list->GetName() + " " + Local(due.reminder.unixSeconds));
        });
    }

    // "2026-01-02 07:00:00" for a moment, in Berlin.
    static std::string Local(std::int64_t unixSeconds) {
        std::string text;
        DateTimeTextAt(unixSeconds, text);
        return text;
    }
    std::string ArmedFor() const {
        return alarm_.at ? Local(*alarm_.at / 1000) : "not armed";
    }
    // Moves the clock to the alarm's moment and rings it.
    void RingOnTime() {
        ASSERT_TRUE(alarm_.at);
        clock_.now = *alarm_.at;
        ASSERT_TRUE(alarm_.Ring());
    }

    testing::ScopedTimeZone zone_{"Europe/Berlin"};
    testing::FakeWallClock clock_;
    testing::FakeWallAlarm alarm_;
    SystemTimeZone system_;
    TaskListManager lists_;
    ReminderWatch watch_{lists_, clock_, system_, alarm_};
    int changes_ = 0;
    std::vector<std::string> dues_;
};

TEST_F(ReminderWatchTest, WithoutAScheduleNothingIsArmed) {
    lists_.AddList("Morning");
    watch_.Refresh();
    EXPECT_FALSE(watch_.Next());
    EXPECT_EQ("not armed", ArmedFor());
    EXPECT_EQ(0, changes_);
}

TEST_F(ReminderWatchTest, RingsAtTheReminderThenAtEachMidnightUntilTheNext) {
    auto morning = lists_.AddList("Morning");
    morning->SetSchedule({{ScheduleRule::kWeekdays, 7 * 60, ScheduleRule::Kind::StartAt}});
    watch_.Refresh();
    ASSERT_TRUE(watch_.Next());
    EXPECT_EQ(morning, watch_.Next()->list);
    EXPECT_EQ("2026-01-02 07:00:00", ArmedFor());
    EXPECT_EQ(1, changes_);

    RingOnTime();
    EXPECT_EQ(std::vector<std::string>{"Morning 2026-01-02 07:00:00"}, dues_);
    EXPECT_EQ("2026-01-05 07:00:00", Local(watch_.Next()->reminder.unixSeconds));
    EXPECT_EQ("2026-01-03 00:00:00", ArmedFor()) << "\"Monday\" is the words until midnight";
    EXPECT_EQ(2, changes_);

    // Midnights only say the day again; nothing is due.
    RingOnTime();
    RingOnTime();
    EXPECT_EQ("2026-01-05 00:00:00", ArmedFor());
    EXPECT_EQ(4, changes_);
    RingOnTime();
    EXPECT_EQ("2026-01-05 07:00:00", ArmedFor());
    EXPECT_EQ(1u, dues_.size());
}

TEST_F(ReminderWatchTest, AClockSetWorksTheMomentOutAgain) {
    lists_.AddList("Morning")->SetSchedule(
        {{ScheduleRule::kEveryDay, 7 * 60, ScheduleRule::Kind::StartAt}});
    watch_.Refresh();

    // Set back an hour: the alarm rings early; nothing is due, it is armed
    // for the same moment again.
    clock_.AdvanceSeconds(-3600);
    ASSERT_TRUE(alarm_.Ring());
    EXPECT_TRUE(dues_.empty());
    EXPECT_EQ("2026-01-02 07:00:00", ArmedFor());

    // Set past the moment: it is due, late, and the next comes tomorrow.
    clock_.SetLocal("2026-01-02 07:20:00");
    ASSERT_TRUE(alarm_.Ring());
    EXPECT_EQ(std::vector<std::string>{"Morning 2026-01-02 07:00:00"}, dues_);
    EXPECT_EQ("2026-01-03 00:00:00", ArmedFor());
}

TEST_F(ReminderWatchTest, ARefreshFollowsTheListsAndTellsOnlyOfAChange) {
    auto morning = lists_.AddList("Morning");
    morning->SetSchedule({{ScheduleRule::kEveryDay, 7 * 60, ScheduleRule::Kind::DoneBy}});
    morning->AddActivity(ActivityType::Timer, "Shower", -1)->SetDuration(20 * 60);
    watch_.Refresh();
    EXPECT_EQ("2026-01-02 06:40:00", ArmedFor());
    watch_.Refresh();
    EXPECT_EQ(1, changes_);

    // A longer list starts earlier.
    morning->AddActivity(ActivityType::Timer, "Breakfast", -1)->SetDuration(15 * 60);
    watch_.Refresh();
    EXPECT_EQ("2026-01-02 06:25:00", ArmedFor());
    EXPECT_EQ(2, changes_);

    // Another list's earlier rule takes over; its removal gives the first back.
    lists_.AddList("Early")->SetSchedule(
        {{ScheduleRule::kEveryDay, 6 * 60 + 10, ScheduleRule::Kind::StartAt}});
    watch_.Refresh();
    EXPECT_EQ("Early", watch_.Next()->list->GetName());
    lists_.RemoveList(1);
    watch_.Refresh();
    EXPECT_EQ(morning, watch_.Next()->list);
    EXPECT_EQ(4, changes_);

    // The same reminder of a renamed list is news too.
    morning->SetName("Mornings");
    watch_.Refresh();
    EXPECT_EQ(5, changes_);

    morning->SetSchedule({});
    watch_.Refresh();
    EXPECT_FALSE(watch_.Next());
    EXPECT_EQ("not armed", ArmedFor());
    EXPECT_EQ(6, changes_);
}

}  // namespace
}  // namespace quillmark
