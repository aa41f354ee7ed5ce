/*
 * Drives the reminder window with real focus and simulated keys, next to a second window that
 * stands for the user's work. The fixture shows that window first, and each test then opens a
 * reminder whose callback appends to a shared list of answers. Tests that press keys must activate
 * the reminder first, because it opens without the focus. Closing is observed through a weak
 * reference, which turns null once the window is really deleted.
 */
#include "ui/WndReminder.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/DialogRig.h"
#include "tests/GuiTesting.h"

namespace quillmark {
namespace {

using Answer = WndReminder::Answer;

class WndReminderTest : public ::testing::Test {
protected:
    WndReminderTest() {
        typing = new wxFrame(nullptr, wxID_ANY, "Typing", wxPoint(400, 300), wxSize(300, 120));
        text = new wxTextCtrl(typing, wxID_ANY);
        testing::ShowAndSettle(typing);
    }
    ~WndReminderTest() override {
        // A test that answered or closed the reminder has already deleted it, and the weak
        // reference is then null.
        if (reminder) {
            testing::DestroyNow(reminder.get());
        }
        testing::DestroyNow(typing);
    }

    // Passes no seconds, so this opens the question with three buttons. A failed ASSERT here
    // leaves only Open, not the test that called it.
    void Open() {
        reminder = new WndReminder("Morning Routine — 35 min, done by 07:35", "Start it now?",
                                   [this](Answer answer) { answers.push_back(answer); });
        reminder->ShowQuietly();
        ASSERT_TRUE(testing::RunEventsUntil([&] { return reminder->IsShownOnScreen(); }, 5000));
    }
    static bool Activate(wxTopLevelWindow* top) {
        // This only requests the focus, so the result is awaited through the event loop; false
        // means the window did not become active within 5 seconds.
        gdk_window_focus(gtk_widget_get_window(top->GetHandle()), GDK_CURRENT_TIME);
        return testing::RunEventsUntil([&] { return top->IsActive(); }, 5000);
    }
    bool Gone() {
        // A closed top-level window is deleted in idle processing, so one idle pass is run before
        // the reference is examined.
        wxTheApp->ProcessIdle();
        return !reminder;
    }

    wxFrame* typing = nullptr;
    wxTextCtrl* text = nullptr;
    // Cleared by the window's own destruction, so it never dangles after an answer closes the
    // reminder.
    wxWeakRef<WndReminder> reminder;
    std::vector<Answer> answers;
    wxUIActionSimulator keyboard;
};

// It comes on top of what the user types in without taking the keyboard,
// its texts and buttons named for a screen reader. (Without a window manager
// nothing moves the focus anyway: the end-to-end test checks it under one.)
TEST_F(WndReminderTest, ComesWithoutTakingTheFocus) {
    // The typing window must hold the focus beforehand, or the later checks that it kept it would
    // prove nothing.
    ASSERT_TRUE(Activate(typing));
    text->SetFocus();
    Open();
    testing::SyncWithServer();
    EXPECT_TRUE(typing->IsActive());
    EXPECT_FALSE(reminder->IsActive());
    EXPECT_EQ(text, wxWindow::FindFocus());
    EXPECT_TRUE(reminder->HasFlag(wxSTAY_ON_TOP));
    EXPECT_EQ("Reminder", reminder->GetTitle());
    EXPECT_NE(nullptr, testing::FindStaticText(reminder, "Start it now?"));

    std::vector<std::string> names;
    for (wxButton* button : testing::FindChildren<wxButton>(reminder)) {
        // Reads the name from the native widget's accessible object; the expected names carry no
        // mnemonic ampersand, so "In &5 minutes" is found as "In 5 minutes".
        names.push_back(atk_object_get_name(gtk_widget_get_accessible(button->GetConnectWidget())));
    }
    EXPECT_EQ((std::vector<std::string>{"Start", "In 5 minutes", "Skip today"}), names);
    testing::SaveScreenshot("reminder");

    // A later question of the list comes in the same window.
    reminder->SetQuestion("Morning Routine — 35 min, done by 07:45",
                          "Start it now? (planned 07:00)");
    // The window is already shown, so this call returns early and must leave the focus where it
    // was.
    reminder->ShowQuietly();
    EXPECT_NE(nullptr, testing::FindStaticText(reminder, "Start it now? (planned 07:00)"));
    EXPECT_TRUE(typing->IsActive());
}

// Once the user comes to it: each button's key answers once and closes it;
// Escape closes it unanswered.
TEST_F(WndReminderTest, KeysAnswerOnceAndClose) {
    struct Case {
        int key;
        int modifiers;
        // An empty optional means that the window closes without calling back.
        std::optional<Answer> answer;
    } const cases[] = {
        {'s', wxMOD_ALT, Answer::Start},
        {'5', wxMOD_ALT, Answer::Snooze},
        {'k', wxMOD_ALT, Answer::Skip},
        {WXK_ESCAPE, wxMOD_NONE, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The fixture lives through the whole loop, so answers of the previous key are dropped
        // before a new window is opened.
        answers.clear();
        Open();
        ASSERT_TRUE(Activate(reminder.get()));
        keyboard.Char(c.key, c.modifiers);
        testing::SyncWithServer();
        ASSERT_TRUE(testing::RunEventsUntil([&] { return Gone(); }, 5000));
        const std::vector<Answer> expected =
            c.answer ? std::vector<Answer>{*c.answer} : std::vector<Answer>{};
        // Comparing whole lists also catches a repeated answer: Alt+S must give exactly one Start,
        // and Escape an empty list.
        EXPECT_EQ(expected, answers);
    }
}

// A list that starts by itself: the seconds count down, Start and Cancel
// answer, and its keys do as the buttons.
TEST_F(WndReminderTest, TheNoticeOfAListThatStartsByItselfCountsDownWithStartAndCancel) {
    ASSERT_TRUE(Activate(typing));
    // The last argument, 10, selects the countdown and its two buttons.
    reminder = new WndReminder("Morning Routine — 35 min, done by 07:35",
                               "Starts by itself in 10 seconds.",
                               [this](Answer answer) { answers.push_back(answer); }, 10);
    reminder->ShowQuietly();
    ASSERT_TRUE(testing::RunEventsUntil([&] { return reminder->IsShownOnScreen(); }, 5000));
    EXPECT_TRUE(typing->IsActive());
    std::vector<std::string> names;
    for (wxButton* button : testing::FindChildren<wxButton>(reminder)) {
        names.push_back(atk_object_get_name(gtk_widget_get_accessible(button->GetConnectWidget())));
    }
    EXPECT_EQ((std::vector<std::string>{"Start", "Cancel"}), names);
    testing::SaveScreenshot("reminder-starts-by-itself");
    // The first tick comes after about one second and takes 10 to 9; the limit of 10 seconds
    // leaves room for a slow machine.
    EXPECT_TRUE(testing::RunEventsUntil(
        [&] { return testing::FindStaticText(reminder, "Starts by itself in 9 seconds.") != nullptr; },
        10000));
    // The label and the counter change in the same tick, so both must say 9.
    EXPECT_EQ(9, reminder->GetSecondsLeft());

    ASSERT_TRUE(Activate(reminder.get()));
    // Alt+C is the mnemonic of "&Cancel". The countdown is still running at this point, so this
    // also covers answering before it ends.
    keyboard.Char('c', wxMOD_ALT);
    ASSERT_TRUE(testing::RunEventsUntil([&] { return Gone(); }, 5000));
    EXPECT_EQ(std::vector<Answer>{Answer::Cancel}, answers);
}

}  // namespace
}  // namespace quillmark
