/*
 * Checks the message helpers against a scripted box that hands out prepared answers and records
 * what it was asked to show, including how many registry entries existed at that moment. The last
 * test uses the real toolkit box instead. Since that box blocks its caller, a GLib timer started
 * beforehand reads its texts and answers it from inside the box's own loop.
 */
#include "toolkit/Messages.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/DialogRig.h"
#include "toolkit/ToolkitMessageBox.h"

namespace quillmark {
namespace {

using testing::DialogRig;

TEST(MessagesTest, EachHelperShowsItsButtonsAndIcon) {
    DialogRig rig;
    wxFrame frame(nullptr, wxID_ANY, "main");
    wxFrame other(nullptr, wxID_ANY, "other");
    rig.messages.SetDefaultParent(&frame);
    // Used in order: two for the notices, then yes, no and yes for the questions. The sixth box
    // finds the list used up, and the last question must still come out false.
    rig.box.answers = {wxOK, wxOK, wxYES, wxNO, wxYES};

    rig.messages.ShowError("Application Error", "Unable to save application settings.");
    // The two escaped bytes are one accented letter in UTF-8, so a conversion using another
    // encoding would change the text. The explicit parent must win over the default one.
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
    EXPECT_EQ(&frame, error.parent);
    EXPECT_EQ("Caf\xC3\xA9 closed.", rig.box.shown[1].message);
    EXPECT_EQ(wxOK | wxICON_WARNING, rig.box.shown[1].style);
    EXPECT_EQ(&other, rig.box.shown[1].parent);
    EXPECT_EQ(wxYES_NO | wxICON_WARNING, rig.box.shown[2].style);
    // Boxes 2 and 3 come from AskYesNo, so index 4 is the first that has No as its default.
    EXPECT_EQ(wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, rig.box.shown[4].style);
}

// What may not wait for an answer holds the errors and tells of them itself.
TEST(MessagesTest, HeldErrorsAreKeptOnceEachAndNoBoxShows) {
    DialogRig rig;
    rig.messages.HoldErrors();
    rig.messages.ShowError("Application Error", "Unable to save session data.",
                           "File: /d/Content.sdb\nReason: full");
    rig.messages.ShowError("Application Error", "Unable to save application settings.");
    // Same message and detail as the first error: it is dropped, and the first keeps its place at
    // the front.
    rig.messages.ShowError("Application Error", "Unable to save session data.",
                           "File: /d/Content.sdb\nReason: full");
    rig.messages.ShowWarning("Caution", "not an error");
    EXPECT_FALSE(rig.messages.AskYesNo("Question", "Stop now?"));
    EXPECT_TRUE(rig.box.shown.empty());
    // Held calls return before a scope is made, so the registry never sees them.
    EXPECT_FALSE(rig.registry.HasModalDialog());
    EXPECT_EQ((std::vector<ErrorReport>{
                  {"Unable to save session data.", "File: /d/Content.sdb\nReason: full"},
                  {"Unable to save application settings.", ""}}),
              rig.messages.TakeHeldErrors());

    // Boxes show again, and nothing is left held.
    rig.messages.ShowError("Application Error", "shown");
    // One, not more: the calls made during the hold never reached the box.
    EXPECT_EQ(1u, rig.box.shown.size());
    // An error that was shown is not recorded as well, so taking without a new hold gives an empty
    // list.
    EXPECT_TRUE(rig.messages.TakeHeldErrors().empty());
}

TEST(MessagesTest, EveryBoxIsRegisteredOnlyWhileItIsUp) {
    DialogRig rig;
    rig.messages.ShowError("Application Error", "one");
    rig.messages.AskYesNo("Question", "two");
    {
        ModalDialogRegistry::Scope dialog(rig.registry, nullptr);  // a box over a dialog
        rig.messages.ShowWarning("Caution", "three");
    }
    // The exception passes through the scope on its way out, which must still pop the entry. The
    // fourth record is expected all the same, so the box has to note the call before it runs this
    // hook.
    rig.box.onShow = [] { throw std::runtime_error("box failed"); };
    EXPECT_THROW(rig.messages.ShowError("Application Error", "four"), std::runtime_error);

    ASSERT_EQ(4u, rig.box.shown.size());
    EXPECT_EQ(1, rig.box.shown[0].registered);
    EXPECT_EQ(1, rig.box.shown[1].registered);
    // The enclosing dialog's entry plus the warning's own.
    EXPECT_EQ(2, rig.box.shown[2].registered);
    EXPECT_EQ(1, rig.box.shown[3].registered);
    EXPECT_FALSE(rig.registry.HasModalDialog());
}

TEST(MessagesTest, AnErrorCarriesItsDetailApartFromItsMessage) {
    DialogRig rig;
    rig.messages.ShowError("Application Error", "Unable to open/create database file.",
                           "File: /tmp/x/Content.sdb\nReason: Permission denied");
    // An empty detail takes the plain Show path, so this must look like a call without one.
    rig.messages.ShowError("Application Error", "plain", std::string());
    ASSERT_EQ(2u, rig.box.shown.size());
    EXPECT_EQ("Unable to open/create database file.", rig.box.shown[0].message);
    EXPECT_EQ("File: /tmp/x/Content.sdb\nReason: Permission denied", rig.box.shown[0].detail);
    EXPECT_EQ(wxOK | wxICON_ERROR, rig.box.shown[0].style);
    EXPECT_EQ(1, rig.box.shown[0].registered);
    EXPECT_EQ("", rig.box.shown[1].detail);
}

// What the toolkit's box showed, read from GTK while it is up, and the
// button that answered it.
struct SeenBox {
    std::string primary;
    std::string secondary;
    // Has to be set before the timer starts, as the callback sends whatever stands here.
    int response = GTK_RESPONSE_NONE;
};

// Runs as a repeating timeout: while no message dialog is visible it asks to be called again, and
// after answering one it removes its source. Each box therefore needs a timer of its own.
gboolean AnswerShownBox(gpointer data) {
    auto* seen = static_cast<SeenBox*>(data);
    GList* windows = gtk_window_list_toplevels();
    bool answered = false;
    for (GList* item = windows; item != nullptr && !answered; item = item->next) {
        GtkWidget* window = GTK_WIDGET(item->data);
        if (GTK_IS_MESSAGE_DIALOG(window) && gtk_widget_get_visible(window)) {
            gchar* primary = nullptr;
            gchar* secondary = nullptr;
            // Returns newly allocated copies, to be freed below. Either may be null, which
            // std::string cannot be built from.
            g_object_get(window, "text", &primary, "secondary-text", &secondary, nullptr);
            seen->primary = primary != nullptr ? primary : "";
            seen->secondary = secondary != nullptr ? secondary : "";
            g_free(primary);
            g_free(secondary);
            // Sent only after the texts are read, because the response ends the loop the box is
            // waiting in.
            gtk_dialog_response(GTK_DIALOG(window), seen->response);
            answered = true;
        }
    }
    // Frees the list alone; the windows in it still belong to GTK.
    g_list_free(windows);
    return answered ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
}

TEST(ToolkitMessageBoxTest, TheDetailIsTheBoxsSecondaryText) {
    ToolkitMessageBox box;
    SeenBox seen;
    seen.response = GTK_RESPONSE_OK;
    // Started before the box opens, since the next call does not return until it is answered. That
    // wait also keeps `seen` alive for the callback.
    g_timeout_add(50, &AnswerShownBox, &seen);
    EXPECT_EQ(wxOK, box.ShowDetailed("Unable to export the session history.",
                                     "File: /tmp/out.csv\nReason: No space left on device",
                                     "Application Error", wxOK | wxICON_ERROR, nullptr));
    EXPECT_EQ("Unable to export the session history.", seen.primary);
    EXPECT_EQ("File: /tmp/out.csv\nReason: No space left on device", seen.secondary);

    // Clears the first box's texts, so the checks below can only be met by the second.
    seen = SeenBox();
    seen.response = GTK_RESPONSE_NO;
    g_timeout_add(50, &AnswerShownBox, &seen);
    EXPECT_EQ(wxNO, box.Show("Replace it?", "Question", wxYES_NO | wxICON_WARNING, nullptr));
    EXPECT_EQ("Replace it?", seen.primary);
    EXPECT_EQ("", seen.secondary);
}

}  // namespace
}  // namespace quillmark
