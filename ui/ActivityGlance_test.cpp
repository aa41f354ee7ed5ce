/*
 * Checks the short, spoken, total and row texts against literal expectations. Each test takes the
 * English texts first, while no table translator exists, then constructs one on the stack and
 * compares further output with the German or French wording. A translator lives until its scope
 * ends, so the order of the checks matters: an English expectation placed after one would meet
 * translated text.
 */
#include "ui/ActivityGlance.h"

#include <gtest/gtest.h>

#include "model/Activity.h"
#include "model/TaskList.h"
#include "tests/TableTranslator.h"

namespace quillmark {
namespace {

// The German and French texts as their catalogs hold them.
const std::map<std::string, std::string> kGerman = {
    {"%d h", "%d Std."},
    {"%02d min", "%02d Min."},
    {"%d min", "%d Min."},
    {"%d s", "%d Sek."},
    {"%d hour", "%d Stunde"},
    {"%d hours", "%d Stunden"},
    {"%d minute", "%d Minute"},
    {"%d minutes", "%d Minuten"},
    {"%d second", "%d Sekunde"},
    {"%d seconds", "%d Sekunden"},
    {"%d activity · %s", "%d Aktivität · %s"},
    {"%d activities · %s", "%d Aktivitäten · %s"},
    {"%1$s, timer, %2$s", "%1$s, Timer, %2$s"},
    {"%s, reminder", "%s, Erinnerung"},
};
const std::map<std::string, std::string> kFrench = {
    {"%d h", "%d h"},
    {"%02d min", "%02d min"},
    {"%d min", "%d min"},
    {"%d s", "%d s"},
    {"%d hour", "%d heure"},
    {"%d hours", "%d heures"},
    {"%d minute", "%d minute"},
    {"%d minutes", "%d minutes"},
    {"%d second", "%d seconde"},
    {"%d seconds", "%d secondes"},
    {"%d activity · %s", "%d activité · %s"},
    {"%d activities · %s", "%d activités · %s"},
    {"%1$s, timer, %2$s", "%1$s, minuteur, %2$s"},
    {"%s, reminder", "%s, rappel"},
};

// The cases sit where the two forms part. For 3600 the short form keeps its two-digit minutes, "1
// h 00 min", while the spoken form drops the zero and says "1 hour". A negative length, -5, is
// clamped to 0 and reads like an empty one.
TEST(ActivityGlanceTest, LengthsShortAndSpokenInEachLanguage) {
    const struct {
        std::int64_t seconds;
        const char* english;
        const char* englishSpoken;
        const char* german;
        const char* germanSpoken;
        // French has a column for the short form only; its spoken form is covered by the timer's
        // row in the last test.
        const char* french;
    } cases[] = {
        {0, "0 min", "0 minutes", "0 Min.", "0 Minuten", "0 min"},
        {-5, "0 min", "0 minutes", "0 Min.", "0 Minuten", "0 min"},
        {1, "1 s", "1 second", "1 Sek.", "1 Sekunde", "1 s"},
        {59, "59 s", "59 seconds", "59 Sek.", "59 Sekunden", "59 s"},
        {60, "1 min", "1 minute", "1 Min.", "1 Minute", "1 min"},
        {630, "10 min 30 s", "10 minutes 30 seconds", "10 Min. 30 Sek.", "10 Minuten 30 Sekunden",
         "10 min 30 s"},
        {3600, "1 h 00 min", "1 hour", "1 Std. 00 Min.", "1 Stunde", "1 h 00 min"},
        {65 * 60, "1 h 05 min", "1 hour 5 minutes", "1 Std. 05 Min.", "1 Stunde 5 Minuten",
         "1 h 05 min"},
        {3600 + 1, "1 h 00 min 1 s", "1 hour 1 second", "1 Std. 00 Min. 1 Sek.",
         "1 Stunde 1 Sekunde", "1 h 00 min 1 s"},
        {24 * 3600, "24 h 00 min", "24 hours", "24 Std. 00 Min.", "24 Stunden", "24 h 00 min"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.english, ShortDurationText(c.seconds)) << c.seconds;
        EXPECT_EQ(c.englishSpoken, SpokenDurationText(c.seconds)) << c.seconds;
    }
    {
        // The inner block ends the German translator's life before the French one is constructed,
        // so the two tables do not overlap.
        const testing::TableTranslator german(kGerman);
        for (const auto& c : cases) {
            EXPECT_EQ(c.german, ShortDurationText(c.seconds)) << c.seconds;
            EXPECT_EQ(c.germanSpoken, SpokenDurationText(c.seconds)) << c.seconds;
        }
    }
    const testing::TableTranslator french(kFrench);
    for (const auto& c : cases) {
        EXPECT_EQ(c.french, ShortDurationText(c.seconds)) << c.seconds;
    }
}

TEST(ActivityGlanceTest, TheListTotalCountsEveryActivityAndTheTimersLength) {
    TaskList list("Morning");
    // An empty list still gets a length, because zero minutes are written out when there are no
    // seconds either.
    EXPECT_EQ("0 activities · 0 min", ListTotalText(list));
    list.AddActivity(ActivityType::Timer, "Shower", -1)->SetDuration(600);
    EXPECT_EQ("1 activity · 10 min", ListTotalText(list));
    list.AddActivity(ActivityType::Reminder, "Floss", -1)->SetDuration(900);  // counts no time
    list.AddActivity(ActivityType::Timer, "Breakfast", -1)->SetDuration(25 * 60 + 30);
    // 600 + 1530 seconds make 2130, which is 35 min 30 s. Had the reminder's 900 been added, the
    // text would end in 50 min 30 s.
    EXPECT_EQ("3 activities · 35 min 30 s", ListTotalText(list));
    EXPECT_EQ("7 activities · 35 min", ListTotalText(7, 35 * 60));

    const testing::TableTranslator german(kGerman);
    // 3900 seconds split into 1 hour and 300 seconds, so the minutes come out as 5 and are padded
    // to "05".
    EXPECT_EQ("1 Aktivität · 1 Std. 05 Min.", ListTotalText(1, 65 * 60));
    EXPECT_EQ("7 Aktivitäten · 35 Min.", ListTotalText(7, 35 * 60));
}

TEST(ActivityGlanceTest, RowsWithAndWithoutTheirLengths) {
    Activity timer(ActivityType::Timer, "Shower", "");
    timer.SetDuration(600);
    Activity reminder(ActivityType::Reminder, "Floss", "");
    // The reminder is given a length on purpose: its empty second column then shows that the kind
    // of activity decides, not a zero duration.
    reminder.SetDuration(900);
    const struct {
        // The cases refer to the two activities above rather than copying them, so those must be
        // declared first.
        const Activity& activity;
        bool shown;
        ActivityRowTexts row;
    } cases[] = {
        {timer, true, {"Shower", "10 min", "Shower, timer, 10 minutes"}},
        {reminder, true, {"Floss", "", "Floss, reminder"}},
        // Without the lengths the row is what it has always been: the name.
        {timer, false, {"Shower", "", "Shower"}},
        {reminder, false, {"Floss", "", "Floss"}},
    };
    for (const auto& c : cases) {
        const ActivityRowTexts got = ActivityRow(c.activity, c.shown);
        // Names repeat among the cases, so a failure is labelled with the accessible name, which
        // differs in all four.
        EXPECT_EQ(c.row.name, got.name) << c.row.accessibleName;
        EXPECT_EQ(c.row.duration, got.duration) << c.row.accessibleName;
        EXPECT_EQ(c.row.accessibleName, got.accessibleName);
    }
    // The kind is translated while the activity's own name passes through unchanged.
    const testing::TableTranslator french(kFrench);
    EXPECT_EQ("Shower, minuteur, 10 minutes", ActivityRow(timer, true).accessibleName);
    EXPECT_EQ("Floss, rappel", ActivityRow(reminder, true).accessibleName);
}

}  // namespace
}  // namespace quillmark
