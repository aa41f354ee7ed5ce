/*
 * Checks the values shown for a visit, the split of the list's width, and the stored form of the
 * column widths. Each test runs a table of inputs and expected results through one or two
 * functions, and the failure message names the case. The percentage test also changes the
 * process's numeric locale and sets it to "C" before it ends.
 */
#include "ui/SessionResultRows.h"

#include <clocale>

#include <gtest/gtest.h>

#include <vector>

namespace quillmark {
namespace {

TEST(SessionResultRowsTest, PictureAndTextFollowThePercentage) {
    // The picture follows the value and not its text: 0.001 prints as 0.00 yet is partial. 99.9995
    // is 0.0005 from 100, within the tolerance, while 99.99 is outside it.
    const struct {
        float percent;
        ResultPicture picture;
        const char* text;
    } cases[] = {
        {100.0f, ResultPicture::Completed, "100.00"},
        {99.9995f, ResultPicture::Completed, "100.00"},
        {99.99f, ResultPicture::Partial, "99.99"},
        {300.0f / 7.0f, ResultPicture::Partial, "42.86"},
        {50.0f, ResultPicture::Partial, "50.00"},
        {0.001f, ResultPicture::Partial, "0.00"},
        {0.0f, ResultPicture::Missed, "0.00"},
        {-1.0f, ResultPicture::Missed, "-1.00"},
    };
    // A locale with a decimal comma must not change the text.
    const char* comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // setlocale returns null when the locale isn't installed. The loop then runs under the locale
    // already set, and the message leaves out the "(de_DE)" note.
    for (const auto& c : cases) {
        EXPECT_EQ(c.picture, PictureForPercent(c.percent)) << c.percent;
        EXPECT_EQ(c.text, PercentText(c.percent)) << c.percent << (comma ? " (de_DE)" : "");
    }
    // The locale belongs to the whole process, so later tests would inherit it. EXPECT_EQ doesn't
    // leave the test, so this runs after a mismatch too.
    std::setlocale(LC_NUMERIC, "C");
}

TEST(SessionResultRowsTest, ColumnsShareTheWidthAndMakeRoomForAScrollBar) {
    // 730 less 40 and 762 less 72 both leave 690, 30 per share of 23, hence equal widths with and
    // without overflow. 500 leaves 460, 20 per share; 20 would go below zero and gives zeros.
    const struct {
        int width;
        bool overflow;
        std::vector<int> widths;
    } cases[] = {
        {730, false, {210, 90, 90, 120, 180}},
        {762, true, {210, 90, 90, 120, 180}},
        {500, false, {140, 60, 60, 80, 120}},
        {20, false, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.widths, ResultColumnWidthsFor(c.width, c.overflow)) << c.width << " " << c.overflow;
    }
}

TEST(SessionResultRowsTest, EachCellOfAVisit) {
    SessionResult timer;
    timer.activityName = "Stretch";
    timer.started = "2027-01-04 07:02:10";
    timer.stopped = "2027-01-04 07:11:40";
    timer.kind = SessionResult::Kind::Timer;
    timer.plannedSeconds = 600;
    timer.seconds = 570;
    timer.percentCompleted = 95.0f;
    SessionResult reminder = timer;
    reminder.kind = SessionResult::Kind::Reminder;
    reminder.plannedSeconds = -1;
    SessionResult gone = timer;  // its activity removed from its list since
    // plannedSeconds is still 600 in this copy, so its dash comes from the kind alone; the
    // reminder has both another kind and a negative length.
    gone.kind = SessionResult::Kind::Unknown;
    gone.started = "broken";
    const struct {
        const char* name;
        const SessionResult& result;
        ResultColumn column;
        const char* text;
    } cases[] = {
        {"timer", timer, ResultColumn::Activity, "Stretch"},
        {"timer", timer, ResultColumn::Started, "07:02"},
        {"timer", timer, ResultColumn::Planned, "10 min"},
        {"timer", timer, ResultColumn::RealTime, "9 min 30 s"},
        {"timer", timer, ResultColumn::Completion, "95.00%"},
        {"reminder", reminder, ResultColumn::Planned, "\u2013"},
        {"gone", gone, ResultColumn::Planned, "\u2013"},
        {"gone", gone, ResultColumn::Started, "broken"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.text, ResultCellText(c.result, c.column)) << c.name;
    }
    EXPECT_EQ(ResultMark::None, MarkFor(timer));
}

TEST(SessionResultRowsTest, StoredWidthsReadBackOnlyWhole) {
    EXPECT_EQ("180,60,60,80,120", ColumnWidthsText({180, 60, 60, 80, 120}));
    // The lists of four and six widths parse to the end and fail on the count. The others with a
    // bad part stop at it: a letter, zero, a negative number, or nothing between two commas.
    const struct {
        const char* text;
        std::vector<int> widths;
    } cases[] = {
        {"180,60,60,80,120", {180, 60, 60, 80, 120}},
        {"180,60,60,80", {}},          // a column short
        {"180,60,60,80,120,5", {}},    // one too many
        {"180,60,x,80,120", {}},
        {"180,60,0,80,120", {}},
        {"180,60,-4,80,120", {}},
        {"180,,60,80,120", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.widths, ColumnWidthsFromText(c.text, 5)) << c.text;
    }
}

}  // namespace
}  // namespace quillmark
