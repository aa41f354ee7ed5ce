/*
 * Drives the activity list dialog as a user would, with button presses and simulated keys, and
 * checks what its getters return afterwards. ListEditorTest opens and destroys the dialog and
 * covers the name; ScheduleEditorTest builds on it for the schedule, the login note and the
 * 12-hour clock. Key presses arrive through the event loop, so each step waits for its visible
 * effect before the next one starts. Several tests also check that the list handed to the dialog
 * stays as it was.
 */
#include "ui/WndEditTaskList.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "tests/DialogRig.h"
#include "ui/ScheduleEditor.h"

namespace quillmark {
namespace {

using testing::DialogRig;
using testing::PressButton;
using testing::RunEventsUntil;

// Holds one dialog at a time. A test that opens a second one destroys the first itself, since Open
// overwrites the pointer.
class ListEditorTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the dialog goes while the rig's messages, to which
    // it keeps a reference, still exist.
    ~ListEditorTest() override { testing::DestroyNow(dialog); }

    void Open(WndEditTaskList* opened) {
        dialog = opened;
        testing::ShowAndSettle(dialog);
    }
    // Gives null if no window has the id or if it is not a text control.
    wxTextCtrl* Name() {
        return dynamic_cast<wxTextCtrl*>(dialog->FindWindow(WndEditTaskList::ID_LIST_NAME));
    }

    // Its box records the messages shown, with caption, text and parent, so that tests can read
    // them back.
    DialogRig rig;
    WndEditTaskList* dialog = nullptr;
};

// The preset name must pass the dialog's own length check without any typing.
TEST_F(ListEditorTest, OkAtOnceAcceptsUntitledList) {
    Open(new WndEditTaskList(nullptr, rig.messages));
    EXPECT_EQ("Add Activity List...", dialog->GetTitle());
    PressButton(dialog, WndEditTaskList::ID_LIST_OK);
    EXPECT_EQ(wxID_OK, dialog->GetReturnCode());
    EXPECT_EQ("Untitled List", dialog->GetListName());
}

TEST_F(ListEditorTest, EditPresetsTheNameAndRefusesShortOnes) {
    auto morning = std::make_shared<TaskList>("Morning Routine");
    Open(new WndEditTaskList(nullptr, rig.messages, morning->Duplicate()));
    EXPECT_EQ("Edit Activity List...", dialog->GetTitle());
    EXPECT_EQ("Morning Routine", Name()->GetValue());
    testing::SaveScreenshot("list-editor");

    // Three characters with the spaces but one without them: the length that counts is the trimmed
    // one.
    Name()->ChangeValue(" a ");
    PressButton(dialog, WndEditTaskList::ID_LIST_OK);
    // An assertion, not an expectation, because the lines below index the first message.
    ASSERT_EQ(1u, rig.box.shown.size());
    EXPECT_EQ("List Error", rig.box.shown[0].caption);
    EXPECT_EQ("The name provided is too short.  Please set a valid name for this list.",
              rig.box.shown[0].message);
    EXPECT_EQ(dialog, rig.box.shown[0].parent);
    EXPECT_TRUE(dialog->IsShown());

    // Spaces at both ends are dropped, while the three between the words are kept.
    Name()->ChangeValue("  Evening   Routine  ");
    PressButton(dialog, WndEditTaskList::ID_LIST_OK);
    EXPECT_EQ("Evening   Routine", dialog->GetListName());
    EXPECT_EQ("Morning Routine", morning->GetName());
}

// Real key presses: Enter in the name field accepts, Escape cancels.
TEST_F(ListEditorTest, EnterAcceptsAndEscapeCancels) {
    wxUIActionSimulator keyboard;
    Open(new WndEditTaskList(nullptr, rig.messages));
    Name()->SetFocus();
    // Emptied first so that the typed text becomes the whole name and does not join the preset
    // one.
    Name()->ChangeValue("");
    keyboard.Text("Chores");
    // Enter must not be sent until all the letters have arrived, or a part of the name could be
    // accepted.
    RunEventsUntil([this] { return Name()->GetValue() == "Chores"; });
    keyboard.Char(WXK_RETURN);
    EXPECT_TRUE(RunEventsUntil([this] { return !dialog->IsShown(); }));
    EXPECT_EQ("Chores", dialog->GetListName());

    testing::DestroyNow(dialog);
    Open(new WndEditTaskList(nullptr, rig.messages));
    Name()->SetFocus();
    keyboard.Char(WXK_ESCAPE);
    EXPECT_TRUE(RunEventsUntil([this] { return !dialog->IsShown(); }));
    // Escape closes the dialog without OnOK, so the getter still gives the name it opened with.
    EXPECT_EQ("Untitled List", dialog->GetListName());
}

// Adds access to the schedule's rows, to the GTK focus and to accessible names, for tests that
// work the editor by keyboard.
class ScheduleEditorTest : public ListEditorTest {
protected:
    ScheduleEditor& Editor() { return *dialog->GetScheduleEditor(); }
    // Looks the row up afresh at each call, as rules come and go during a test. A missing index
    // throws and fails the test.
    const ScheduleEditor::Row& Row(std::size_t index) { return Editor().GetRows().at(index); }
    // Whether the keyboard focus is on `control` or inside it (a choice's
    // focus is on the button within it).
    bool HasFocus(wxWindow* control) {
        // Null when nothing in the dialog has the focus, hence the check before the ancestor test,
        // which needs a real widget.
        GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(dialog->GetHandle()));
        GtkWidget* widget = control->GetHandle();
        return focus != nullptr &&
               (focus == widget || gtk_widget_is_ancestor(focus, widget) != FALSE);
    }
    // Presses a key and waits for what it should bring about.
    template <typename Condition>
    void Press(int key, Condition done, const char* what, int modifiers = wxMOD_NONE) {
        // The condition should be false before the key is sent, or the wait proves nothing. A step
        // that fails is reported with its description and the test goes on.
        keyboard_.Char(key, modifiers);
        EXPECT_TRUE(RunEventsUntil(done, 5000)) << what;
    }
    std::string AccessibleName(wxWindow* control) {
        // Asks ATK, the interface GTK offers to screen readers, so it is the spoken name that is
        // compared and not the label on screen.
        return atk_object_get_name(gtk_widget_get_accessible(control->GetHandle()));
    }

    wxUIActionSimulator keyboard_;
};

using Kind = ScheduleRule::Kind;

// A whole schedule made with the keyboard alone, the focus read back at
// every step.
TEST_F(ScheduleEditorTest, ASchedulesRulesAreMadeChangedAndRemovedWithKeys) {
    auto morning = std::make_shared<TaskList>("Morning Routine");
    Open(new WndEditTaskList(nullptr, rig.messages, morning, ClockForm::TwentyFourHour,
                             WndEditTaskList::Focus::Schedule));
    // The rest depends on this focus: without it the first space would go to another control.
    ASSERT_TRUE(RunEventsUntil([&] { return HasFocus(Editor().GetOnBox()); }));
    EXPECT_TRUE(Editor().GetRows().empty());

    // On: one rule to start from, weekdays at 07:00.
    Press(' ', [&] { return Editor().GetRows().size() == 1; }, "the first rule");
    // Times are minutes after midnight, so 07:00 is 7 * 60 = 420.
    EXPECT_EQ((Schedule{{ScheduleRule::kWeekdays, 7 * 60, Kind::StartAt}}), Editor().GetSchedule());
    // Compares the text, since the numeric value 7 would not show whether the leading zero is
    // there.
    EXPECT_EQ("07", Row(0).hour->GetTextValue());

    Press(WXK_TAB, [&] { return HasFocus(Row(0).kind); }, "the kind");
    Press(WXK_DOWN, [&] { return Row(0).kind->GetSelection() == 1; }, "be done by");
    Press(WXK_TAB, [&] { return HasFocus(Row(0).hour); }, "the hour");
    // Down lowers a spin control, from 7 to 6, whereas in the choice above it moves to the next
    // entry.
    Press(WXK_DOWN, [&] { return Row(0).hour->GetValue() == 6; }, "an hour earlier");
    Press(WXK_TAB, [&] { return HasFocus(Row(0).minute); }, "the minute");
    Press(WXK_UP, [&] { return Row(0).minute->GetValue() == 1; }, "a minute later");
    Press(WXK_TAB, [&] { return HasFocus(Row(0).quickDays); }, "the quick days");
    Press(WXK_DOWN, [&] { return Row(0).quickDays->GetSelection() == 1; }, "every day");
    // 06:01 is 6 * 60 + 1 = 361. The arrow keys alone must already have reached the schedule,
    // without OK.
    EXPECT_EQ((Schedule{{ScheduleRule::kEveryDay, 6 * 60 + 1, Kind::DoneBy}}),
              Editor().GetSchedule());

    // A day turned off makes the days the user's own choice.
    Press(WXK_TAB, [&] { return HasFocus(Row(0).days[0]); }, "Monday's toggle");
    EXPECT_EQ("Rule 1: Monday", AccessibleName(Row(0).days[0]));
    Press(' ', [&] { return !Row(0).days[0]->GetValue(); }, "Monday off");
    EXPECT_EQ(3, Row(0).quickDays->GetSelection());
    // Index 0 is Monday, so these six steps go from Tuesday to Sunday.
    for (int day = 1; day < 7; ++day) {
        Press(WXK_TAB, [&] { return HasFocus(Row(0).days[day]); }, "the next day");
    }
    Press(WXK_TAB, [&] { return HasFocus(Row(0).remove); }, "the rule's Remove");
    Press(WXK_TAB, [&] { return HasFocus(Editor().GetAddButton()); }, "Add Rule");

    // A second rule takes the day the first left out.
    Press(' ', [&] { return Editor().GetRows().size() == 2; }, "the second rule");
    EXPECT_TRUE(HasFocus(Row(1).kind));
    // Days are bits in a mask: clearing Monday's leaves the other six. The second rule gets the
    // missing day and repeats the time and kind of the first.
    const Schedule two = {{ScheduleRule::kEveryDay & ~ScheduleRule::kMonday, 6 * 60 + 1,
                           Kind::DoneBy},
                          {ScheduleRule::kMonday, 6 * 60 + 1, Kind::DoneBy}};
    EXPECT_EQ(two, Editor().GetSchedule());

    // Removing the first leaves the focus on the Remove of the one after.
    Row(0).remove->SetFocus();
    // The former second rule is now at index 0, so the Row(0) below is a different rule from the
    // one just removed.
    Press(' ', [&] { return Editor().GetRows().size() == 1; }, "the first rule removed");
    EXPECT_TRUE(RunEventsUntil([&] { return HasFocus(Row(0).remove); }));
    EXPECT_EQ((Schedule{two[1]}), Editor().GetSchedule());

    PressButton(dialog, WndEditTaskList::ID_LIST_OK);
    EXPECT_EQ(wxID_OK, dialog->GetReturnCode());
    // What the dialog accepted is the one rule left: Monday, to be done by 06:01.
    EXPECT_EQ((Schedule{two[1]}), dialog->GetSchedule());
    EXPECT_TRUE(morning->GetSchedule().empty()) << "the dialog never changes the list";
}

TEST_F(ScheduleEditorTest, OffKeepsNoRuleAndARuleWithoutADayIsRefused) {
    auto morning = std::make_shared<TaskList>("Morning Routine");
    const Schedule stored = {{ScheduleRule::kWeekdays, 7 * 60, Kind::StartAt},
                             {ScheduleRule::kWeekend, 9 * 60, Kind::StartAt}};
    morning->SetSchedule(stored);
    // The focus argument is left at its default, the name field, so this test sets the focus
    // itself before it presses a key.
    Open(new WndEditTaskList(nullptr, rig.messages, morning));
    ASSERT_EQ(2u, Editor().GetRows().size());
    EXPECT_TRUE(Editor().GetOnBox()->GetValue());
    EXPECT_EQ(stored, Editor().GetSchedule());

    // A rule whose every day is turned off cannot be kept.
    for (wxToggleButton* day : Row(1).days) {
        // In the weekend rule two toggles are on; the other five need no event.
        if (day->GetValue()) {
            day->SetValue(false);
            // SetValue sends no event, so one is made by hand for the editor to hear of the change
            // as it would from a click.
            wxCommandEvent toggled(wxEVT_TOGGLEBUTTON, day->GetId());
            toggled.SetEventObject(day);
            toggled.SetInt(0);
            day->GetEventHandler()->ProcessEvent(toggled);
        }
    }
    PressButton(dialog, WndEditTaskList::ID_LIST_OK);
    // The preset name is valid, so this message comes from the rule without a day.
    ASSERT_EQ(1u, rig.box.shown.size());
    EXPECT_EQ("List Error", rig.box.shown[0].caption);
    EXPECT_TRUE(dialog->IsShown());

    // Off: the rules stay on screen, greyed, and none is kept.
    Editor().GetOnBox()->SetFocus();
    Press(' ', [&] { return !Editor().GetOnBox()->GetValue(); }, "off");
    EXPECT_FALSE(Row(0).kind->IsEnabled());
    // The rows are still there, but the schedule the editor reports has none of them.
    EXPECT_TRUE(Editor().GetSchedule().empty());
    // The second rule still has no day, yet OK now goes through, because a schedule that is off
    // has nothing to refuse.
    PressButton(dialog, WndEditTaskList::ID_LIST_OK);
    EXPECT_EQ(wxID_OK, dialog->GetReturnCode());
    EXPECT_TRUE(dialog->GetSchedule().empty());
}

// The note that reminders need the program running: shown while the
// schedule is on, told as shown once, and its button makes the program
// start at login.
TEST_F(ScheduleEditorTest, TheLoginNoteShowsWhileTheScheduleIsOnAndItsButtonStartsAtLogin) {
    auto morning = std::make_shared<TaskList>("Morning Routine");
    Open(new WndEditTaskList(nullptr, rig.messages, morning, ClockForm::TwentyFourHour,
                             WndEditTaskList::Focus::Schedule));
    int shown = 0;
    int started = 0;
    // The first callback is the one told that the note has shown, the second the one its button
    // calls.
    dialog->OfferLoginNote({[&] { ++shown; }, [&] { ++started; }});
    wxPanel* note = dialog->GetLoginNote();
    // Offering the note is not enough: the list has no schedule yet.
    EXPECT_FALSE(note->IsShown()) << "no schedule, nothing to tell";
    EXPECT_EQ(0, shown);

    ASSERT_TRUE(RunEventsUntil([&] { return HasFocus(Editor().GetOnBox()); }));
    Press(' ', [&] { return note->IsShownOnScreen(); }, "the schedule on: the note");
    EXPECT_EQ(1, shown);
    // Checked on screen coordinates: had the dialog kept its old size, the note would reach past
    // its edge.
    EXPECT_TRUE(dialog->GetScreenRect().Contains(note->GetScreenRect()))
        << "the dialog grew to hold it";
    testing::SaveScreenshot("list-editor-login-note");
    Press(' ', [&] { return !note->IsShown(); }, "off: no note");
    Press(' ', [&] { return note->IsShown(); }, "on again: the note again");
    // The note has appeared twice by now, but the callback ran for the first time alone.
    EXPECT_EQ(1, shown) << "told as shown once";

    // Its button, by the keyboard, named for a screen reader by its label.
    wxButton* button = dialog->GetLoginNoteButton();
    // The & that marks the mnemonic in the label is not part of the accessible name.
    EXPECT_EQ("Start Quillmark When I Log In", AccessibleName(button));
    button->SetFocus();
    ASSERT_TRUE(RunEventsUntil([&] { return HasFocus(button); }));
    Press(' ', [&] { return started == 1; }, "the button pressed");
    // The handler hides the button after it calls the callback, so this may come a little later
    // than the count.
    EXPECT_TRUE(RunEventsUntil([&] { return !button->IsShown(); }));
    std::string said;
    // Joins the note's texts, so the comparison also fails if the earlier sentence is still there
    // beside the new one.
    for (const wxStaticText* text : testing::FindChildren<wxStaticText>(note)) {
        said += text->GetLabel().utf8_string();
    }
    EXPECT_EQ("Quillmark now starts when you log in.", said);
    EXPECT_TRUE(RunEventsUntil([&] { return HasFocus(Editor().GetOnBox()); }))
        << "the focus is not lost with the button";
    testing::SaveScreenshot("list-editor-login-note-done");

    // A list with a schedule shows it at once; without the offer, never.
    testing::DestroyNow(dialog);
    // The list had no schedule until now, since the first dialog was closed without OK.
    morning->SetSchedule({{ScheduleRule::kWeekdays, 7 * 60, Kind::StartAt}});
    Open(new WndEditTaskList(nullptr, rig.messages, morning));
    EXPECT_FALSE(dialog->GetLoginNote()->IsShown());
    dialog->OfferLoginNote({[&] { ++shown; }, nullptr});
    EXPECT_TRUE(dialog->GetLoginNote()->IsShown());
    // The count goes from 1 to 2 because each dialog remembers for itself whether its note has
    // shown.
    EXPECT_EQ(2, shown);
}

// On the 12-hour clock the hour runs 1-12 beside AM/PM, and the time is
// read back from all three.
TEST_F(ScheduleEditorTest, TheTwelveHourClockHasItsOwnFields) {
    auto evening = std::make_shared<TaskList>("Evening");
    // 21 * 60 + 30 = 1290 minutes, shown as 9, 30 and the second half-day entry, PM.
    evening->SetSchedule({{ScheduleRule::kEveryDay, 21 * 60 + 30, Kind::StartAt}});
    Open(new WndEditTaskList(nullptr, rig.messages, evening, ClockForm::TwelveHour));
    // Stops the test here if the field is missing, since the lines below use the pointer.
    ASSERT_NE(nullptr, Row(0).halfDay);
    EXPECT_EQ(9, Row(0).hour->GetValue());
    EXPECT_EQ(30, Row(0).minute->GetValue());
    EXPECT_EQ(1, Row(0).halfDay->GetSelection());
    testing::SaveScreenshot("schedule-editor-12h");

    Row(0).halfDay->SetFocus();
    Press(WXK_UP, [&] { return Row(0).halfDay->GetSelection() == 0; }, "AM");
    // The same 9 and 30 read as AM give 9 * 60 + 30 = 570.
    EXPECT_EQ(9 * 60 + 30, Editor().GetSchedule().at(0).minuteOfDay);
    Row(0).hour->SetFocus();
    Press(WXK_UP, [&] { return Row(0).hour->GetValue() == 10; }, "an hour later");
    Press(WXK_UP, [&] { return Row(0).hour->GetValue() == 11; }, "an hour later");
    Press(WXK_UP, [&] { return Row(0).hour->GetValue() == 12; }, "noon's hour");
    // Twelve AM counts as hour 0, so the result is 0 * 60 + 30 = 30 and not 12 * 60 + 30 = 750.
    EXPECT_EQ(30, Editor().GetSchedule().at(0).minuteOfDay) << "12:30 AM";
}

// "Start by itself" goes with the schedule: there only while it is on, kept
// as the list had it, read back on OK.
TEST_F(ScheduleEditorTest, StartByItselfIsOfferedWithTheScheduleAndReadBack) {
    auto morning = std::make_shared<TaskList>("Morning Routine");
    morning->SetSchedule({{ScheduleRule::kWeekdays, 7 * 60, Kind::StartAt}});
    morning->SetStartsByItself(true);
    Open(new WndEditTaskList(nullptr, rig.messages, morning));
    wxCheckBox* box = Editor().GetStartsByItselfBox();
    // Both states matter: ticked as the list had it, and enabled because the list has a schedule.
    EXPECT_TRUE(box->GetValue());
    EXPECT_TRUE(box->IsEnabled());
    testing::SaveScreenshot("list-editor-start-by-itself");

    // The schedule off: not to be changed, yet kept for when it is on again.
    Editor().GetOnBox()->SetValue(false);
    // Setting the box sends no event, so the test sends the one a click would, with the id of the
    // schedule's on box.
    wxCommandEvent off(wxEVT_CHECKBOX, ScheduleEditor::ID_SCHEDULE_ON);
    Editor().GetOnBox()->GetEventHandler()->ProcessEvent(off);
    EXPECT_FALSE(box->IsEnabled());
    Editor().GetOnBox()->SetValue(true);
    wxCommandEvent on(wxEVT_CHECKBOX, ScheduleEditor::ID_SCHEDULE_ON);
    Editor().GetOnBox()->GetEventHandler()->ProcessEvent(on);
    // Enabled again along with the schedule.
    EXPECT_TRUE(box->IsEnabled());

    // Its mnemonic turns it off.
    box->SetFocus();
    // Alt with the letter must toggle the box, which was ticked until now.
    Press('i', [&] { return !box->GetValue(); }, "Alt+I", wxMOD_ALT);
    PressButton(dialog, WndEditTaskList::ID_LIST_OK);
    // The dialog reports the new choice, while the list below still has the old one: applying it
    // is left to the caller.
    EXPECT_FALSE(dialog->GetStartsByItself());
    EXPECT_TRUE(morning->StartsByItself()) << "the dialog changes no list";
}

}  // namespace
}  // namespace quillmark
