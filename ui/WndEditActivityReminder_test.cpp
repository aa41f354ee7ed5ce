/*
 * Drives the reminder dialog through its real controls: a test opens it, changes the name field,
 * presses a button and then reads the getters, the return code and the recorded message boxes. The
 * fixture holds one dialog at a time, and its other helpers work on that dialog, so Open has to
 * come first.
 */
#include "ui/WndEditActivityReminder.h"

#include <gtest/gtest.h>
#include <wx/clrpicker.h>
#include <wx/textctrl.h>

#include "tests/DialogRig.h"

namespace quillmark {
namespace {

using testing::DialogRig;
using testing::PressButton;

class ReminderEditorTest : public ::testing::Test {
protected:
    // The destructor body runs before the members go, so the dialog is destroyed while the rig
    // whose messages it refers to still exists.
    ~ReminderEditorTest() override { testing::DestroyNow(dialog); }

    void Open(WndEditActivityReminder* opened) {
        dialog = opened;
        testing::ShowAndSettle(dialog);
    }
    wxTextCtrl* Name() {
        return dynamic_cast<wxTextCtrl*>(
            dialog->FindWindow(WndEditActivityReminder::ID_REMINDER_NAME));
    }
    void PressOK() { PressButton(dialog, WndEditActivityReminder::ID_REMINDER_OK); }

    DialogRig rig;
    WndEditActivityReminder* dialog = nullptr;
};

TEST_F(ReminderEditorTest, NewReminderStartsFromDefaults) {
    Open(new WndEditActivityReminder(nullptr, rig.messages));
    EXPECT_EQ("Add Reminder Activity...", dialog->GetTitle());
    EXPECT_EQ("Untitled Reminder", Name()->GetValue());
    EXPECT_EQ(Name(), wxWindow::FindFocus());
    PressOK();
    EXPECT_EQ(wxID_OK, dialog->GetReturnCode());
    EXPECT_EQ("Untitled Reminder", dialog->GetActivityName());
    EXPECT_EQ((ActivityColour{255, 255, 255, 255}), dialog->GetActivityForeground());
    // The background of a new reminder is random, so only its alpha can be checked.
    EXPECT_EQ(255, dialog->GetActivityBackground().alpha);
}

TEST_F(ReminderEditorTest, EditTakesTheTrimmedNameAndOpaqueColours) {
    auto vitamins = std::make_shared<Activity>(ActivityType::Reminder, "Vitamins", "");
    // Neither preset is opaque, so the alpha of 255 expected below can only come from the accepted
    // values.
    vitamins->SetForegroundColour({10, 20, 30, 0});
    vitamins->SetBackgroundColour({200, 150, 8, 128});
    Open(new WndEditActivityReminder(nullptr, rig.messages, vitamins));
    EXPECT_EQ("Edit Reminder Activity...", dialog->GetTitle());
    EXPECT_EQ("Vitamins", Name()->GetValue());
    testing::SaveScreenshot("reminder-editor");

    Name()->ChangeValue("  Take My Vitamins ");
    PressOK();
    EXPECT_EQ("Take My Vitamins", dialog->GetActivityName());
    EXPECT_EQ((ActivityColour{10, 20, 30, 255}), dialog->GetActivityForeground());
    EXPECT_EQ((ActivityColour{200, 150, 8, 255}), dialog->GetActivityBackground());
}

TEST_F(ReminderEditorTest, ShortNamesAreRefusedAndCancelKeepsThePreset) {
    Open(new WndEditActivityReminder(nullptr, rig.messages));
    // A known start value shows that a refused OK does not set a return code.
    dialog->SetReturnCode(0);
    // Trimming leaves nothing, one character and nothing, and all three are too short.
    for (const char* name : {"", " x ", "  "}) {
        Name()->ChangeValue(name);
        PressOK();
        EXPECT_TRUE(dialog->IsShown()) << "'" << name << "'";
    }
    ASSERT_EQ(3u, rig.box.shown.size());
    EXPECT_EQ("Activity Error", rig.box.shown[2].caption);
    EXPECT_EQ("The name provided is too short.  Please set a valid name for this activity.",
              rig.box.shown[2].message);
    EXPECT_EQ(0, dialog->GetReturnCode());

    PressButton(dialog, wxID_CANCEL);
    EXPECT_FALSE(dialog->IsShown());
    // Cancel bypasses OnOK, so the last text typed never reaches the getter.
    EXPECT_EQ("Untitled Reminder", dialog->GetActivityName());
    EXPECT_FALSE(rig.registry.HasModalDialog());
}

}  // namespace
}  // namespace quillmark
