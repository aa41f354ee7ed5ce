/*
 * Drives the message helpers against DialogRig's scripted box, which is given its answers in
 * advance and records the caption, text, style, parent and registry count of each box. The first
 * test compares these records with the calls; the second follows the registry count through plain,
 * nested and failing boxes.
 */
#include "app/Messages.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>

#include <stdexcept>

#include "tests/DialogRig.h"

namespace quillmark {
namespace {

using testing::DialogRig;

TEST(MessagesTest, EachHelperShowsItsButtonsAndIcon) {
    DialogRig rig;
    wxFrame frame(nullptr, wxID_ANY, "main");
    wxFrame other(nullptr, wxID_ANY, "other");
    rig.messages.SetDefaultParent(&frame);
    // Five answers for six boxes: yes, no, yes serve the first three questions, and the last one,
    // left without an answer, must read as no.
    rig.box.answers = {wxOK, wxOK, wxYES, wxNO, wxYES};

    rig.messages.ShowError("Application Error", "Unable to save application settings.");
    rig.messages.ShowWarning("Caution", "Caf\xC3\xA9 closed.", &other);
    EXPECT_TRUE(rig.messages.AskYesNo("Question", "Stop now?"));
    EXPECT_FALSE(rig.messages.AskYesNo("Question", "Stop now?"));
    EXPECT_TRUE(rig.messages.AskYesNoDefaultNo("Removal Confirmation", "Remove it?"));
    EXPECT_FALSE(rig.messages.AskYesNoDefaultNo("Removal Confirmation", "Remove it?"));

    ASSERT_EQ(6u, rig.box.shown.size());
    const auto& error = rig.box.shown[0];
    EXPECT_EQ("Application Error", error.caption);
    EXPECT_EQ("Unable to save application settings.", error.message);
    EXPECT_EQ(wxOK | wxICON_ERROR, error.style);
    // No parent was given, so the default set above is used.
    EXPECT_EQ(&frame, error.parent);
    EXPECT_EQ("Caf\xC3\xA9 closed.", rig.box.shown[1].message);
    EXPECT_EQ(wxOK | wxICON_WARNING, rig.box.shown[1].style);
    EXPECT_EQ(&other, rig.box.shown[1].parent);
    EXPECT_EQ(wxYES_NO | wxICON_WARNING, rig.box.shown[2].style);
    EXPECT_EQ(wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, rig.box.shown[4].style);
}

TEST(MessagesTest, EveryBoxIsRegisteredOnlyWhileItIsUp) {
    DialogRig rig;
    rig.messages.ShowError("Application Error", "one");
    rig.messages.AskYesNo("Question", "two");
    {
        // Stands for an open dialog, so the warning inside it counts as the second entry.
        ModalDialogRegistry::Scope dialog(rig.registry, nullptr);  // a box over a dialog
        rig.messages.ShowWarning("Caution", "three");
    }
    // The throw leaves Show early; the last check proves that its entry was popped all the same.
    rig.box.onShow = [] { throw std::runtime_error("box failed"); };
    EXPECT_THROW(rig.messages.ShowError("Application Error", "four"), std::runtime_error);

    ASSERT_EQ(4u, rig.box.shown.size());
    EXPECT_EQ(1, rig.box.shown[0].registered);
    EXPECT_EQ(1, rig.box.shown[1].registered);
    EXPECT_EQ(2, rig.box.shown[2].registered);
    EXPECT_EQ(1, rig.box.shown[3].registered);
    EXPECT_FALSE(rig.registry.HasModalDialog());
}

}  // namespace
}  // namespace quillmark
