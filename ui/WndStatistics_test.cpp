/*
 * Drives a real statistics window over a history written to a temporary database, on a day set by
 * a fake clock. The fixture's helpers write sessions, open the window and change its controls; the
 * tests then read back the totals text, the chart layouts, the tooltips and the fields. The
 * history and the clock come first, since the window queries both as it opens. The later tests
 * cover the stored placement, hiding and showing again, and screenshots of a larger generated
 * history.
 */
#include "ui/WndStatistics.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>

#include <cstdio>
#include <random>

#include "model/TaskList.h"
#include "model/TaskListManager.h"
#include "store/Database.h"
#include "store/Settings.h"
#include "tests/DialogRig.h"
#include "tests/FakeWallClock.h"
#include "tests/HistoryRows.h"
#include "tests/TempDir.h"
#include "ui/StatisticsChart.h"

namespace quillmark {
namespace {

using testing::HistorySession;
using W = WndStatistics;

// Text that does not parse fails the test without stopping it, so the caller still goes on with a
// number.
int Day(const char* text) {
    int number = 0;
    EXPECT_TRUE(ParseDayText(text, number)) << text;
    return number;
}

// Hours wrap at 24 but the day does not move on: minute 1445 gives 00:05 of the same `day`.
// Callers must therefore keep a visit from running past midnight.
std::string At(int day, int minuteOfDay) {
    char time[16];
    std::snprintf(time, sizeof time, " %02d:%02d:00", minuteOfDay / 60 % 24, minuteOfDay % 60);
    return DayText(day) + time;
}

// The window holds references to the database, the lists and the clock, so it has to go before
// them.
class WndStatisticsTest : public ::testing::Test {
protected:
    // The body runs before the members are destroyed, so the window goes while all it refers to is
    // still alive. A test that failed before opening one leaves the pointer null.
    ~WndStatisticsTest() override {
        if (window != nullptr) {
            testing::DestroyNow(window);
        }
    }

    // Adds to the history already in the file, so a second call in one test leaves the earlier
    // sessions in place. A failed assertion returns from this helper only, not from the test.
    void Write(const std::vector<HistorySession>& sessions) {
        ASSERT_TRUE(testing::WriteHistory(dir.File("Content.sdb"), sessions));
    }

    // The clock is set before the window is built, because the window asks it for today when it
    // works out its first range. No settings are passed, so nothing stored affects the size given
    // here.
    W& Open(const char* today, wxSize size = wxSize(900, 600)) {
        EXPECT_TRUE(wallClock.SetLocal(std::string(today) + " 12:00:00")) << today;
        window = new W(nullptr, database, lists, wallClock);
        window->SetSize(size);
        testing::ShowAndSettle(window);
        return *window;
    }

    // Setting the selection from code sends no event in wxWidgets, so the one a user's click would
    // cause is built and processed here. The handler has run by the time this returns, and the
    // totals can be checked at once.
    void Choose(int id, int selection) {
        auto* choice = dynamic_cast<wxChoice*>(window->FindWindow(id));
        ASSERT_NE(nullptr, choice);
        choice->SetSelection(selection);
        wxCommandEvent event(wxEVT_CHOICE, id);
        event.SetEventObject(choice);
        event.SetInt(selection);
        choice->GetEventHandler()->ProcessEvent(event);
    }

    // As with the choices, setting the value sends no event, so one is processed by hand.
    void Date(int id, const char* text) {
        auto* picker = dynamic_cast<wxDatePickerCtrl*>(window->FindWindow(id));
        ASSERT_NE(nullptr, picker);
        const CalendarDay day = FromDayNumber(Day(text));
        // wxDateTime counts months from 0 and CalendarDay from 1, so March goes in as 2.
        const wxDateTime date(static_cast<wxDateTime::wxDateTime_t>(day.day),
                              static_cast<wxDateTime::Month>(day.month - 1), day.year);
        picker->SetValue(date);
        wxDateEvent event(picker, date, wxEVT_DATE_CHANGED);
        picker->GetEventHandler()->ProcessEvent(event);
    }

    // Assertions that return cannot be used in a function with a result, so a missing picker gives
    // an empty text, which then fails the caller's comparison.
    std::string DateShown(int id) {
        auto* picker = dynamic_cast<wxDatePickerCtrl*>(window->FindWindow(id));
        return picker != nullptr ? picker->GetValue().FormatISODate().utf8_string() : std::string();
    }

    // Centred across the slot but only two pixels above its bottom edge, where even a short bar
    // would be. An index past the last slot throws.
    wxPoint SlotCentre(std::size_t index) {
        const auto& slot = window->GetTimeChart().GetColumnLayout().slots.at(index);
        return wxPoint(static_cast<int>(slot.x + slot.width / 2),
                       static_cast<int>(slot.y + slot.height - 2));
    }

    // Declared first because the database's path is taken from it, and so destroyed last, after
    // the database.
    testing::TempDir dir;
    testing::FakeWallClock wallClock;
    Database database{dir.File("Content.sdb")};
    TaskListManager lists;
    W* window = nullptr;
};

// March holds 40 + 20 minutes and three visits, two of them at 100 percent; February adds one
// completed visit of 5 minutes. The half-done "Read" is what keeps the rates below 100.
const std::vector<HistorySession> kSmallHistory = {
    {"s1",
     "Morning",
     "2025-03-03 07:00:00",
     {{"Stretch", "2025-03-03 07:00:00", "2025-03-03 07:10:00", "100"},
      {"Read", "2025-03-03 07:10:00", "2025-03-03 07:40:00", "50"}}},
    {"s2",
     "Evening",
     "2025-03-04 21:00:00",
     {{"Read", "2025-03-04 21:00:00", "2025-03-04 21:20:00", "100"}}},
    {"s3",
     "Morning",
     "2025-02-10 07:00:00",
     {{"Stretch", "2025-02-10 07:00:00", "2025-02-10 07:05:00", "100"}}},
};

TEST_F(WndStatisticsTest, RangeAndListChooseWhatTheTotalsCount) {
    Write(kSmallHistory);
    Open("2025-03-05");
    const char* const thisMonth =
        "2 sessions \xC2\xB7 1 h spent \xC2\xB7 2 of 3 activities completed (66.67%)";
    EXPECT_EQ(wxString::FromUTF8(thisMonth), window->GetTotalsText());
    // Period 3 reaches back to February: all lists give 60 + 5 minutes, and Morning alone 40 + 5
    // with 2 of 3 visits completed.
    const struct {
        int period;  // PeriodChoice
        int list;    // 0 all lists, 1 Evening, 2 Morning
        const char* totals;
    } cases[] = {
        {0, 0, thisMonth},
        {3, 0, "3 sessions \xC2\xB7 1 h 5 min spent \xC2\xB7 3 of 4 activities completed (75.00%)"},
        {3, 2, "2 sessions \xC2\xB7 45 min spent \xC2\xB7 2 of 3 activities completed (66.67%)"},
        {2, 1, "1 session \xC2\xB7 20 min spent \xC2\xB7 1 of 1 activity completed (100.00%)"},
    };
    // The list changes first, while the period is still that of the previous case, so the totals
    // are compared only after both controls are set.
    for (const auto& c : cases) {
        Choose(W::ID_STATISTICS_LIST, c.list);
        Choose(W::ID_STATISTICS_PERIOD, c.period);
        EXPECT_EQ(wxString::FromUTF8(c.totals), window->GetTotalsText())
            << c.period << "/" << c.list;
        EXPECT_FALSE(window->FindWindow(W::ID_STATISTICS_FROM)->IsEnabled());
    }

    Choose(W::ID_STATISTICS_LIST, 2);
    Choose(W::ID_STATISTICS_PERIOD, static_cast<int>(PeriodChoice::Between));
    EXPECT_TRUE(window->FindWindow(W::ID_STATISTICS_FROM)->IsEnabled());
    Date(W::ID_STATISTICS_FROM, "2025-02-28");
    Date(W::ID_STATISTICS_TO, "2025-02-01");  // backwards: the same days
    EXPECT_EQ(wxString::FromUTF8(
                  "1 session \xC2\xB7 5 min spent \xC2\xB7 1 of 1 activity completed (100.00%)"),
              window->GetTotalsText());
    // February 2025 has 28 days, so the first and the last chosen day both get a slot.
    EXPECT_EQ(28u, window->GetTimeChart().GetColumnLayout().slots.size());  // one per day
    // The fields are put in order as well.
    EXPECT_EQ("2025-02-01", DateShown(W::ID_STATISTICS_FROM));
    EXPECT_EQ("2025-02-28", DateShown(W::ID_STATISTICS_TO));
    Date(W::ID_STATISTICS_TO, "2025-02-10");  // in order: nothing moves
    EXPECT_EQ("2025-02-01", DateShown(W::ID_STATISTICS_FROM));
    EXPECT_EQ("2025-02-10", DateShown(W::ID_STATISTICS_TO));

    // The new From still lies before To (2025-02-10), so only the second change swaps them. No
    // session falls in this month, and a rate of 0 of 0 must read as 0.00% instead of dividing by
    // zero.
    Date(W::ID_STATISTICS_FROM, "2024-01-31");
    Date(W::ID_STATISTICS_TO, "2024-01-01");
    EXPECT_EQ("2024-01-01", DateShown(W::ID_STATISTICS_FROM));
    EXPECT_EQ("2024-01-31", DateShown(W::ID_STATISTICS_TO));
    EXPECT_EQ(wxString::FromUTF8(
                  "0 sessions \xC2\xB7 0 min spent \xC2\xB7 0 of 0 activities completed (0.00%)"),
              window->GetTotalsText());
    testing::SaveScreenshot("statistics-empty");
}

TEST_F(WndStatisticsTest, HoveringABarOrAnActivityTellsItsNumbers) {
    Write(kSmallHistory);
    Open("2025-03-05");
    Choose(W::ID_STATISTICS_PERIOD, static_cast<int>(PeriodChoice::ThisWeek));
    StatisticsChart& time = window->GetTimeChart();
    ASSERT_TRUE(time.IsDrawable());
    ASSERT_EQ(7u, time.GetColumnLayout().slots.size());  // Monday to Sunday
    // The two Monday visits, 10 and 30 minutes, are added up in one bar.
    EXPECT_EQ("Mon 3 Mar 2025: 40 minutes", time.TipAt(SlotCentre(0)));
    EXPECT_EQ("Tue 4 Mar 2025: 20 minutes", time.TipAt(SlotCentre(1)));
    EXPECT_EQ("Sun 9 Mar 2025: 0 minutes", time.TipAt(SlotCentre(6)));
    // The corner lies outside every slot, which gives an empty tip.
    EXPECT_EQ("", time.TipAt(wxPoint(0, 0)));

    // The pointer's motion puts the text in the tooltip.
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetPosition(SlotCentre(1));
    time.GetEventHandler()->ProcessEvent(motion);
    ASSERT_NE(nullptr, time.GetToolTip());
    EXPECT_EQ("Tue 4 Mar 2025: 20 minutes", time.GetToolTipText());

    StatisticsChart& activities = window->GetActivityChart();
    const auto& rows = activities.GetRowLayout().rows;
    ASSERT_EQ(2u, rows.size());
    const auto centre = [](const ChartRect& r) {
        return wxPoint(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2));
    };
    EXPECT_EQ("Stretch: 100.00% completed (1 of 1 visit, 10 min)",
              activities.TipAt(centre(rows[0].row)));
    // The rate counts completed visits: one of two is 50%, whereas the mean of the recorded 50 and
    // 100 would be 75%. The time covers both visits, 30 + 20 minutes.
    EXPECT_EQ("Read: 50.00% completed (1 of 2 visits, 50 min)",
              activities.TipAt(centre(rows[1].row)));

    // A long range gathers the days into months.
    Choose(W::ID_STATISTICS_PERIOD, static_cast<int>(PeriodChoice::Between));
    Date(W::ID_STATISTICS_FROM, "2023-01-15");
    Date(W::ID_STATISTICS_TO, "2025-03-05");
    // Twelve months each of 2023 and 2024 and three of 2025 make 27 slots. Counted from 0 at
    // January 2023, slot 25 is February 2025 and slot 26 is March.
    EXPECT_EQ(27u, time.GetColumnLayout().slots.size());
    EXPECT_EQ("February 2025: 5 minutes", time.TipAt(SlotCentre(25)));
    // The range ends on 5 March, so the last slot covers part of a month and its tip names the
    // days instead of the month.
    EXPECT_EQ("Sat 1 Mar 2025 \xE2\x80\x93 Wed 5 Mar 2025: 60 minutes",
              time.TipAt(SlotCentre(26)).utf8_string());
}

TEST_F(WndStatisticsTest, RemembersWhereItStoodAndHowLarge) {
    Write(kSmallHistory);
    wallClock.SetLocal("2025-03-05 12:00:00");
    testing::DialogRig rig;
    Settings settings(dir.File("Settings.xml"), 1280, 1024, "Sans", wallClock);
    // Centred in 1280, a margin of 190 on either side leaves a width of 900.
    EXPECT_EQ(190, settings.GetStatisticsWindowPosX());  // centred by default
    settings.SetStatisticsWindowPosX(60);
    settings.SetStatisticsWindowPosY(50);
    settings.SetStatisticsWindowSizeX(640);
    settings.SetStatisticsWindowSizeY(450);
    // Built here and not through Open, which passes no settings and would resize the window over
    // the stored placement.
    window = new W(nullptr, database, lists, wallClock, &settings, &rig.messages);
    testing::ShowAndSettle(window);
    EXPECT_EQ(wxPoint(60, 50), window->GetPosition());
    // The stored size is that of the client area, without the frame the window manager adds.
    EXPECT_EQ(wxSize(640, 450), window->GetClientSize());

    window->SetPosition(wxPoint(80, 70));
    window->SetClientSize(wxSize(700, 480));
    // The window system carries out a move later, so events run until the window reports the new
    // position; closing earlier could save the old one.
    ASSERT_TRUE(
        testing::RunEventsUntil([this] { return window->GetPosition() == wxPoint(80, 70); }));
    testing::PressButton(window, W::ID_STATISTICS_CLOSE);  // hiding writes what is pending
    // A second Settings object reads the file afresh, so these checks see what was written and not
    // what the first object holds in memory.
    const Settings saved(dir.File("Settings.xml"), 1280, 1024, "Sans", wallClock);
    EXPECT_EQ(80, saved.GetStatisticsWindowPosX());
    EXPECT_EQ(70, saved.GetStatisticsWindowPosY());
    EXPECT_EQ(700, saved.GetStatisticsWindowSizeX());
    EXPECT_EQ(480, saved.GetStatisticsWindowSizeY());
    EXPECT_FALSE(saved.GetStatisticsWindowMaximized());
    // A message here would mean that the settings file could not be written.
    EXPECT_TRUE(rig.box.shown.empty());

    // Shown again, it stands where it was left.
    testing::ShowAndSettle(window);
    EXPECT_EQ(wxPoint(80, 70), window->GetPosition());
    EXPECT_EQ(wxSize(700, 480), window->GetClientSize());
}

TEST_F(WndStatisticsTest, EscapeAndCloseHideItAndShowingItAgainReadsTheHistoryAnew) {
    Write(kSmallHistory);
    Open("2025-03-05");
    testing::PressButton(window, W::ID_STATISTICS_CLOSE);
    EXPECT_FALSE(window->IsShown());

    Write({{"s4",
            "Weekend",
            "2025-03-05 10:00:00",
            {{"Hike", "2025-03-05 10:00:00", "2025-03-05 12:00:00", "100"}}}});
    // No events are run before the checks, so Show itself must have read the history again.
    window->Show();
    // The month now holds 40 + 20 + 120 minutes, and the new visit makes it 3 completed of 4.
    EXPECT_EQ(wxString::FromUTF8(
                  "3 sessions \xC2\xB7 3 h spent \xC2\xB7 3 of 4 activities completed (75.00%)"),
              window->GetTotalsText());
    auto* list = dynamic_cast<wxChoice*>(window->FindWindow(W::ID_STATISTICS_LIST));
    ASSERT_NE(nullptr, list);
    // All lists, Evening, Morning and Weekend. The fixture's task lists are empty in this test, so
    // the names must come from the history.
    EXPECT_EQ(4u, list->GetCount());
    EXPECT_EQ("Weekend", list->GetString(3));

    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    window->GetEventHandler()->ProcessEvent(escape);
    EXPECT_FALSE(window->IsShown());
}

// Three lists of coloured activities, used most mornings, many evenings and
// on study days, from New Year to the day before `today`.
void WriteRealisticHistory(const std::string& path, TaskListManager& lists, int today) {
    struct Planned {
        const char* name;
        int minutes;
        ActivityColour colour;
    };
    const std::vector<std::pair<const char*, std::vector<Planned>>> plans = {
        {"Morning Routine",
         {{"Stretching", 10, {232, 116, 79, 255}},
          {"Meditate", 15, {108, 142, 191, 255}},
          {"Take My Vitamins", 1, {139, 195, 74, 255}},
          {"Plan the Day", 10, {242, 193, 78, 255}}}},
        {"Study Session",
         {{"Deep Work", 50, {91, 95, 199, 255}},
          {"Review Notes", 20, {38, 166, 154, 255}},
          {"Flashcards", 15, {171, 71, 188, 255}}}},
        {"Evening Wind-down",
         {{"Tidy Up", 10, {239, 83, 80, 255}},
          {"Read a Book", 30, {141, 110, 99, 255}},
          {"Journal", 5, {120, 144, 156, 255}}}},
    };
    // The history rows carry no colours; those are set on activities of the same names in the task
    // lists.
    for (const auto& [name, activities] : plans) {
        auto list = lists.AddList(name);
        for (const auto& planned : activities) {
            auto activity = list->AddActivity(ActivityType::Timer, planned.name, -1);
            activity->SetDuration(planned.minutes * 60);
            activity->SetBackgroundColour(planned.colour);
            activity->SetForegroundColour({255, 255, 255, 255});
        }
    }
    // The fixed seed, with plain remainders in place of the library's distributions, gives the
    // same history on each run and platform, so the screenshots stay comparable.
    std::mt19937 random(7);
    std::vector<HistorySession> sessions;
    // One start per plan, in the same order; a further plan needs an entry here, or the loop below
    // reads past the end.
    const int starts[] = {7 * 60, 9 * 60 + 30, 21 * 60};
    for (int day = Day("2025-01-01"); day < today; ++day) {
        for (std::size_t p = 0; p < plans.size(); ++p) {
            const bool weekend = Weekday(day) >= 5;
            // The chance in percent that the plan is used on this day: mornings 85, study 65 or 10
            // at weekends, evenings 55.
            const int chance = p == 0 ? 85 : p == 1 ? (weekend ? 10 : 65) : 55;
            if (static_cast<int>(random() % 100) >= chance) {
                continue;
            }
            // Day and plan number together keep the session ids distinct.
            HistorySession session{"g" + std::to_string(day) + "-" + std::to_string(p),
                                   plans[p].first,
                                   At(day, starts[p]),
                                   {}};
            int minute = starts[p];
            for (const auto& planned : plans[p].second) {
                const int roll = static_cast<int>(random() % 100);
                // Rolls 0 to 69 complete the activity, 70 to 89 give 60 to 79 percent (70 gives 40
                // + 20), and 90 to 99 skip it.
                const int percent = roll < 70 ? 100 : roll < 90 ? 40 + roll % 50 : 0;
                // Whole minutes plus 0 to 2 extra: 50 minutes at 65 percent give 32 to 34. Even a
                // skipped activity may take up to 2 minutes.
                const int spent = planned.minutes * percent / 100 + static_cast<int>(random() % 3);
                session.visits.push_back({planned.name, At(day, minute), At(day, minute + spent),
                                          std::to_string(percent)});
                // Visits follow one another without gaps. The latest possible end is 21:00 plus 45
                // planned and 6 extra minutes, 21:51, so none crosses midnight.
                minute += spent;
            }
            sessions.push_back(std::move(session));
        }
    }
    ASSERT_TRUE(testing::WriteHistory(path, sessions));
}

TEST_F(WndStatisticsTest, LooksFinishedWithARealisticHistory) {
    WriteRealisticHistory(dir.File("Content.sdb"), lists, Day("2025-03-20"));
    Open("2025-03-20");
    ASSERT_TRUE(window->GetTimeChart().IsDrawable());
    ASSERT_TRUE(window->GetActivityChart().IsDrawable());
    // Four, three and three activities, each of which has to occur at least once in the month
    // shown at opening.
    EXPECT_EQ(10u, window->GetActivityChart().GetRowLayout().rows.size());
    testing::SaveScreenshot("statistics");

    Choose(W::ID_STATISTICS_PERIOD, static_cast<int>(PeriodChoice::ThisYear));
    testing::SaveScreenshot("statistics-year");

    Choose(W::ID_STATISTICS_PERIOD, static_cast<int>(PeriodChoice::ThisMonth));
    window->SetSize(wxSize(480, 360));
    // Resizing is asynchronous too; this also checks that the window can be made this small.
    EXPECT_TRUE(testing::RunEventsUntil([&] { return window->GetSize() == wxSize(480, 360); }));
    testing::SyncWithServer();
    testing::SaveScreenshot("statistics-small");
}

}  // namespace
}  // namespace quillmark
