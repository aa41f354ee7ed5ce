/*
 * Feeds hand-built trees through TaskListManager::ReadFromRegistry and checks its two results
 * together: the lists left in memory and the names reported as repaired. ListTree wraps the rows
 * of a case in the node layout the reader expects, and Describe flattens what was read into one
 * text for comparison. The last test skips reading and asks CanRun directly which types and
 * durations a session accepts.
 */
#include "model/ListRepair.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/Activity.h"
#include "model/StringRegistry.h"
#include "model/TaskList.h"
#include "model/TaskListManager.h"

namespace quillmark {
namespace {

// One stored activity row as the database hands it over.
struct Row {
    // Kept as raw text so that a case can hold a type or duration that does not parse.
    const char* type;
    const char* name;
    const char* duration;
};

StringRegistry ListTree(const std::string& listName, const std::vector<Row>& rows) {
    StringRegistry root("list_index", "");
    auto list = root.AddChild("activity_list", "LIST");
    list->AddValue("list_name", listName);
    // The reader fails a list that lacks this entry, even though its text is empty.
    list->AddValue("list_settings", "");
    int n = 0;
    for (const Row& row : rows) {
        auto node = list->AddChild("activity", row.type);
        node->AddValue("id", "A" + std::to_string(n++));
        node->AddValue("parent_id", "LIST");
        node->AddValue("name", row.name);
        node->AddValue("duration", row.duration);
        node->AddValue("settings", "fg_color:1,2,3,255|bg_color:4,5,6,255|");
    }
    return root;
}

// "<type> <name> <duration>" per activity of the one list.
std::string Describe(const TaskListManager& lists) {
    std::string text;
    const auto list = lists.GetList(0);
    // An absent list and a list without activities both give an empty text, which is what a
    // left-out row expects.
    for (int i = 0; list && i < list->GetActivityCount(); ++i) {
        const auto a = list->GetActivity(i);
        text += (text.empty() ? "" : "; ") + std::to_string(static_cast<int>(a->GetType())) + " " +
                a->GetName() + " " + std::to_string(a->GetDuration());
    }
    return text;
}

TEST(ListRepairTest, StoredRowsThatBreakTheRulesAreRepairedOrLeftOut) {
    const std::string longName(300, 'x');
    // The most negative 32-bit duration, -2147483648, has no positive counterpart in an int, so
    // its expected result is the nearest one, 2147483647. A left-out row counts as a repair too,
    // so "repaired" is true for it although nothing is read.
    const struct {
        const char* name;
        Row row;
        const char* read;  // "" when left out
        bool repaired;
    } cases[] = {
        {"a sound timer", {"0", "Stretch", "90"}, "0 Stretch 90", false},
        {"a sound reminder", {"1", "Water", "0"}, "1 Water 0", false},
        {"a zero-length timer is the user's own", {"0", "Open end", "0"}, "0 Open end 0", false},
        {"a negative timer", {"0", "Stretch", "-30"}, "0 Stretch 30", true},
        {"the most negative timer", {"0", "Stretch", "-2147483648"}, "0 Stretch 2147483647", true},
        {"a reminder's duration is not read", {"1", "Water", "-5"}, "1 Water -5", false},
        {"an empty timer name", {"0", "", "60"}, "0 Untitled Timer 60", true},
        {"an all-space reminder name", {"1", "   ", "0"}, "1 Untitled Reminder 0", true},
        {"a one-character name is kept", {"1", "W", "0"}, "1 W 0", false},
        {"a type the program does not know", {"2", "Future", "60"}, "", true},
        {"a negative type", {"-1", "Odd", "60"}, "", true},
        {"a type that is no number", {"timer", "Odd", "60"}, "", true},
        {"an empty type", {"", "Odd", "60"}, "", true},
        {"a type with spaces around", {" 1 ", "Water", "0"}, "1 Water 0", false},
    };
    for (const auto& c : cases) {
        // A fresh manager and vector per case, so no case sees the lists or names of the one
        // before.
        TaskListManager lists;
        std::vector<std::string> repaired;
        ASSERT_TRUE(lists.ReadFromRegistry(ListTree("Morning", {c.row}), &repaired)) << c.name;
        EXPECT_EQ(c.read, Describe(lists)) << c.name;
        EXPECT_EQ(c.repaired ? std::vector<std::string>{"Morning"} : std::vector<std::string>{},
                  repaired)
            << c.name;
        // A row that was left out gives a list of zero activities, with nothing to ask.
        if (lists.GetList(0)->GetActivityCount() == 1) {
            EXPECT_TRUE(lists.GetList(0)->GetActivity(0)->CanRun()) << c.name;
        }
    }

    TaskListManager lists;
    std::vector<std::string> repaired;
    // The same 300 characters serve as list name and activity name, so both are cut to 250.
    ASSERT_TRUE(lists.ReadFromRegistry(ListTree(longName, {{"0", longName.c_str(), "60"}}),
                                       &repaired));
    EXPECT_EQ(250u, lists.GetList(0)->GetName().size());
    EXPECT_EQ(250u, lists.GetList(0)->GetActivity(0)->GetName().size());
    // The report carries the name after the cut, not the stored one.
    EXPECT_EQ(std::vector<std::string>{std::string(250, 'x')}, repaired);

    // A list without a name, among sound ones: only it is named.
    StringRegistry root = ListTree("Evening", {{"0", "Read", "60"}});
    root.AddChild("activity_list", "EMPTY")->AddValue("list_name", " ");
    // AddValue returns a bool, so the second list has to be fetched again by its index to get its
    // other entry.
    root.GetChild("activity_list", 1)->AddValue("list_settings", "");
    TaskListManager two;
    repaired.clear();
    ASSERT_TRUE(two.ReadFromRegistry(root, &repaired));
    EXPECT_EQ("Untitled List", two.GetList(1)->GetName());
    EXPECT_EQ(std::vector<std::string>{"Untitled List"}, repaired);
}

TEST(ListRepairTest, ASessionCanRunOnlyKnownTypesAndTimersNotBelowZero) {
    Activity timer(ActivityType::Timer, "T", "L");
    timer.SetDuration(-1);
    EXPECT_FALSE(timer.CanRun());
    timer.SetDuration(0);
    EXPECT_TRUE(timer.CanRun());
    Activity reminder(ActivityType::Reminder, "R", "L");
    EXPECT_TRUE(reminder.CanRun());
    // 7 is neither stored type, so it takes the branch for unknown types.
    Activity unknown(static_cast<ActivityType>(7), "U", "L");
    EXPECT_FALSE(unknown.CanRun());
}

}  // namespace
}  // namespace quillmark
