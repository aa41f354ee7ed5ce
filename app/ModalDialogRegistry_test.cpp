/*
 * Tests the registry's count, change calls and closing, partly with real toolkit windows and
 * loops. Scopes and ShowModal must take their entries out however they end, and CloseAll must
 * empty the registry and end what is open. A call that shows something modally returns only when
 * its loop ends, so the ending is arranged beforehand, by a dialog that ends itself or by timers.
 */
#include "app/ModalDialogRegistry.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/timer.h>

#include <stdexcept>
#include <vector>

#include "app/Messages.h"
#include "app/ToolkitMessageBox.h"
#include "tests/DialogRig.h"

namespace quillmark {
namespace {

using testing::RunEventsUntil;

// Ends its own modal loop as soon as the loop runs, noting how many entries
// the registry held at that moment.
class SelfEndingDialog : public wxDialog {
public:
    explicit SelfEndingDialog(const ModalDialogRegistry& registry)
        : wxDialog(nullptr, wxID_ANY, "self-ending") {
        // The init event comes before the modal loop handles events. CallAfter puts the work off
        // until it does, when EndModal has a loop to end and the entry can be counted.
        Bind(wxEVT_INIT_DIALOG, [this, &registry](wxInitDialogEvent& event) {
            CallAfter([this, &registry] {
                registeredInLoop = registry.GetCount();
                EndModal(wxID_OK);
            });
            event.Skip();
        });
    }
    // -1 tells a loop that never ran from one that found the registry empty.
    int registeredInLoop = -1;
};

TEST(ModalDialogRegistryTest, ScopesPopOnEveryWayOut) {
    ModalDialogRegistry registry;
    auto leaveEarly = [&registry](bool early) {
        ModalDialogRegistry::Scope scope(registry, nullptr);
        if (early) {
            return registry.GetCount();
        }
        throw std::runtime_error("failed inside the loop");
    };
    // The count is read before the scope's destructor runs, so the 1 is the entry still in place.
    EXPECT_EQ(1, leaveEarly(true));
    EXPECT_THROW(leaveEarly(false), std::runtime_error);
    {
        ModalDialogRegistry::Scope outer(registry, nullptr);
        ModalDialogRegistry::Scope inner(registry, nullptr);
        EXPECT_EQ(2, registry.GetCount());
    }
    EXPECT_FALSE(registry.HasModalDialog());
    registry.PopModalDialog();  // on an empty registry: nothing
    EXPECT_EQ(0, registry.GetCount());
}

TEST(ModalDialogRegistryTest, ShowModalRegistersTheDialogForItsLoop) {
    ModalDialogRegistry registry;
    SelfEndingDialog dialog(registry);
    EXPECT_EQ(wxID_OK, registry.ShowModal(dialog));
    EXPECT_EQ(1, dialog.registeredInLoop);
    EXPECT_FALSE(registry.HasModalDialog());
}

TEST(ModalDialogRegistryTest, CloseAllClosesTheOpenDialogsAndForgetsThem) {
    ModalDialogRegistry registry;
    auto* first = new wxDialog(nullptr, wxID_ANY, "first");
    auto* second = new wxDialog(nullptr, wxID_ANY, "second");
    first->Show();
    second->Show();
    // Pushed without a Scope, so nothing pops these: CloseAll has to empty the registry by itself.
    registry.PushModalDialog(first);
    registry.PushModalDialog(nullptr);  // a message box
    registry.PushModalDialog(second);

    registry.CloseAll();
    EXPECT_FALSE(registry.HasModalDialog());
    EXPECT_FALSE(first->IsShown());
    EXPECT_FALSE(second->IsShown());
    first->Destroy();
    second->Destroy();
    // Destroy only schedules a top-level window's deletion, so events run until both are gone.
    RunEventsUntil([] { return wxTopLevelWindows.IsEmpty(); });
}

TEST(ModalDialogRegistryTest, TellsItsListenerOfEveryChangeAndOnlyThen) {
    ModalDialogRegistry registry;
    std::vector<int> seen;  // the count at each call
    registry.SetChangeHandler([&] { seen.push_back(registry.GetCount()); });
    {
        ModalDialogRegistry::Scope dialog(registry, nullptr);
        ModalDialogRegistry::Scope box(registry, nullptr);
    }
    registry.PopModalDialog();  // nothing left: no change
    SelfEndingDialog dialog(registry);
    registry.ShowModal(dialog);
    registry.SetChangeHandler(nullptr);
    registry.PushModalDialog(nullptr);
    // The two scopes give 1, 2 and then 1, 0; the pop on empty gives nothing; ShowModal gives 1,
    // 0; the last push has no listener.
    EXPECT_EQ((std::vector<int>{1, 2, 1, 0, 1, 0}), seen);
}

// True once a GTK message dialog is on screen, not merely created. The list is the caller's to
// free, the widgets in it are not.
bool IsMessageBoxMapped() {
    bool mapped = false;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next) {
        mapped = mapped || (GTK_IS_MESSAGE_DIALOG(item->data) &&
                            gtk_widget_get_mapped(GTK_WIDGET(item->data)));
    }
    g_list_free(windows);
    return mapped;
}

// The program's exit (from a signal, say) comes while a message box waits
// for its answer: the box ends, so the program can.
TEST(ModalDialogRegistryTest, CloseAllEndsAnOpenMessageBox) {
    ModalDialogRegistry registry;
    ToolkitMessageBox box;
    Messages messages(box, registry);
    bool rescued = false;
    wxTimer rescue;  // ends the box if the registry could not, failing the test
    rescue.Bind(wxEVT_TIMER, [&rescued](wxTimerEvent&) {
        rescued = true;
        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item != nullptr; item = item->next) {
            if (GTK_IS_MESSAGE_DIALOG(item->data)) {
                gtk_dialog_response(GTK_DIALOG(item->data), GTK_RESPONSE_OK);
            }
        }
        g_list_free(windows);
    });
    rescue.StartOnce(5000);
    wxTimer exit;  // the exit, once the box is on screen
    exit.Bind(wxEVT_TIMER, [&registry, &exit](wxTimerEvent&) {
        if (IsMessageBoxMapped()) {
            // Stopped first, so that a later tick does not run CloseAll again.
            exit.Stop();
            registry.CloseAll();
        }
    });
    exit.Start(50);
    // Blocks in the box's own loop, so both timers must be running before it.
    messages.ShowError("Application Error", "Unable to save session data.");
    rescue.Stop();
    EXPECT_FALSE(rescued);
    // CloseAll has already emptied the registry, so the box's Scope pops nothing on its way out.
    EXPECT_FALSE(registry.HasModalDialog());
}

}  // namespace
}  // namespace quillmark
