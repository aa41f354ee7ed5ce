/*
 * Tests the face chooser on two levels: tables of cases run the static list and search functions
 * with no window, and a fixture drives a real dialog with simulated keys. The tests that type wait
 * for the list to take the focus, send keys, then run events until the expected face or state is
 * reached. What they read back comes from the dialog's result, the preview's font and the native
 * GTK widget.
 */
#include "ui/WndFontFace.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

#include "tests/DialogRig.h"

namespace quillmark {
namespace {

using Faces = std::vector<std::string>;
using testing::RunEventsUntil;

TEST(WndFontFaceTest, ListsEachFaceOnceInOrderWithTheCurrentOne) {
    const struct Case {
        const char* name;
        Faces faces;
        std::string current;
        Faces listed;
    } cases[] = {
        {"sorted without regard to case",
         {"Serif", "dejavu Sans", "DejaVu Serif"},
         "Serif",
         {"dejavu Sans", "DejaVu Serif", "Serif"}},
        {"repeats once", {"Sans", "Serif", "Sans"}, "Sans", {"Sans", "Serif"}},
        {"vertical variants left out",
         {"@Noto Sans CJK JP", "Noto Sans CJK JP"},
         "Noto Sans CJK JP",
         {"Noto Sans CJK JP"}},
        {"a face no longer installed stays listed",
         {"Sans", "Serif"},
         "Gone Grotesk",
         {"Gone Grotesk", "Sans", "Serif"}},
        {"no current face", {"Serif", "Sans"}, "", {"Sans", "Serif"}},
    };
    // The case name goes into the failure message, since the loop would otherwise not say which
    // row failed.
    for (const Case& c : cases) {
        EXPECT_EQ(c.listed, WndFontFace::ListedFaces(c.faces, c.current)) << c.name;
    }
}

TEST(WndFontFaceTest, TypedLettersFindTheFirstFaceTheyBegin) {
    const Faces faces = {"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif", "Liberation Mono",
                         "\u00C9l\u00E9gante"};
    // "d" from 3 tries the last two faces, then goes round to index 0. An empty string begins any
    // face, so the start index itself comes back, and a start of -1 searches from the top.
    const struct Case {
        std::string typed;
        int from;
        int found;
    } cases[] = {
        {"d", 0, 0},  {"dejavu se", 0, 2}, {"DEJAVU SANS M", 0, 1}, {"l", 0, 3},
        {"d", 1, 1},  {"d", 3, 0},  // round to the start
        {"x", 0, -1}, {"", 2, 2},          {"\u00C9l", 0, 4},       {"dejavu sans", -1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.found, WndFontFace::FindTyped(faces, c.typed, c.from))
            << c.typed << " from " << c.from;
    }
}

class FontFaceDialogTest : public ::testing::Test {
protected:
    // Also runs when an ASSERT has left the test body early, so the window does not stay around
    // for the next test.
    ~FontFaceDialogTest() override { testing::DestroyNow(dialog); }

    // The faces go in unsorted; the arrow tests count on the order DejaVu Sans, DejaVu Sans Mono,
    // DejaVu Serif.
    void Open(const std::string& current) {
        dialog =
            new WndFontFace(nullptr, {"DejaVu Serif", "DejaVu Sans", "DejaVu Sans Mono"}, current);
        testing::ShowAndSettle(dialog);
    }
    wxListBox* List() {
        return dynamic_cast<wxListBox*>(dialog->FindWindow(WndFontFace::ID_FONT_FACES));
    }
    wxString PreviewFace() {
        // Reads the control's font, not its text, to prove that the face was applied to the
        // sample.
        return dialog->FindWindow(WndFontFace::ID_FONT_PREVIEW)->GetFont().GetFaceName();
    }
    bool ListFocused() { return gtk_widget_has_focus(List()->GetConnectWidget()); }

    wxUIActionSimulator keyboard;
    WndFontFace* dialog = nullptr;
};

// The keyboard alone: the list has the focus with the stored face selected,
// the arrows move through the faces and the preview follows, Enter accepts.
TEST_F(FontFaceDialogTest, ArrowsPreviewAFaceAndEnterChoosesIt) {
    Open("DejaVu Sans");
    EXPECT_EQ("Activity Font", dialog->GetTitle());
    EXPECT_EQ("DejaVu Sans", dialog->GetFace());
    EXPECT_EQ("DejaVu Sans", PreviewFace());
    // Simulated keys go to whatever holds the focus, so none may be sent before the list has it.
    ASSERT_TRUE(RunEventsUntil([&] { return ListFocused(); }, 5000));
    testing::SaveScreenshot("font-chooser");

    keyboard.Char(WXK_DOWN);
    // The key takes effect only once events run, so the selection is polled instead of read
    // straight away.
    ASSERT_TRUE(RunEventsUntil([&] { return dialog->GetFace() == "DejaVu Sans Mono"; }, 5000));
    EXPECT_EQ("DejaVu Sans Mono", PreviewFace());
    keyboard.Char(WXK_RETURN);
    ASSERT_TRUE(RunEventsUntil([&] { return !dialog->IsShown(); }, 5000));
    EXPECT_EQ(wxID_OK, dialog->GetReturnCode());
    EXPECT_EQ("DejaVu Sans Mono", dialog->GetFace());
}

// Typed letters reach the list's selection; a letter that matches nothing
// after them starts over from the face after the selected one.
TEST_F(FontFaceDialogTest, TypingSelectsTheFaceItBegins) {
    Open("DejaVu Sans");
    ASSERT_TRUE(RunEventsUntil([&] { return ListFocused(); }, 5000));
    keyboard.Text("dejavu se");
    ASSERT_TRUE(RunEventsUntil([&] { return dialog->GetFace() == "DejaVu Serif"; }, 5000));
    EXPECT_EQ("DejaVu Serif", PreviewFace());
    // Two steps back turn "dejavu se" into "dejavu ", which "sans m" then extends to "dejavu sans
    // m".
    keyboard.Char(WXK_BACK);
    keyboard.Char(WXK_BACK);
    keyboard.Text("sans m");
    ASSERT_TRUE(RunEventsUntil([&] { return dialog->GetFace() == "DejaVu Sans Mono"; }, 5000));
    keyboard.Text("d");  // "dejavu sans md" begins none: "d" from the next face on
    ASSERT_TRUE(RunEventsUntil([&] { return dialog->GetFace() == "DejaVu Serif"; }, 5000));
}

TEST_F(FontFaceDialogTest, EscapeCancels) {
    Open("DejaVu Serif");
    ASSERT_TRUE(RunEventsUntil([&] { return ListFocused(); }, 5000));
    // Moves the selection first, so that Escape is tried with a changed choice.
    keyboard.Char(WXK_UP);
    ASSERT_TRUE(RunEventsUntil([&] { return dialog->GetFace() == "DejaVu Sans Mono"; }, 5000));
    keyboard.Char(WXK_ESCAPE);
    ASSERT_TRUE(RunEventsUntil([&] { return !dialog->IsShown(); }, 5000));
    EXPECT_NE(wxID_OK, dialog->GetReturnCode());
}

// A screen reader finds the list by its label's words and reads the faces
// as its rows.
TEST_F(FontFaceDialogTest, TheListIsNamedByItsLabel) {
    Open("DejaVu Serif");
    AtkObject* list = gtk_widget_get_accessible(List()->GetConnectWidget());
    EXPECT_STREQ("Font", atk_object_get_name(list));
    // Under wxGTK the list box is a GtkTreeView, whose accessible object reports a table.
    EXPECT_EQ(ATK_ROLE_TABLE, atk_object_get_role(list));
    EXPECT_EQ(3, List()->GetCount());
}

}  // namespace
}  // namespace quillmark
