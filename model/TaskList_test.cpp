/*
 * Checks list editing, options and copying on TaskList, then finding, naming and storing lists on
 * TaskListManager. The activity tests build a list of one-letter activities with ListOf, edit it,
 * and compare the resulting order as one string from Names. Further assertions look at GUIDs and
 * parent GUIDs, since the order alone would not show a copy that shares its identity with the
 * source. The last test turns a manager into stored rows and reads them into a second manager.
 */
#include "model/TaskList.h"

#include <cctype>

#include <gtest/gtest.h>

#include "model/StoredListsReader.h"
#include "model/TaskListManager.h"
#include "tests/StoreSamples.h"

namespace quillmark {
namespace {

// "A B C": the activity names in order.
std::string Names(const TaskList& list) {
    std::string names;
    for (int i = 0; i < list.GetActivityCount(); ++i) {
        names += (i == 0 ? "" : " ") + list.GetActivity(i)->GetName();
    }
    return names;
}

// Makes a timer of each character, named by it, so "ABC" gives three activities. The -1 appends,
// which keeps them in the order of the string.
std::shared_ptr<TaskList> ListOf(const std::string& names) {
    auto list = std::make_shared<TaskList>("Morning");
    for (const char name : names) {
        list->AddActivity(ActivityType::Timer, std::string(1, name), -1);
    }
    return list;
}

TEST(TaskListTest, AddActivityInsertsAfterTheGivenPositionOrAppends) {
    // The indexes cover the boundary: 1 is the last that inserts in the middle of three, 2 is the
    // last activity and 7 lies outside, and both of those append.
    const struct {
        int afterIndex;
        const char* expected;
    } cases[] = {{-1, "A B C x"}, {0, "A x B C"}, {1, "A B x C"}, {2, "A B C x"}, {7, "A B C x"}};
    for (const auto& c : cases) {
        auto list = ListOf("ABC");
        auto added = list->AddActivity(ActivityType::Reminder, "x", c.afterIndex);
        EXPECT_EQ(c.expected, Names(*list)) << "after " << c.afterIndex;
        EXPECT_EQ(list->GetGuid(), added->GetParentGuid());
        EXPECT_EQ(ActivityType::Reminder, added->GetType());
    }
}

TEST(TaskListTest, MovesRemovesAndDuplicatesByIndexIgnoringOutsideIndexes) {
    // The lambdas capture nothing, so they convert to the plain function pointer and one table can
    // hold different edits.
    const struct {
        const char* name;
        void (*edit)(TaskList&);
        const char* expected;
    } cases[] = {
        {"move down", [](TaskList& l) { l.MoveActivity(0, 1); }, "B A C"},
        {"move up", [](TaskList& l) { l.MoveActivity(2, 1); }, "A C B"},
        {"move to end", [](TaskList& l) { l.MoveActivity(0, 2); }, "B C A"},
        {"move past end", [](TaskList& l) { l.MoveActivity(0, 3); }, "A B C"},
        {"move from outside", [](TaskList& l) { l.MoveActivity(-1, 0); }, "A B C"},
        {"remove", [](TaskList& l) { l.RemoveActivity(1); }, "A C"},
        {"remove outside", [](TaskList& l) { l.RemoveActivity(3); }, "A B C"},
        {"remove negative", [](TaskList& l) { l.RemoveActivity(-1); }, "A B C"},
        {"duplicate", [](TaskList& l) { l.DuplicateActivity(1); }, "A B B C"},
        {"duplicate last", [](TaskList& l) { l.DuplicateActivity(2); }, "A B C C"},
        {"duplicate outside", [](TaskList& l) { l.DuplicateActivity(3); }, "A B C"},
    };
    // A new list for each case keeps one edit from changing the start of the next.
    for (const auto& c : cases) {
        auto list = ListOf("ABC");
        c.edit(*list);
        EXPECT_EQ(c.expected, Names(*list)) << c.name;
    }
    EXPECT_EQ(nullptr, ListOf("ABC")->GetActivity(3));
}

TEST(TaskListTest, DuplicatedActivityGetsANewGuidInTheSameList) {
    auto list = ListOf("ABC");
    // Set before the copy is made, so the 90 found in the copy must have come from the original.
    list->GetActivity(1)->SetDuration(90);
    list->DuplicateActivity(1);
    const auto original = list->GetActivity(1);
    const auto copy = list->GetActivity(2);
    EXPECT_NE(original->GetGuid(), copy->GetGuid());
    EXPECT_EQ(list->GetGuid(), copy->GetParentGuid());
    EXPECT_EQ(90, copy->GetDuration());
}

TEST(TaskListTest, DuplicatedListOwnsNewActivities) {
    auto source = ListOf("AB");
    const auto copy = source->Duplicate();
    EXPECT_EQ("Morning", copy->GetName());
    EXPECT_NE(source->GetGuid(), copy->GetGuid());
    // Stops the test here when the copy has too few activities, as the loop below dereferences
    // GetActivity(0) and GetActivity(1).
    ASSERT_EQ("A B", Names(*copy));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(copy->GetGuid(), copy->GetActivity(i)->GetParentGuid());
        EXPECT_NE(source->GetActivity(i)->GetGuid(), copy->GetActivity(i)->GetGuid());
        EXPECT_EQ(source->GetGuid(), source->GetActivity(i)->GetParentGuid());
    }
}

TEST(TaskListTest, OptionsKeepNamesTheyDoNotKnowAndGoWithACopy) {
    TaskList list("L");
    EXPECT_FALSE(list.CountsOvertime());
    list.SetOptions({{"count_overtime", "yes"}, {"from_a_newer_version", "7"}});
    EXPECT_FALSE(list.CountsOvertime()) << "only \"true\" turns it on";

    list.SetCountsOvertime(true);
    EXPECT_TRUE(list.CountsOvertime());
    EXPECT_EQ("true", list.GetOption(TaskList::kCountsOvertime));
    EXPECT_EQ("7", list.GetOption("from_a_newer_version"));

    const auto copy = list.Duplicate();
    EXPECT_EQ(list.GetOptions(), copy->GetOptions());
    EXPECT_TRUE(copy->GetSchedule().empty());

    // Off is the default, which is not kept; the other name stays.
    list.SetCountsOvertime(false);
    EXPECT_FALSE(list.CountsOvertime());
    EXPECT_EQ((TaskList::Options{{"from_a_newer_version", "7"}}), list.GetOptions());
    EXPECT_TRUE(copy->CountsOvertime()) << "a copy's options are its own";
}

TEST(TaskListManagerTest, FindsListsIgnoringCaseAndDuplicatesAtTheEnd) {
    TaskListManager manager;
    manager.AddList("One");
    auto two = manager.AddList("Two");
    manager.AddList("Three");

    std::string lower = two->GetGuid();
    // The lowered GUID differs from the stored one in letter case at most. The cast to unsigned
    // char is needed because std::tolower takes no negative values other than EOF.
    for (auto& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(1, manager.FindListIndex(lower));
    EXPECT_EQ(-1, manager.FindListIndex("no such guid"));

    const auto copy = manager.DuplicateList(1);
    ASSERT_EQ(4, manager.GetListCount());
    EXPECT_EQ(copy, manager.GetList(3));
    EXPECT_EQ("Two", copy->GetName());
    EXPECT_EQ(nullptr, manager.DuplicateList(4));
    EXPECT_EQ(nullptr, manager.DuplicateList(-1));
    EXPECT_EQ(4, manager.GetListCount());

    manager.RemoveList(0);
    manager.RemoveList(9);
    // Removing index 0 moved "Two" from 1 to 0 and left three lists, so 3 is now outside.
    EXPECT_EQ(two, manager.GetList(0));
    EXPECT_EQ(nullptr, manager.GetList(3));
}

TEST(TaskListManagerTest, AFreeNameCountsUpPastTheNamesTaken) {
    TaskListManager manager;
    // Names are compared exactly: "Morning (2)" is passed over, but "morning (3)" leaves "Morning
    // (3)" free. "Walk (2)" does not make "Walk" taken.
    for (const char* name :
         {"Morning", "Morning (2)", "Evening", "morning (3)", "Walk (2)", "Éveil"}) {
        manager.AddList(name);
    }
    // With "Éveil" and 6, the whole name fits but is taken, so 6 - 4 = 2 characters remain before
    // " (2)". Counting bytes would keep only "É", which takes two in UTF-8.
    const struct {
        const char* name;
        std::size_t maxLength;
        const char* free;
    } cases[] = {
        {"Focus", 250, "Focus"},
        {"Morning", 250, "Morning (3)"},  // names differ in case
        {"Evening", 250, "Evening (2)"},
        {"Walk", 250, "Walk"},
        {"Walk (2)", 250, "Walk (2) (2)"},
        {"Morning", 9, "Morni (2)"},  // cut to leave room for the number
        {"Evening", 5, "Eveni"},      // free once cut
        {"Éveil", 6, "Év (2)"},       // never cut inside a character
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.free, manager.FreeListName(c.name, c.maxLength)) << c.name;
    }
}

TEST(TaskListManagerTest, ListsSurviveTheirStoredRows) {
    TaskListManager manager;
    auto morning = manager.AddList("Morning's \"best\"");
    auto timer = morning->AddActivity(ActivityType::Timer, "Quiet Study Time", -1);
    timer->SetDuration(1800);
    ActivityColour colour;
    colour.red = 8;
    colour.green = 192;
    colour.alpha = 255;
    timer->SetBackgroundColour(colour);
    morning->AddActivity(ActivityType::Reminder, "Water plants", -1);
    manager.AddList("Empty");
    manager.AddList("Evening")->AddActivity(ActivityType::Timer, "Read", -1);

    const StoredLists rows = manager.ToStoredLists();
    ASSERT_EQ(3u, rows.lists.size());
    EXPECT_EQ(manager.GetList(0)->GetGuid(), rows.lists[0].guid);
    EXPECT_EQ("Morning's \"best\"", rows.lists[0].name);
    EXPECT_EQ("", rows.lists[0].settings);
    // List by list, so the empty list's place shows in no activity row.
    std::string parents;
    // Turns each row's parent GUID back into a list index: two activities under list 0, none under
    // 1, one under 2.
    for (const auto& activity : rows.activities) {
        parents += std::to_string(manager.FindListIndex(activity.parentGuid)) + " ";
    }
    EXPECT_EQ("0 0 2 ", parents);

    // The reader fills a second, empty manager, so what the comparison finds there can have come
    // only from the rows.
    TaskListManager read;
    StoredListsReader(read).AddRows(rows);
    EXPECT_EQ(testing::DescribeLists(manager), testing::DescribeLists(read));
}

}  // namespace
}  // namespace quillmark
