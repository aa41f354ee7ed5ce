/*
 * Checks the wording of lengths, done counts and session summaries, first with the source patterns
 * and then with German ones. The tables feed LengthText and SummaryLine directly, with Summary
 * building the records. The German test changes the time locale and the number forms for the whole
 * process, so it puts both back at its end.
 */
#include "ui/HistoryTexts.h"

#include <gtest/gtest.h>

#include <clocale>
#include <map>

#include "tests/TableTranslator.h"
#include "util/LocaleForms.h"

namespace quillmark {
namespace {

SessionSummary Summary(const char* started, const char* stopped, long long seconds,
                       long long done, long long visits) {
    SessionSummary summary;
    summary.started = started;
    summary.stopped = stopped;
    summary.seconds = seconds;
    summary.done = done;
    summary.visits = visits;
    return summary;
}

TEST(HistoryTextsTest, LengthsKeepSecondsOnlyWhileTheyMatter) {
    const struct {
        long long seconds;
        const char* text;
    } cases[] = {
        {-5, "0 s"},          {0, "0 s"},           {45, "45 s"},       {60, "1 min"},
        {270, "4 min 30 s"},  {599, "9 min 59 s"},  {600, "10 min"},    {629, "10 min"},
        {2370, "40 min"},     {3600, "1 h"},        {3930, "1 h 6 min"}, {36000, "10 h"},
    };
    // The ten-minute limit is tested on both sides: 599 still shows seconds, 600 does not. From
    // there minutes are rounded, so 629 gives 10 min and 2370, which is 39.5 minutes, gives 40.
    for (const auto& c : cases) {
        EXPECT_EQ(c.text, LengthText(c.seconds)) << c.seconds;
    }
}

TEST(HistoryTextsTest, TheSummarySaysWhenHowLongAndHowWell) {
    const struct {
        const char* name;
        // The length shown comes from the record's seconds, not from its two times: the first case
        // spans 2370 seconds, which would read "40 min", but carries 2340 and reads "39 min".
        SessionSummary summary;
        const char* line;
    } cases[] = {
        {"one morning", Summary("2027-01-04 07:02:10", "2027-01-04 07:41:40", 2340, 8, 10),
         "Morning routine \u2014 Monday 4 January, 07:02\u201307:41, 39 min, 8 of 10 done"},
        {"over midnight", Summary("2027-01-04 23:50:00", "2027-01-05 00:20:00", 1800, 2, 2),
         "Morning routine \u2014 Monday 4 January, 23:50 \u2013 Tuesday 5 January, 00:20, 30 "
         "min, 2 of 2 done"},
        {"no readable stop", Summary("2027-01-04 07:02:00", "", 0, 0, 1),
         "Morning routine \u2014 Monday 4 January, 07:02, 0 s, 0 of 1 done"},
        {"no readable times", Summary("", "", 0, 0, 3), "Morning routine, 0 s, 0 of 3 done"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.line, SummaryLine("Morning routine", c.summary)) << c.name;
    }
}

// German words, numbers and day names: the summary is put together from
// the language's patterns, whatever order they take.
TEST(HistoryTextsTest, TheSummaryInGerman) {
    const char* time = std::setlocale(LC_TIME, "de_DE.UTF-8");
    ASSERT_NE(nullptr, time) << "de_DE.UTF-8 is not installed (tools/install-deps.sh makes it)";
    SetLocaleForms(LocaleForms::OfLocale("de_DE.UTF-8"));
    {
        // Patterns missing from this table, such as the one joining the day and the times, are
        // expected as the source writes them.
        testing::TableTranslator german(std::map<std::string, std::string>{
            {"%A %-d %B", "%A, %-d. %B"},
            {"%s of %s", "%s von %s"},
            {"%s done", "%s erledigt"},
            {"%s min", "%s Min."},
        });
        EXPECT_EQ("Morgens \u2014 Montag, 4. Januar, 07:02\u201307:41, 39 Min., 8 von 10 erledigt",
                  SummaryLine("Morgens",
                              Summary("2027-01-04 07:02:10", "2027-01-04 07:41:40", 2340, 8, 10)));
        EXPECT_EQ("1.234 von 2.000", DoneText(1234, 2000));
    }
    // Only EXPECT checks stand between the changes and these resets, so a wrong text does not
    // leave German forms behind for later tests.
    SetLocaleForms(LocaleForms());
    std::setlocale(LC_TIME, "C");
}

}  // namespace
}  // namespace quillmark
