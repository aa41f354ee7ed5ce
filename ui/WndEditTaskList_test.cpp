/*
 * Checks the list dialog by pressing its buttons and by sending real keys, then comparing the
 * accepted name, the return code and the recorded message boxes. Open stores the dialog that the
 * other helpers use, so it has to run before them.
 */
#include "ui/WndEditTaskList.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "tests/DialogRig.h"

namespace quillmark {
namespace {

using testing::DialogRig;
using testing::PressButton;
using testing::RunEventsUntil;

class ListEditorTest : public ::testing::Test {
protected:
    // The dialog is destroyed in the body, before the rig it refers to goes as a member.
    ~ListEditorTest() override { testing::DestroyNow(dialog); }

    void Open(WndEditTaskList* opened) {
        dialog = opened;
        testing::ShowAndSettle(dialog);
    }
    wxTextCtrl* Name() {
        return dynamic_cast<wxTextCtrl*>(dialog->FindWindow(WndEditTaskList::ID_LIST_NAME));
    }

    DialogRig rig;
    WndEditTaskList* dialog = nullptr;
};

TEST_F(ListEditorTest, OkAtOnceAcceptsUntitledList) {
    Open(new WndEditTaskList(nullptr, rig.messages));
    EXPECT_EQ("Add Activity List...", dialog->GetTitle());
    PressButton(dialog, WndEditTaskList::ID_LIST_OK);
    EXPECT_EQ(wxID_OK, dialog->GetReturnCode());
    EXPECT_EQ("Untitled List", dialog->GetListName());
}

TEST_F(ListEditorTest, EditPresetsTheNameAndRefusesShortOnes) {
    auto morning = std::make_shared<TaskList>("Morning Routine");
    // The dialog gets a duplicate, and the last check of this test shows that morning keeps its
    // name.
    Open(new WndEditTaskList(nullptr, rig.messages, morning->Duplicate()));
    EXPECT_EQ("Edit Activity List...", dialog->GetTitle());
    EXPECT_EQ("Morning Routine", Name()->GetValue());
    testing::SaveScreenshot("list-editor");

    // Trimmed to a single character, which is one too few.
    Name()->ChangeValue(" a ");
    PressButton(dialog, WndEditTaskList::ID_LIST_OK);
    ASSERT_EQ(1u, rig.box.shown.size());
    EXPECT_EQ("List Error", rig.box.shown[0].caption);
    EXPECT_EQ("The name provided is too short.  Please set a valid name for this list.",
              rig.box.shown[0].message);
    EXPECT_EQ(dialog, rig.box.shown[0].parent);
    EXPECT_TRUE(dialog->IsShown());

    // Only the outer spaces go; the three between the words stay.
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
    Name()->ChangeValue("");
    keyboard.Text("Chores");
    // Key presses arrive as events, so Enter is sent after waiting for the whole word to reach the
    // field.
    RunEventsUntil([this] { return Name()->GetValue() == "Chores"; });
    keyboard.Char(WXK_RETURN);
    EXPECT_TRUE(RunEventsUntil([this] { return !dialog->IsShown(); }));
    EXPECT_EQ("Chores", dialog->GetListName());

    // Open overwrites the pointer and the fixture destroys only the last dialog, so the first has
    // to go here.
    testing::DestroyNow(dialog);
    Open(new WndEditTaskList(nullptr, rig.messages));
    Name()->SetFocus();
    keyboard.Char(WXK_ESCAPE);
    EXPECT_TRUE(RunEventsUntil([this] { return !dialog->IsShown(); }));
    EXPECT_EQ("Untitled List", dialog->GetListName());
}

}  // namespace
}  // namespace quillmark
