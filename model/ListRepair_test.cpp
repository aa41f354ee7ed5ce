/*
 * Runs stored rows through StoredListsReader and checks what the repair rules make of them.
 * AddList builds the stored form, Read loads it and collects the names of the repaired lists, and
 * Describe flattens the result to one text that a table can hold. The final test needs no reader:
 * it sets up activities directly and asks CanRun, the condition that repaired activities must
 * meet.
 */
#include "model/ListRepair.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/Activity.h"
#include "model/StoredLists.h"
#include "model/StoredListsReader.h"
#include "model/TaskList.h"
#include "model/TaskListManager.h"

namespace quillmark {
namespace {

// The fields of a stored activity row that the rules read.
struct Row {
    // Text, as in the stored row, so that a case can hold values such as "timer" or an empty type.
    // These are bare pointers: the characters must outlive the Row.
    const char* type;
    const char* name;
    const char* duration;
};

// A list of GUID `guid` holding the rows, appended to `stored`.
void AddList(StoredLists& stored, const std::string& guid, const std::string& listName,
             const std::vector<Row>& rows) {
    stored.lists.push_back({guid, listName, ""});
    for (const Row& row : rows) {
        // The GUID comes from the count of all activities stored so far, so it stays unique across
        // several lists: "A0", "A1" and so on.
        stored.activities.push_back({row.type, "A" + std::to_string(stored.activities.size()), guid,
                                     row.name, row.duration,
                                     "fg_color:1,2,3,255|bg_color:4,5,6,255|"});
    }
}

// The lists read from `stored`; the names of those a rule touched go to
// `repaired`.
TaskListManager Read(const StoredLists& stored, std::vector<std::string>& repaired) {
    TaskListManager lists;
    StoredListsReader reader(lists);
    reader.AddRows(stored);
    // Assignment replaces what the caller's vector held, so one vector can serve several reads.
    repaired = reader.RepairedLists();
    return lists;
}

// "<type> <name> <duration>" per activity of the one list.
std::string Describe(const TaskListManager& lists) {
    std::string text;
    const auto list = lists.GetList(0);
    // A null list ends the loop at once and gives the same empty text as a list without
    // activities.
    for (int i = 0; list && i < list->GetActivityCount(); ++i) {
        const auto a = list->GetActivity(i);
        text += (text.empty() ? "" : "; ") + std::to_string(static_cast<int>(a->GetType())) + " " +
                a->GetName() + " " + std::to_string(a->GetDuration());
    }
    return text;
}

TEST(ListRepairTest, StoredRowsThatBreakTheRulesAreRepairedOrLeftOut) {
    const std::string longName(300, 'x');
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
    // Each case gets its own store, so one row alone decides the outcome. The duration -2147483648
    // has no positive counterpart in 32 bits, which is why 2147483647 is expected for it. Where
    // the type is unknown, the activity goes but its list stays, hence an empty description.
    for (const auto& c : cases) {
        StoredLists stored;
        AddList(stored, "LIST", "Morning", {c.row});
        std::vector<std::string> repaired;
        const TaskListManager lists = Read(stored, repaired);
        EXPECT_EQ(c.read, Describe(lists)) << c.name;
        // The list is reported by name both when a row was changed and when one was left out.
        EXPECT_EQ(c.repaired ? std::vector<std::string>{"Morning"} : std::vector<std::string>{},
                  repaired)
            << c.name;
        // Whatever survives the rules must be runnable, including the repaired timers. The count
        // is 0 for the cases left out, which have no activity to ask.
        if (lists.GetList(0)->GetActivityCount() == 1) {
            EXPECT_TRUE(lists.GetList(0)->GetActivity(0)->CanRun()) << c.name;
        }
    }

    StoredLists longNames;
    // longName lives to the end of the test, so the pointer from c_str() stays valid while AddList
    // copies the text.
    AddList(longNames, "LIST", longName, {{"0", longName.c_str(), "60"}});
    std::vector<std::string> repaired;
    const TaskListManager lists = Read(longNames, repaired);
    EXPECT_EQ(250u, lists.GetList(0)->GetName().size());
    EXPECT_EQ(250u, lists.GetList(0)->GetActivity(0)->GetName().size());
    // The report holds the shortened name of 250 characters, not the stored one of 300, so the
    // name is repaired before it is reported.
    EXPECT_EQ(std::vector<std::string>{std::string(250, 'x')}, repaired);

    // A list without a name, among sound ones: only it is named.
    StoredLists stored;
    AddList(stored, "LIST", "Evening", {{"0", "Read", "60"}});
    // A single space counts as no name. The list has no activities either, so only the name rule
    // can cause the report.
    AddList(stored, "EMPTY", " ", {});
    const TaskListManager two = Read(stored, repaired);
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
    // The enum has a fixed underlying type, so casting 7 is well defined although no enumerator
    // has that value. CanRun's switch matches no case and the result is false, even though the
    // duration of 0 would suit a timer.
    Activity unknown(static_cast<ActivityType>(7), "U", "L");
    EXPECT_FALSE(unknown.CanRun());
}

}  // namespace
}  // namespace quillmark
