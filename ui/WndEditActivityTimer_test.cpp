/*
 * Exercises the timer dialog from opening to its result: presets, accepted input, refused input,
 * cancelling, limits and real key presses. A test hands a new dialog to Open, works its controls
 * by id through the fixture's helpers and then compares the getters, the return code and the
 * message boxes recorded by the rig. The dialog is shown without a modal loop of its own, so the
 * tests press buttons and run events themselves.
 */
#include "ui/WndEditActivityTimer.h"

#include <gtest/gtest.h>
#include <wx/clrpicker.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "tests/DialogRig.h"

namespace quillmark {
namespace {

using testing::DialogRig;
using testing::PressButton;

// Repeats the dialog's text on purpose, so a change of wording there fails here.
constexpr char kTooShort[] =
    "The name provided is too short.  Please set a valid name for this activity.";
constexpr char kNoDuration[] =
    "The time duration provided is insufficient.  Please set a valid duration.";

// 5400 seconds fill the fields with 1, 30 and 0. The background's alpha of 90 tells an untouched
// preset from an accepted colour, which has 255.
std::shared_ptr<Activity> StudyTimer() {
    auto activity = std::make_shared<Activity>(ActivityType::Timer, "Quiet Study Time", "");
    activity->SetDuration(5400);
    activity->SetForegroundColour({250, 240, 200, 255});
    activity->SetBackgroundColour({20, 60, 120, 90});  // alpha below 255
    return activity;
}

// A timer editor shown on the private X server, with its controls at hand.
class TimerEditorTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the dialog goes while the rig and its messages
    // still exist.
    ~TimerEditorTest() override { testing::DestroyNow(dialog); }

    void Open(WndEditActivityTimer* opened) {
        dialog = opened;
        testing::ShowAndSettle(dialog);
    }
    wxTextCtrl* Name() { return Find<wxTextCtrl>(WndEditActivityTimer::ID_TIMER_NAME); }
    wxSpinCtrlDouble* Spin(int id) { return Find<wxSpinCtrlDouble>(id); }
    void SetDuration(int hours, int minutes, int seconds) {
        Spin(WndEditActivityTimer::ID_TIMER_HOURS)->SetValue(hours);
        Spin(WndEditActivityTimer::ID_TIMER_MINUTES)->SetValue(minutes);
        Spin(WndEditActivityTimer::ID_TIMER_SECONDS)->SetValue(seconds);
    }
    // Returns hours, minutes and seconds in that order. GetValue gives doubles, hence the casts.
    std::vector<int> Duration() {
        return {static_cast<int>(Spin(WndEditActivityTimer::ID_TIMER_HOURS)->GetValue()),
                static_cast<int>(Spin(WndEditActivityTimer::ID_TIMER_MINUTES)->GetValue()),
                static_cast<int>(Spin(WndEditActivityTimer::ID_TIMER_SECONDS)->GetValue())};
    }
    void PressOK() { PressButton(dialog, WndEditActivityTimer::ID_TIMER_OK); }

    template <typename Control>
    Control* Find(int id) {
        // The dynamic_cast gives null both for an unknown id and for a control of another type.
        // The expectation records the id but does not stop the test.
        auto* control = dynamic_cast<Control*>(dialog->FindWindow(id));
        EXPECT_NE(nullptr, control) << id;
        return control;
    }

    DialogRig rig;
    WndEditActivityTimer* dialog = nullptr;
};

TEST_F(TimerEditorTest, NewTimerStartsFromDefaultsAndOkTakesThem) {
    Open(new WndEditActivityTimer(nullptr, rig.messages));
    EXPECT_EQ("Add Timer Activity...", dialog->GetTitle());
    EXPECT_EQ("Untitled Activity", Name()->GetValue());
    EXPECT_EQ(Name(), wxWindow::FindFocus());
    EXPECT_EQ((std::vector<int>{0, 30, 0}), Duration());

    PressOK();
    EXPECT_EQ(wxID_OK, dialog->GetReturnCode());
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ("Untitled Activity", dialog->GetActivityName());
    EXPECT_EQ(1800, dialog->GetDuration());
    EXPECT_EQ((ActivityColour{255, 255, 255, 255}), dialog->GetActivityForeground());
    // The default background is random, so only its alpha is fixed.
    EXPECT_EQ(255, dialog->GetActivityBackground().alpha);
    EXPECT_TRUE(rig.box.shown.empty());
}

TEST_F(TimerEditorTest, EditShowsTheActivityAndOkReturnsTheNewValues) {
    Open(new WndEditActivityTimer(nullptr, rig.messages, false, StudyTimer()));
    EXPECT_EQ("Edit Timer Activity...", dialog->GetTitle());
    EXPECT_EQ("Quiet Study Time", Name()->GetValue());
    EXPECT_EQ((std::vector<int>{1, 30, 0}), Duration());

    // After trimming two characters are left, the shortest name these tests see accepted.
    Name()->ChangeValue("  ab  ");
    SetDuration(2, 0, 5);
    // The background picker comes first in the dialog, so index 1 is the foreground.
    testing::FindChildren<wxColourPickerCtrl>(dialog)[1]->SetColour(wxColour(1, 2, 3));
    PressOK();
    EXPECT_EQ(wxID_OK, dialog->GetReturnCode());
    EXPECT_EQ("ab", dialog->GetActivityName());
    // 2 * 3600 + 0 * 60 + 5 = 7205.
    EXPECT_EQ(7205, dialog->GetDuration());
    EXPECT_EQ((ActivityColour{1, 2, 3, 255}), dialog->GetActivityForeground());
    // This picker was not touched, yet the alpha goes from 90 to 255, because OK reads both
    // pickers.
    EXPECT_EQ((ActivityColour{20, 60, 120, 255}), dialog->GetActivityBackground());
}

TEST_F(TimerEditorTest, RefusedInputKeepsTheDialogOpenAndTheValuesUnchanged) {
    // Each row breaks one rule only: the first four pair a valid duration with a short name, the
    // last a valid name with no duration. That way the message shows which check refused.
    const struct {
        const char* name;
        int hours, minutes, seconds;
        const char* message;
    } cases[] = {
        {"", 0, 30, 0, kTooShort},       {"a", 0, 30, 0, kTooShort},
        {"  a  ", 0, 30, 0, kTooShort},  {"    ", 0, 30, 0, kTooShort},
        {"Study", 0, 0, 0, kNoDuration},
    };
    Open(new WndEditActivityTimer(nullptr, rig.messages, false, StudyTimer()));
    // Set to a known value, so the check in the loop proves that a refusal leaves the return code
    // alone.
    dialog->SetReturnCode(0);
    for (const auto& c : cases) {
        // Cleared for each row, so the count of one below belongs to this row alone.
        rig.box.shown.clear();
        Name()->ChangeValue(c.name);
        SetDuration(c.hours, c.minutes, c.seconds);
        PressOK();
        ASSERT_EQ(1u, rig.box.shown.size()) << "'" << c.name << "'";
        EXPECT_EQ("Activity Error", rig.box.shown[0].caption);
        EXPECT_EQ(c.message, rig.box.shown[0].message) << "'" << c.name << "'";
        EXPECT_EQ(wxOK | wxICON_ERROR, rig.box.shown[0].style);
        EXPECT_EQ(dialog, rig.box.shown[0].parent);
        EXPECT_TRUE(dialog->IsShown()) << "'" << c.name << "'";
        EXPECT_EQ(0, dialog->GetReturnCode());
    }
    // The getters still give the activity's own values after five refusals, since OnOK stores
    // nothing until both checks pass.
    EXPECT_EQ("Quiet Study Time", dialog->GetActivityName());
    EXPECT_EQ(5400, dialog->GetDuration());
    EXPECT_FALSE(rig.registry.HasModalDialog());
}

TEST_F(TimerEditorTest, CancelLeavesEverythingAsItWas) {
    Open(new WndEditActivityTimer(nullptr, rig.messages, false, StudyTimer()));
    Name()->ChangeValue("Something else");
    SetDuration(3, 3, 3);
    PressButton(dialog, wxID_CANCEL);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ("Quiet Study Time", dialog->GetActivityName());
    EXPECT_EQ(5400, dialog->GetDuration());
    // Alpha is still 90: cancelling does not read the pickers, which would have made it 255.
    EXPECT_EQ((ActivityColour{20, 60, 120, 90}), dialog->GetActivityBackground());
}

TEST_F(TimerEditorTest, DurationsBeyondTheFieldsAreClamped) {
    auto longTimer = StudyTimer();
    // This is 90061 seconds, or 25 h 1 min 1 s. Only the hours are cut to fit, from 25 to 23; the
    // minute and the second stay.
    longTimer->SetDuration(25 * 3600 + 61);
    Open(new WndEditActivityTimer(nullptr, rig.messages, false, longTimer));
    EXPECT_EQ((std::vector<int>{23, 1, 1}), Duration());
    SetDuration(99, 99, 99);  // the controls keep to their ranges
    PressOK();
    // 23 * 3600 + 59 * 60 + 59 = 86399, the longest duration the form can give.
    EXPECT_EQ(86399, dialog->GetDuration());
}

TEST_F(TimerEditorTest, QuickTimerExplainsItself) {
    auto quick = std::make_shared<Activity>(ActivityType::Timer, "Quick Timer", "");
    quick->SetDuration(1800);
    quick->SetBackgroundColour({192, 8, 8, 255});
    Open(new WndEditActivityTimer(nullptr, rig.messages, true, quick));
    EXPECT_EQ("Edit Timer Activity...", dialog->GetTitle());
    // The source text has an ampersand before "quick" to mark the access key; the text compared
    // here has none.
    EXPECT_NE(nullptr, testing::FindStaticText(
                           dialog,
                           "This tool allows you to create a quick timer.  No session history "
                           "will be stored."));
    EXPECT_EQ("Quick Timer", Name()->GetValue());
    EXPECT_EQ((std::vector<int>{0, 30, 0}), Duration());
    testing::SaveScreenshot("timer-editor-quick");
}

// The field takes at most 250 characters (the toolkit refuses a longer paste
// whole); those 250 are kept whole however many bytes they take.
TEST_F(TimerEditorTest, AFullFieldKeepsEveryCharacter) {
    Open(new WndEditActivityTimer(nullptr, rig.messages));
    // The two characters take two and four bytes in UTF-8, so 250 of them make 500 and 1000 bytes.
    // A limit counted in bytes would cut the name and fail the comparison.
    for (const std::string character : {"\xC3\xA9", "\xF0\x9F\x8C\xB1"}) {
        std::string typed;
        for (int i = 0; i < 250; ++i) {
            typed += character;
        }
        Name()->ChangeValue(wxString::FromUTF8(typed));
        PressOK();
        EXPECT_TRUE(typed == dialog->GetActivityName()) << dialog->GetActivityName();
    }
}

// Real key presses: minutes typed into their field and Enter there accept
// what was typed, not the value the field had before.
TEST_F(TimerEditorTest, EnterInADurationFieldAcceptsTheTypedValue) {
    wxUIActionSimulator keyboard;
    Open(new WndEditActivityTimer(nullptr, rig.messages));
    wxSpinCtrlDouble* minutes = Spin(WndEditActivityTimer::ID_TIMER_MINUTES);
    minutes->SetFocus();
    // Keys go to whatever has the focus, so the test waits for it. The spin control can pass the
    // focus to a child of its own, hence the look at the parent.
    EXPECT_TRUE(testing::RunEventsUntil([minutes] {
        const wxWindow* focus = wxWindow::FindFocus();
        return focus != nullptr && (focus == minutes || focus->GetParent() == minutes);
    }));
    // Selects the preset 30, so that the typed 45 replaces it instead of being added to it.
    keyboard.Char('a', wxMOD_CONTROL);
    keyboard.Text("45");
    testing::SyncWithServer();
    keyboard.Char(WXK_RETURN);
    EXPECT_TRUE(testing::RunEventsUntil([this] { return !dialog->IsShown(); }));
    // 45 * 60 = 2700, with hours and seconds still at 0. The old value would have given 1800.
    EXPECT_EQ(2700, dialog->GetDuration());
}

TEST_F(TimerEditorTest, LooksFinished) {
    Open(new WndEditActivityTimer(nullptr, rig.messages, false, StudyTimer()));
    const wxSize size = dialog->GetSize();
    EXPECT_GE(dialog->GetClientSize().x, dialog->GetBestSize().x);  // nothing clipped
    // An upper bound, so that a long explanation cannot stretch the window without a test failing.
    EXPECT_LT(size.x, 1000);
    testing::SaveScreenshot("timer-editor");
}

}  // namespace
}  // namespace quillmark
