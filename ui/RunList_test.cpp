/*
 * Checks the run list's edits, the row each one selects, the command states and the duration
 * texts. Most list tests start from the three-entry fixture and compare the order of names after
 * each step, so the steps inside a test build on one another. The text tests run tables of seconds
 * against expected sentences. One test builds its entries from a TaskList to show that edits stay
 * in the run list.
 */
#include "ui/RunList.h"

#include <gtest/gtest.h>

#include "model/TaskList.h"

namespace quillmark {
namespace {

// The constructor call carries no duration, so the seconds are set on the finished activity.
std::shared_ptr<Activity> Timer(const std::string& name, std::int32_t seconds) {
    auto activity = std::make_shared<Activity>(ActivityType::Timer, name, "");
    activity->SetDuration(seconds);
    return activity;
}

std::shared_ptr<Activity> Reminder(const std::string& name) {
    return std::make_shared<Activity>(ActivityType::Reminder, name, "");
}

// Reduces the list to its names in row order, so that one comparison checks both content and order
// and a failure prints both.
std::vector<std::string> Names(const RunList& list) {
    std::vector<std::string> names;
    for (const auto& activity : list.GetEntries()) {
        names.push_back(activity->GetName());
    }
    return names;
}

// A morning routine: two timers and a reminder.
class RunListTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so edits never carry over. The timers add up
    // to 4500 seconds, that is 1 hour and 15 minutes.
    RunList list_{{Timer("Stretch", 1800), Timer("Study", 2700), Reminder("Vitamins")}};
};

// The cases cover singular and plural forms and units left out at zero: 7201 has no minutes part.
// Three timers of 86399 make 259197 seconds, which stay 71 hours and are not turned into days.
TEST(RunListTotalTimeTest, SpellsOutTheTimersTotal) {
    const struct {
        std::vector<std::int32_t> timers;
        const char* text;
    } cases[] = {
        {{3725}, "Total time: 1 hour, 2 minutes, 5 seconds."},
        {{120}, "Total time: 2 minutes."},
        {{7201}, "Total time: 2 hours, 1 second."},
        {{3600}, "Total time: 1 hour."},
        {{61}, "Total time: 1 minute, 1 second."},
        {{1}, "Total time: 1 second."},
        {{1800, 2700}, "Total time: 1 hour, 15 minutes."},
        {{86399, 86399, 86399}, "Total time: 71 hours, 59 minutes, 57 seconds."},
    };
    for (const auto& c : cases) {
        RunList::Entries entries;
        for (std::int32_t seconds : c.timers) {
            entries.push_back(Timer("t", seconds));
        }
        entries.push_back(Reminder("r"));  // counts nothing
        // The first timer labels a failing case, so each case needs at least one timer.
        EXPECT_EQ(c.text, RunList(entries).GetTotalTimeText()) << c.timers.front();
    }
}

// A list with entries but no timers still has a total, namely zero, while an empty list gets a
// sentence of its own.
TEST(RunListTotalTimeTest, RemindersOnlyAndEmpty) {
    EXPECT_EQ("Total time: 0 minutes.",
              RunList({Reminder("Vitamins"), Reminder("Water")}).GetTotalTimeText());
    EXPECT_EQ("No activities remaining.", RunList({}).GetTotalTimeText());
}

TEST_F(RunListTest, DuplicateInsertsACloneAfterTheRowAndSelectsIt) {
    EXPECT_EQ(1, list_.Duplicate(0));
    EXPECT_EQ((std::vector<std::string>{"Stretch", "Stretch", "Study", "Vitamins"}), Names(list_));
    const auto& entries = list_.GetEntries();
    // The clone keeps the GUID but is a separate object, so the pointers differ.
    EXPECT_EQ(entries[0]->GetGuid(), entries[1]->GetGuid());
    EXPECT_NE(entries[0], entries[1]);
    // The clone's 1800 seconds count as well: 1800 + 1800 + 2700 = 6300.
    EXPECT_EQ("Total time: 1 hour, 45 minutes.", list_.GetTotalTimeText());
    // The list has four rows by now, so row 3 is the last and its clone becomes row 4.
    EXPECT_EQ(4, list_.Duplicate(3));  // the last row
}

// Each removal works on what the one before left: three rows, then two, then one. The last call
// empties the list, and -1 then means that no row can be selected.
TEST_F(RunListTest, RemoveSelectsTheNextRowOrTheNewLast) {
    EXPECT_EQ(1, list_.Remove(1));
    EXPECT_EQ((std::vector<std::string>{"Stretch", "Vitamins"}), Names(list_));
    EXPECT_EQ(0, list_.Remove(1));   // the last row
    EXPECT_EQ(-1, list_.Remove(0));  // the only row
    EXPECT_EQ("No activities remaining.", list_.GetTotalTimeText());
    EXPECT_FALSE(list_.GetCommandStates(-1).launch);
}

// Both moves carry Stretch: the first puts Study above it, the second takes it from row 1 to row
// 2. The two refused moves at the ends must leave that order alone.
TEST_F(RunListTest, MovesSelectTheMovedEntryAndStopAtTheEnds) {
    EXPECT_EQ(0, list_.MoveUp(1));
    EXPECT_EQ((std::vector<std::string>{"Study", "Stretch", "Vitamins"}), Names(list_));
    EXPECT_EQ(2, list_.MoveDown(1));
    EXPECT_EQ((std::vector<std::string>{"Study", "Vitamins", "Stretch"}), Names(list_));
    EXPECT_EQ(std::nullopt, list_.MoveUp(0));
    EXPECT_EQ(std::nullopt, list_.MoveDown(2));
    EXPECT_EQ((std::vector<std::string>{"Study", "Vitamins", "Stretch"}), Names(list_));
}

TEST_F(RunListTest, EditsWithoutASelectionChangeNothing) {
    // Besides -1 for no selection, 3 is the first row past the end of three entries and 42 lies
    // far beyond it.
    for (int row : {-1, 3, 42}) {
        EXPECT_EQ(std::nullopt, list_.Duplicate(row)) << row;
        EXPECT_EQ(std::nullopt, list_.Remove(row)) << row;
        EXPECT_EQ(std::nullopt, list_.MoveUp(row)) << row;
        EXPECT_EQ(std::nullopt, list_.MoveDown(row)) << row;
    }
    EXPECT_EQ((std::vector<std::string>{"Stretch", "Study", "Vitamins"}), Names(list_));
}

// Launching stays possible in each case, even without a selection, because the list is never empty
// here.
TEST_F(RunListTest, CommandStatesFollowTheSelection) {
    using S = RunList::CommandStates;
    const struct {
        int selected;
        S states;
    } cases[] = {
        {-1, S{false, false, false, false, true}},
        {0, S{true, true, false, true, true}},
        {1, S{true, true, true, true, true}},
        {2, S{true, true, true, false, true}},
    };
    // The fields are compared one by one because CommandStates defines no comparison, which also
    // shows the field that differs.
    for (const auto& c : cases) {
        const S got = list_.GetCommandStates(c.selected);
        EXPECT_EQ(c.states.duplicate, got.duplicate) << c.selected;
        EXPECT_EQ(c.states.remove, got.remove) << c.selected;
        EXPECT_EQ(c.states.moveUp, got.moveUp) << c.selected;
        EXPECT_EQ(c.states.moveDown, got.moveDown) << c.selected;
        EXPECT_EQ(c.states.launch, got.launch) << c.selected;
    }
    // A single row is first and last at once, so neither move applies.
    const S single = RunList({Reminder("Vitamins")}).GetCommandStates(0);
    EXPECT_FALSE(single.moveUp);
    EXPECT_FALSE(single.moveDown);
}

TEST_F(RunListTest, EditsNeverReachTheStoredList) {
    TaskList stored("Morning");
    stored.AddActivity(ActivityType::Timer, "Stretch", -1)->SetDuration(1800);
    stored.AddActivity(ActivityType::Reminder, "Vitamins", -1);
    RunList::Entries entries;
    for (int i = 0; i < stored.GetActivityCount(); ++i) {
        entries.push_back(stored.GetActivity(i));
    }
    // The run list gets its own vector of pointers, while the activities are shared with stored.
    // The edits turn Stretch, Vitamins into Vitamins and a clone of Stretch, and stored must still
    // hold both originals in their old order.
    RunList list(entries);
    list.Duplicate(0);
    list.MoveDown(1);
    list.Remove(0);
    ASSERT_EQ(2, stored.GetActivityCount());
    EXPECT_EQ("Stretch", stored.GetActivity(0)->GetName());
    EXPECT_EQ(1800, stored.GetActivity(0)->GetDuration());
    EXPECT_EQ("Vitamins", stored.GetActivity(1)->GetName());
}

// The cases sit on both sides of the one-hour limit, 3599 and 3725, and include zero and an hour
// count of three digits.
TEST(FormatDurationTest, MinutesAndSecondsOrHoursToo) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{1800, "30:00"}, {5, "00:05"},    {3725, "01:02:05"},   {36000, "10:00:00"},
                 {0, "00:00"},    {3599, "59:59"}, {360000, "100:00:00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.text, FormatDuration(c.seconds)) << c.seconds;
    }
}

}  // namespace
}  // namespace quillmark
