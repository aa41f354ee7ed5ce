/*
 * Checks one activity from creation through copying, its text forms and its stored row. The text
 * tests run tables of inputs against a known starting state, so a field that parsing must leave
 * alone shows up as clearly as one it must set. The last test goes furthest: it writes a row,
 * feeds it to StoredListsReader and compares the activity that arrives in the TaskListManager with
 * the original.
 */
#include "model/Activity.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "model/StoredListsReader.h"
#include "model/TaskListManager.h"

namespace quillmark {
namespace {

// Takes ints so that the tables can use plain literals. The casts keep only the low eight bits, so
// arguments should lie in 0..255; 256 would become 0.
ActivityColour Colour(int r, int g, int b, int a) {
    ActivityColour c;
    c.red = static_cast<std::uint8_t>(r);
    c.green = static_cast<std::uint8_t>(g);
    c.blue = static_cast<std::uint8_t>(b);
    c.alpha = static_cast<std::uint8_t>(a);
    return c;
}

// 36 upper-case hexadecimal digits in groups 8-4-4-4-12.
bool IsGuidText(const std::string& text) {
    // 32 digits and 4 dashes make 36 characters. Checking the length first also means that a short
    // text cannot pass merely because its characters so far are right.
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The groups put the dashes at 8, then 8+1+4 = 13, 18 and 23.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
        if (dash ? c != '-' : !hex) {
            return false;
        }
    }
    return true;
}

TEST(ActivityTest, NewActivityHasAGuidAndZeroColours) {
    Activity activity(ActivityType::Timer, "Stretch", "LIST-GUID");
    EXPECT_TRUE(IsGuidText(activity.GetGuid())) << activity.GetGuid();
    EXPECT_EQ(Colour(0, 0, 0, 0), activity.GetForegroundColour());
    EXPECT_EQ(0, activity.GetDuration());
    EXPECT_EQ("LIST-GUID", activity.GetParentGuid());
    // Compares with a second new activity, since a constant of the right form would pass the
    // format check above.
    EXPECT_NE(activity.GetGuid(), Activity(ActivityType::Timer, "x", "").GetGuid());
}

TEST(ActivityTest, CloneKeepsTheGuidAndDuplicateMakesANewOne) {
    Activity original(ActivityType::Reminder, "Water plants", "P");
    original.SetForegroundColour(Colour(1, 2, 3, 4));
    original.SetBackgroundColour(Colour(5, 6, 7, 8));
    original.SetDuration(0);

    const auto clone = original.Clone();
    const auto duplicate = original.Duplicate();
    EXPECT_EQ(original.GetGuid(), clone->GetGuid());
    EXPECT_NE(original.GetGuid(), duplicate->GetGuid());
    for (const auto& copy : {clone, duplicate}) {
        EXPECT_EQ("Water plants", copy->GetName());
        EXPECT_EQ("P", copy->GetParentGuid());
        EXPECT_EQ(ActivityType::Reminder, copy->GetType());
        // The settings text covers all eight colour channels in one comparison.
        EXPECT_EQ(original.FormatSettings(), copy->FormatSettings());
    }
}

TEST(ActivityTest, ColourText) {
    EXPECT_EQ("255,255,255,255", Colour(255, 255, 255, 255).ToText());
    const struct {
        const char* text;
        bool ok;
        ActivityColour expected;  // starting from 9,9,9,9
    } cases[] = {
        {"1,2,3,4", true, Colour(1, 2, 3, 4)},
        {"300,-5,abc,1000", true, Colour(255, 0, 0, 255)},
        {"10,20,30", false, Colour(10, 20, 9, 9)},  // no third ",": blue and alpha kept
        {"", false, Colour(9, 9, 9, 9)},
        {" 7, 8,9,", true, Colour(7, 8, 9, 0)},
    };
    // Starting at 9 tells a channel that was never read from one read as 0. In "300,-5,abc,1000"
    // the values clamp to 255, 0, 0 and 255, because atoi gives 0 for "abc". In " 7, 8,9," atoi
    // skips the blanks, and the empty rest after the last comma gives alpha 0.
    for (const auto& c : cases) {
        ActivityColour colour = Colour(9, 9, 9, 9);
        EXPECT_EQ(c.ok, colour.FromText(c.text)) << c.text;
        EXPECT_EQ(c.expected.ToText(), colour.ToText()) << c.text;
    }
}

TEST(ActivityTest, SettingsTextRoundTripsAndParsesPartially) {
    Activity activity(ActivityType::Timer, "a", "");
    activity.SetForegroundColour(Colour(255, 255, 255, 255));
    activity.SetBackgroundColour(Colour(192, 8, 8, 255));
    EXPECT_EQ("fg_color:255,255,255,255|bg_color:192,8,8,255|", activity.FormatSettings());

    const struct {
        const char* text;
        bool ok;
        const char* settingsAfter;  // starting from all-zero colours
    } cases[] = {
        {"fg_color:1,2,3,4|bg_color:5,6,7,8|", true, "fg_color:1,2,3,4|bg_color:5,6,7,8|"},
        {"BG_Color:5,6,7,8|", true, "fg_color:0,0,0,0|bg_color:5,6,7,8|"},
        {"fg_color:1,2,3,4", true, "fg_color:0,0,0,0|bg_color:0,0,0,0|"},  // no "|"
        {"fg_color:1,2,3,4|junk|bg_color:5,6,7,8|", false, "fg_color:1,2,3,4|bg_color:0,0,0,0|"},
        {"other:1|fg_color:1,2,3,4|tail", true, "fg_color:1,2,3,4|bg_color:0,0,0,0|"},
    };
    // A new activity for each case keeps colours from leaking between them. With "junk" in the
    // middle, the first colour is already set when parsing fails, and the valid bg_color segment
    // after it is never reached. Without any bar the loop does not run at all, which counts as
    // success with nothing set.
    for (const auto& c : cases) {
        Activity parsed(ActivityType::Timer, "b", "");
        EXPECT_EQ(c.ok, parsed.ParseSettings(c.text)) << c.text;
        EXPECT_EQ(c.settingsAfter, parsed.FormatSettings()) << c.text;
    }
}

TEST(ActivityTest, RandomColourIsAnOpaqueScaledBaseColour) {
    // A fixed seed makes the draws repeat from run to run with the same C library.
    std::srand(7);
    for (int i = 0; i < 200; ++i) {
        ActivityColour colour;
        colour.Random();
        EXPECT_EQ(255, colour.alpha);
        // Each channel is a base of 8, 96 or 192 scaled by 0.5..1.245.
        for (int channel : {colour.red, colour.green, colour.blue}) {
            // The bounds are the scaled bases with the fraction dropped: 8 gives 4..9 (9.96), 96
            // gives 48..119 (119.52) and 192 gives 96..239 (239.04). The upper two ranges overlap,
            // so what this rejects is 0..3, 10..47 and 240 upwards.
            const bool fromLow = channel >= 4 && channel <= 9;
            const bool fromMid = channel >= 48 && channel <= 119;
            const bool fromHigh = channel >= 96 && channel <= 239;
            EXPECT_TRUE(fromLow || fromMid || fromHigh) << channel;
        }
    }
}

TEST(ActivityTest, TheStoredRowHoldsEveryFieldAndReadsBackToThem) {
    Activity original(ActivityType::Reminder, "Water plants", "LIST");
    // A reminder normally has duration 0; a different value shows that the row and the reader
    // carry the field whatever the type.
    original.SetDuration(1800);
    original.SetForegroundColour(Colour(250, 1, 2, 3));
    original.SetBackgroundColour(Colour(8, 192, 8, 255));
    const StoredActivityRow row = original.ToStoredRow();
    EXPECT_EQ("1", row.type);
    EXPECT_EQ(original.GetGuid(), row.guid);
    EXPECT_EQ("LIST", row.parentGuid);
    EXPECT_EQ("Water plants", row.name);
    EXPECT_EQ("1800", row.duration);
    EXPECT_EQ("fg_color:250,1,2,3|bg_color:8,192,8,255|", row.settings);

    TaskListManager lists;
    StoredListsReader reader(lists);
    // The activity's parent GUID "LIST" must match a list, or the reader would gather it into the
    // recovered list instead.
    reader.AddList({"LIST", "Morning", ""});
    reader.AddActivity(row);
    // ASSERT rather than EXPECT: the lines below dereference the first list and its first
    // activity, so the test must end here if either is absent.
    ASSERT_EQ(1, lists.GetListCount());
    ASSERT_EQ(1, lists.GetList(0)->GetActivityCount());
    const auto read = lists.GetList(0)->GetActivity(0);
    EXPECT_EQ(ActivityType::Reminder, read->GetType());
    EXPECT_EQ(original.GetGuid(), read->GetGuid());
    EXPECT_EQ("LIST", read->GetParentGuid());
    EXPECT_EQ("Water plants", read->GetName());
    EXPECT_EQ(1800, read->GetDuration());
    EXPECT_EQ(Colour(250, 1, 2, 3), read->GetForegroundColour());
    EXPECT_EQ(Colour(8, 192, 8, 255), read->GetBackgroundColour());
    // No repaired list means the values matched because they were read as written, without a
    // repair rule stepping in.
    EXPECT_TRUE(reader.RepairedLists().empty());
}

}  // namespace
}  // namespace quillmark
