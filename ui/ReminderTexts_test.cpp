/*
 * Checks the sentences made for reminders, word for word: the time of day, the day as seen from
 * now, the next and the missed reminders, and the question asked when a list is due. Most tests
 * set the zone to Berlin, turn local date texts into Unix seconds with one helper, and pass those
 * with a SystemTimeZone to the function tested. Expected texts are the English source strings,
 * except where a TableTranslator supplies a few entries to show that whole templates are
 * translated, not pieces.
 */
#include "ui/ReminderTexts.h"

#include <gtest/gtest.h>

#include "model/Activity.h"
#include "model/TaskList.h"
#include "tests/FakeWallClock.h"
#include "tests/ScopedTimeZone.h"
#include "tests/TableTranslator.h"
#include "util/DateTimeUtility.h"
#include "util/SystemTimeZone.h"

namespace quillmark {
namespace {

// Reads the text as local time, so a test that calls this sets its ScopedTimeZone first. The
// division by 1000 gives the whole seconds that the text functions take. A text the clock refuses
// is reported with its wording, but the test goes on, since EXPECT_TRUE doesn't stop it.
std::int64_t Local(const char* text) {
    testing::FakeWallClock clock;
    EXPECT_TRUE(clock.SetLocal(text)) << text;
    return clock.now / 1000;
}

TEST(ReminderTextsTest, TimesOfDayOnEitherClock) {
    // The cases sit on the edges of the twelve-hour clock: hour 0 and hour 12 are both written 12,
    // and 13:00 is the first hour that has 12 taken off. Minute 425 (7 * 60 + 5) shows that the
    // hour loses its leading zero there while the minute keeps it.
    const struct {
        int minute;
        const char* twentyFour;
        const char* twelve;
    } cases[] = {
        {0, "00:00", "12:00 AM"},   {30, "00:30", "12:30 AM"}, {7 * 60 + 5, "07:05", "7:05 AM"},
        {12 * 60, "12:00", "12:00 PM"}, {13 * 60, "13:00", "1:00 PM"},
        {23 * 60 + 59, "23:59", "11:59 PM"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.twentyFour, TimeOfDayText(c.minute, ClockForm::TwentyFourHour)) << c.minute;
        EXPECT_EQ(c.twelve, TimeOfDayText(c.minute, ClockForm::TwelveHour)) << c.minute;
    }
}

TEST(ReminderTextsTest, TheDayIsNamedByTheLocalCalendar) {
    testing::ScopedTimeZone zone("Europe/Berlin");
    const SystemTimeZone system;
    // Half an hour before midnight, so that counting elapsed hours would give wrong answers: 00:00
    // is 30 minutes away and must still be "tomorrow".
    const std::int64_t now = Local("2027-01-04 23:30:00");  // a Monday
    // Sunday the 10th is 6 days ahead, the last day told by its weekday. The 11th is 7 days ahead
    // and a Monday like today, so its name would be ambiguous and the date is used.
    const struct {
        const char* at;
        const char* expected;
    } cases[] = {
        {"2027-01-04 23:45:00", "today at 23:45"},
        {"2027-01-05 00:00:00", "tomorrow at 00:00"},
        {"2027-01-06 07:00:00", "on Wednesday at 07:00"},
        {"2027-01-10 07:00:00", "on Sunday at 07:00"},
        {"2027-01-11 07:00:00", "on 2027-01-11 at 07:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, WhenText(Local(c.at), now, system, ClockForm::TwentyFourHour))
            << c.at;
    }
    // Summer time's offset is that day's own.
    EXPECT_EQ("tomorrow at 3:30 AM", WhenText(Local("2026-03-29 03:30:00"),
                                              Local("2026-03-28 12:00:00"), system,
                                              ClockForm::TwelveHour));
}

TEST(ReminderTextsTest, TheNextLineNamesTheListAndADoneByItsEnd) {
    testing::ScopedTimeZone zone("Europe/Berlin");
    const SystemTimeZone system;
    auto list = std::make_shared<TaskList>("Morning Routine");
    // Reminders point to these rules by position: 0 is the weekday start at 07:00, 1 the weekend
    // end at 09:00.
    list->SetSchedule({{ScheduleRule::kWeekdays, 7 * 60, ScheduleRule::Kind::StartAt},
                       {ScheduleRule::kWeekend, 9 * 60, ScheduleRule::Kind::DoneBy}});
    const std::int64_t now = Local("2027-01-04 06:00:00");
    const ListReminder start{list, {Local("2027-01-04 07:00:00"), Local("2027-01-04 07:00:00"), 0}};
    // The moment to start, the moment to be done, then the rule's position. The list has no
    // activities, so 08:25 can come from nowhere but the reminder itself. Rule 1 is a DoneBy rule,
    // which is what adds the part in brackets.
    const ListReminder doneBy{list,
                              {Local("2027-01-09 08:25:00"), Local("2027-01-09 09:00:00"), 1}};
    EXPECT_EQ("Next: Morning Routine today at 07:00",
              NextReminderLine(start, now, system, ClockForm::TwentyFourHour));
    EXPECT_EQ("Next: Morning Routine on Saturday at 8:25 AM (done by 9:00 AM)",
              NextReminderLine(doneBy, now, system, ClockForm::TwelveHour));

    // Three templates nest here: the day goes into "on %s at %s", that into "Next: %s %s", and the
    // whole line into "%s (done by %s)". Each needs its own entry, as does the weekday's name.
    const testing::TableTranslator german({{"Next: %s %s", "Nächste: %s %s"},
                                           {"on %s at %s", "am %s um %s"},
                                           {"Saturday", "Samstag"},
                                           {"%s (done by %s)", "%s (fertig um %s)"}});
    EXPECT_EQ("Nächste: Morning Routine am Samstag um 08:25 (fertig um 09:00)",
              NextReminderLine(doneBy, now, system, ClockForm::TwentyFourHour));
}

TEST(ReminderTextsTest, TheLineTellsTheMissedRemindersBeforeTheNext) {
    testing::ScopedTimeZone zone("Europe/Berlin");
    const SystemTimeZone system;
    auto morning = std::make_shared<TaskList>("Morning Routine");
    auto focus = std::make_shared<TaskList>("Focus Blocks");
    const std::int64_t now = Local("2027-01-04 09:00:00");  // a Monday
    // The same limits as for coming days, looking back: 23:30 on the 3rd is less than ten hours
    // ago but "yesterday", the 30th is 5 days back and gets its weekday, and the 28th is 7 days
    // back and gets its date.
    const struct {
        const char* planned;
        const char* expected;
    } days[] = {
        {"2027-01-04 07:00:00", "Missed: Morning Routine at 07:00"},
        {"2027-01-03 23:30:00", "Missed: Morning Routine yesterday at 23:30"},
        {"2026-12-30 07:00:00", "Missed: Morning Routine on Wednesday at 07:00"},
        {"2026-12-28 07:00:00", "Missed: Morning Routine on 2026-12-28 at 07:00"},
    };
    for (const auto& c : days) {
        EXPECT_EQ(c.expected, MissedReminderText({morning, Local(c.planned)}, now, system,
                                                 ClockForm::TwentyFourHour))
            << c.planned;
    }

    // Given oldest first, because RemindersLine keeps the order it receives and doesn't sort.
    const std::vector<MissedReminder> missed{{focus, Local("2027-01-04 06:00:00")},
                                             {morning, Local("2027-01-04 07:00:00")}};
    const ListReminder next{morning, Reminder{Local("2027-01-05 07:00:00"),
                                              Local("2027-01-05 07:00:00"), 0}};
    EXPECT_EQ("Missed: Focus Blocks at 6:00 AM · Missed: Morning Routine at 7:00 AM · "
              "Next: Morning Routine tomorrow at 7:00 AM",
              RemindersLine(missed, next, now, system, ClockForm::TwelveHour));
    // A single part must carry no separator, and no part at all gives an empty line.
    EXPECT_EQ("Missed: Focus Blocks at 06:00",
              RemindersLine({missed[0]}, std::nullopt, now, system, ClockForm::TwentyFourHour));
    EXPECT_EQ("", RemindersLine({}, std::nullopt, now, system, ClockForm::TwentyFourHour));
}

TEST(ReminderTextsTest, AListThatStartsByItselfTellsItsSecondsInsteadOfAsking) {
    // Planned at 1000, asked at 1000, not late, starting at 1010: a start other than 0 selects the
    // notice, and 1010 - 1000 gives its 10 seconds. That branch returns before any time of day is
    // written, so no zone is set here.
    ReminderQuestion question{std::make_shared<TaskList>("Morning"), 1000, 1000, false, 1010};
    const SystemTimeZone system;
    EXPECT_EQ("Starts by itself in 10 seconds.",
              ReminderQuestionBody(question, system, ClockForm::TwentyFourHour));
    EXPECT_EQ("Starts by itself in 1 second.", StartsByItselfText(1));
    // A countdown that has run past its end shows 0 rather than a negative number.
    EXPECT_EQ("Starts by itself in 0 seconds.", StartsByItselfText(-3));
}

TEST(ReminderTextsTest, TheQuestionEndsFromWhenItIsAskedAndSaysWhenAMissedOneWasPlanned) {
    testing::ScopedTimeZone zone("Europe/Berlin");
    const SystemTimeZone system;
    auto list = std::make_shared<TaskList>("Morning Routine");
    // 25 and 10 minutes of timers make the 35 minutes expected below; the reminder between them
    // adds nothing.
    list->AddActivity(ActivityType::Timer, "Shower", -1)->SetDuration(25 * 60);
    list->AddActivity(ActivityType::Reminder, "Vitamins", -1);
    list->AddActivity(ActivityType::Timer, "Stretch", -1)->SetDuration(10 * 60);
    // The start moment is left out in both questions, which makes the body ask instead of counting
    // down. They differ in when they are asked: 07:00 + 35 min ends at 07:35, 07:20 + 35 min at
    // 7:55, though both were planned for 07:00.
    const ReminderQuestion onTime{list, Local("2027-01-04 07:00:00"), Local("2027-01-04 07:00:00"),
                                  false};
    const ReminderQuestion late{list, Local("2027-01-04 07:00:00"), Local("2027-01-04 07:20:00"),
                                true};
    EXPECT_EQ("Morning Routine — 35 min, done by 07:35",
              ReminderQuestionTitle(onTime, system, ClockForm::TwentyFourHour));
    EXPECT_EQ("Start it now?", ReminderQuestionBody(onTime, system, ClockForm::TwentyFourHour));
    EXPECT_EQ("Morning Routine — 35 min, done by 7:55 AM",
              ReminderQuestionTitle(late, system, ClockForm::TwelveHour));
    EXPECT_EQ("Start it now? (planned 07:00)",
              ReminderQuestionBody(late, system, ClockForm::TwentyFourHour));

    // The question is translated by itself first and then put into the translated frame, so both
    // entries are needed.
    const testing::TableTranslator french({{"Start it now?", "La commencer maintenant ?"},
                                           {"%s (planned %s)", "%s (prévue à %s)"}});
    EXPECT_EQ("La commencer maintenant ? (prévue à 07:00)",
              ReminderQuestionBody(late, system, ClockForm::TwentyFourHour));
}

}  // namespace
}  // namespace quillmark
