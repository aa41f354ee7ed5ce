/*
 * Pins the exact wording, rounding and bar colours that the statistics texts give, by calling the
 * functions directly with no window open. Expected strings are spelled out whole, so a change in
 * rounding, plural choice or separators shows as a text difference. The number form set through
 * SetLocaleForms outlives the test that sets it, so that test has to put the default back. The
 * colour tests build small task lists and compare against a white or a dark chart background.
 */
#include "ui/StatisticsTexts.h"

#include <gtest/gtest.h>

#include "model/TaskList.h"
#include "model/TaskListManager.h"
#include "util/LocaleForms.h"

namespace quillmark {
namespace {

TEST(StatisticsTextsTest, NumbersAreWrittenTheProgramsWay) {
    // Half a minute rounds up: 29 s gives (29 + 30) / 60 = 0 and 30 s gives 1. 19230 s gives 321
    // minutes, which is 5 h and 21 min. A negative time is raised to 0 before rounding.
    const struct {
        long long seconds;
        const char* duration;
        const char* minutes;
    } durations[] = {
        {0, "0 min", "0 minutes"},    {29, "0 min", "0 minutes"},
        {30, "1 min", "1 minute"},    {2520, "42 min", "42 minutes"},
        {3600, "1 h", "60 minutes"},  {19230, "5 h 21 min", "321 minutes"},
        {-500, "0 min", "0 minutes"},
    };
    for (const auto& c : durations) {
        EXPECT_EQ(c.duration, DurationText(c.seconds)) << c.seconds;
        EXPECT_EQ(c.minutes, MinutesText(c.seconds)) << c.seconds;
    }
    // Rates are computed in hundredths of a percent: 3 of 7 gives (60000 + 7) / 14 = 4286, shown
    // as 42.86. 1 of 20000 is exactly half a hundredth and rounds up to 0.01, while 1 of 200000
    // falls to 0.00. No visits at all must not divide by zero.
    const struct {
        long long completed;
        long long visits;
        const char* rate;
    } rates[] = {{3, 7, "42.86"}, {1, 1, "100.00"}, {0, 5, "0.00"},      {0, 0, "0.00"},
                 {1, 3, "33.33"}, {2, 3, "66.67"},  {1, 200000, "0.00"}, {1, 20000, "0.01"}};
    for (const auto& c : rates) {
        EXPECT_EQ(c.rate, RateText(c.completed, c.visits)) << c.completed << "/" << c.visits;
    }
}

// Shown in the user's number form: German groups thousands with a point and
// writes a decimal comma, in the durations and rates alike.
TEST(StatisticsTextsTest, NumbersFollowTheUsersNumberForm) {
    // Only the number form changes here, not the language, so the words stay English and the
    // percent sign follows without a space.
    LocaleForms german;
    german.decimalPoint = ",";
    german.thousandsSeparator = ".";
    SetLocaleForms(german);
    EXPECT_EQ("42,86", RateText(3, 7));
    EXPECT_EQ("0,00", RateText(0, 0));
    // 74045 minutes, of which 1234 are whole hours: large enough to need the thousands separator.
    EXPECT_EQ("1.234 h 5 min", DurationText(1234 * 3600 + 300));
    HistoryStatistics s;
    s.sessions = 2;
    s.seconds = 600;
    s.visits = 3;
    s.completed = 2;
    EXPECT_EQ("2 sessions \u00b7 10 min spent \u00b7 2 of 3 activities completed (66,67%)",
              TotalsText(s));
    // The checks above are EXPECTs, which do not leave the test on failure, so this line is still
    // reached then.
    SetLocaleForms(LocaleForms());
}

TEST(StatisticsTextsTest, TotalsAndActivityLines) {
    HistoryStatistics s;
    s.sessions = 12;
    s.seconds = 19200;
    s.completed = 34;
    s.visits = 50;
    EXPECT_EQ(
        "12 sessions \xC2\xB7 5 h 20 min spent \xC2\xB7 34 of 50 activities completed "
        "(68.00%)",
        TotalsText(s));
    // Zero takes the plural in all three parts, and the rate comes from the branch for no visits.
    EXPECT_EQ("0 sessions \xC2\xB7 0 min spent \xC2\xB7 0 of 0 activities completed (0.00%)",
              TotalsText(HistoryStatistics()));
    // The fields are name, visits, completed and seconds, so visits come before completed here but
    // after it in the text.
    EXPECT_EQ("Stretch: 75.00% completed (3 of 4 visits, 35 min)",
              ActivityText({"Stretch", 4, 3, 2100}));
    EXPECT_EQ("Read: 100.00% completed (1 of 1 visit, 1 min)", ActivityText({"Read", 1, 1, 60}));
}

TEST(StatisticsTextsTest, ActivityColourComesFromTheFirstActivityOfThatName) {
    TaskListManager lists;
    auto morning = lists.AddList("Morning");
    auto stretch = morning->AddActivity(ActivityType::Timer, "Stretch", -1);
    stretch->SetBackgroundColour({200, 40, 40, 255});
    auto pale = morning->AddActivity(ActivityType::Timer, "Pale", -1);
    pale->SetBackgroundColour({250, 250, 250, 255});
    pale->SetForegroundColour({10, 20, 30, 255});
    auto white = morning->AddActivity(ActivityType::Timer, "White", -1);
    white->SetBackgroundColour({255, 255, 255, 255});
    white->SetForegroundColour({255, 255, 255, 255});
    // Black would stand out well on white; it is the alpha of 0 that rules this colour out.
    morning->AddActivity(ActivityType::Timer, "Unset", -1);  // all-zero colours
    auto evening = lists.AddList("Evening");
    // A second "Stretch" in a later list, whose blue must not win over the first one's red.
    evening->AddActivity(ActivityType::Timer, "Stretch", -1)->SetBackgroundColour({0, 0, 200, 255});

    const ChartColour onWhite{255, 255, 255};
    EXPECT_EQ((ChartColour{200, 40, 40}), ActivityChartColour(lists, "Stretch", 5, onWhite));
    // The background's luminance is about 0.98 against 1.0 for white, short of the required 0.1
    // difference, so the dark text colour is taken.
    EXPECT_EQ((ChartColour{10, 20, 30}), ActivityChartColour(lists, "Pale", 5, onWhite));
    EXPECT_EQ(PaletteColour(2), ActivityChartColour(lists, "White", 2, onWhite));
    EXPECT_EQ(PaletteColour(3), ActivityChartColour(lists, "Gone", 3, onWhite));
    EXPECT_EQ(PaletteColour(4), ActivityChartColour(lists, "Unset", 4, onWhite));
    EXPECT_FALSE(PaletteColour(0) == PaletteColour(1));
}

// On a dark theme's chart it is a colour too dark that does not show.
TEST(StatisticsTextsTest, ActivityColourStandsOutFromADarkChart) {
    TaskListManager lists;
    auto list = lists.AddList("Night");
    auto pale = list->AddActivity(ActivityType::Timer, "Pale", -1);
    pale->SetBackgroundColour({250, 250, 250, 255});
    auto dim = list->AddActivity(ActivityType::Timer, "Dim", -1);
    dim->SetBackgroundColour({40, 44, 48, 255});
    dim->SetForegroundColour({255, 220, 120, 255});
    auto black = list->AddActivity(ActivityType::Timer, "Unseen", -1);
    black->SetBackgroundColour({45, 45, 45, 255});
    black->SetForegroundColour({50, 50, 50, 255});
    // Luminance is about 0.18, so "Dim" (0.17) fails on its background but passes on its text
    // colour (0.86), and "Unseen" fails on both.
    const ChartColour dark{0x2D, 0x2D, 0x2D};
    EXPECT_EQ((ChartColour{250, 250, 250}), ActivityChartColour(lists, "Pale", 0, dark));
    EXPECT_EQ((ChartColour{255, 220, 120}), ActivityChartColour(lists, "Dim", 0, dark));
    EXPECT_EQ(PaletteColour(1), ActivityChartColour(lists, "Unseen", 1, dark));
}

}  // namespace
}  // namespace quillmark
