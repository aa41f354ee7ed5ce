#include "toolkit/ModalDialogRegistry.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/timer.h>

#include <functional>

#include <stdexcept>
#include <vector>

#include "tests/DialogRig.h"
#include "toolkit/Messages.h"
#include "toolkit/ToolkitMessageBox.h"

namespace quillmark {
namespace {

using testing::RunEventsUntil;

// Ends its own modal loop as soon as the loop runs, noting how many entries
// the registry held at that moment.
class SelfEndingDialog : public wxDialog {
public:
    explicit SelfEndingDialog(const ModalDialogRegistry& registry)
        : wxDialog(nullptr, wxID_ANY, "self-ending") {
        Bind(wxEVT_INIT_DIALOG, [this, &registry](wxInitDialogEvent& event) {
            CallAfter([this, &registry] {
                registeredInLoop = registry.GetCount();
                EndModal(wxID_OK);
            });
            event.Skip();
        });
    }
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

// A message box or a native chooser: a GTK dialog (the toolkit's own
// dialogs are plain GTK windows).
bool IsToolkitDialogMapped() {
    bool mapped = false;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next) {
        mapped =
            mapped || (GTK_IS_DIALOG(item->data) && gtk_widget_get_mapped(GTK_WIDGET(item->data)));
    }
    g_list_free(windows);
    return mapped;
}

// A dialog with OK and, optionally, Cancel; runs `inLoop` from its own modal
// loop (from a timer, as a signal's handler runs), and notes whether its
// Cancel button's handler ran.
class ButtonDialog : public wxDialog {
public:
    ButtonDialog(const char* title, bool withCancel, std::function<void()> inLoop)
        : wxDialog(nullptr, wxID_ANY, title) {
        auto* buttons = new wxStdDialogButtonSizer;
        buttons->AddButton(new wxButton(this, wxID_OK, "OK"));
        if (withCancel) {
            auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");
            cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
                cancelPressed = true;
                event.Skip();  // on to the dialog's own Cancel handling
            });
            buttons->AddButton(cancel);
        }
        buttons->Realize();
        SetSizerAndFit(buttons);
        start_.Bind(wxEVT_TIMER, [inLoop](wxTimerEvent&) { inLoop(); });
        Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
            start_.StartOnce(10);
            event.Skip();
        });
    }
    bool cancelPressed = false;

private:
    wxTimer start_;
};

// The exit comes from inside the innermost of two nested dialogs: both end
// as Cancel ends them (the inner one has only OK, and is not accepted), their
// loops return in order, and the registry empties only when the outer
// loop has returned. Nothing new is shown from then on.
TEST(ModalDialogRegistryTest, CloseAllEndsNestedDialogsAsTheirCancelDoes) {
    ModalDialogRegistry registry;
    testing::DialogRig rig;
    Messages messages(rig.box, registry);
    std::vector<int> counts;  // the registry's count at each change
    registry.AddChangeHandler([&] { counts.push_back(registry.GetCount()); });
    int innerResult = 0;
    ButtonDialog* outerDialog = nullptr;
    ButtonDialog inner("inner", false, [&registry] { registry.CloseAll(); });
    ButtonDialog outer("outer", true, [&] { innerResult = registry.ShowModal(inner); });
    outerDialog = &outer;

    const int outerResult = registry.ShowModal(outer);
    EXPECT_EQ(wxID_CANCEL, innerResult);
    EXPECT_EQ(wxID_CANCEL, outerResult);
    EXPECT_TRUE(outerDialog->cancelPressed);
    EXPECT_EQ((std::vector<int>{1, 2, 1, 0}), counts);
    EXPECT_TRUE(registry.IsClosing());

    ButtonDialog later("later", true, [] { ADD_FAILURE() << "shown while closing"; });
    EXPECT_EQ(wxID_CANCEL, registry.ShowModal(later));
    EXPECT_FALSE(later.IsShown());
    EXPECT_FALSE(messages.AskYesNo("Terminate Session?", "Exit?"));
    EXPECT_TRUE(rig.box.shown.empty());
    EXPECT_FALSE(registry.HasModalDialog());
}

// A file chooser shown without the registry inside a registered dialog: the
// registered one waits until the chooser has returned (ended early, its loop
// could never end), and the exit's repeated calls then end it.
TEST(ModalDialogRegistryTest, CloseAllWaitsForAnUnregisteredDialogInside) {
    ModalDialogRegistry registry;
    int chooserResult = 0;
    ButtonDialog outer("outer", true, [&chooserResult] {
        wxFileDialog chooser(nullptr, "Export Session History", wxEmptyString, "History.csv",
                             "CSV files (*.csv)|*.csv", wxFD_SAVE);
        chooserResult = chooser.ShowModal();
    });
    wxTimer exit;  // the exit's polling, once the chooser is on screen
    bool exiting = false;
    exit.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        exiting = exiting || IsToolkitDialogMapped();
        if (exiting) {
            registry.CloseAll();
        }
    });
    exit.Start(20);
    wxTimer rescue;  // fails the test rather than hang it
    bool rescued = false;
    rescue.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        rescued = true;
        outer.EndModal(wxID_OK);
    });
    rescue.StartOnce(5000);
    EXPECT_EQ(wxID_CANCEL, registry.ShowModal(outer));
    exit.Stop();
    rescue.Stop();
    EXPECT_FALSE(rescued);
    EXPECT_EQ(wxID_CANCEL, chooserResult);
    EXPECT_TRUE(outer.cancelPressed);
    EXPECT_FALSE(registry.HasModalDialog());
    RunEventsUntil([] { return !IsToolkitDialogMapped(); });
}

TEST(ModalDialogRegistryTest, TellsItsListenerOfEveryChangeAndOnlyThen) {
    ModalDialogRegistry registry;
    std::vector<int> seen;  // the count at each call
    const int key = registry.AddChangeHandler([&] { seen.push_back(registry.GetCount()); });
    {
        ModalDialogRegistry::Scope dialog(registry, nullptr);
        ModalDialogRegistry::Scope box(registry, nullptr);
    }
    registry.PopModalDialog();  // nothing left: no change
    SelfEndingDialog dialog(registry);
    registry.ShowModal(dialog);
    registry.RemoveChangeHandler(key);
    registry.PushModalDialog(nullptr);
    EXPECT_EQ((std::vector<int>{1, 2, 1, 0, 1, 0}), seen);
}

// The program's exit (from a signal, say) comes while a message box or a file
// chooser waits for its answer: each ends as its Cancel does, so the program
// can end.
TEST(ModalDialogRegistryTest, CloseAllAnswersMessageBoxesAndFileChoosers) {
    struct Case {
        const char* name;
        std::function<bool(ModalDialogRegistry&, Messages&)> openAndCancelled;
    };
    const Case cases[] = {
        {"a question",
         [](ModalDialogRegistry&, Messages& messages) {
             return !messages.AskYesNo("Terminate Session?", "Are you sure?");
         }},
        {"an error box",
         [](ModalDialogRegistry&, Messages& messages) {
             messages.ShowError("Application Error", "Unable to save session data.");
             return true;
         }},
        {"a file chooser",
         [](ModalDialogRegistry& registry, Messages&) {
             wxFileDialog chooser(nullptr, "Save Database File", wxEmptyString, "Content.sdb",
                                  "SDB files (*.sdb)|*.sdb", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
             return registry.ShowModal(chooser) == wxID_CANCEL;
         }},
    };
    for (const Case& c : cases) {
        ModalDialogRegistry registry;
        ToolkitMessageBox box;
        Messages messages(box, registry);
        bool rescued = false;
        wxTimer rescue;  // ends the dialog if the registry could not, failing the test
        rescue.Bind(wxEVT_TIMER, [&rescued](wxTimerEvent&) {
            rescued = true;
            GList* windows = gtk_window_list_toplevels();
            for (GList* item = windows; item != nullptr; item = item->next) {
                if (GTK_IS_DIALOG(item->data)) {
                    gtk_dialog_response(GTK_DIALOG(item->data), GTK_RESPONSE_OK);
                }
            }
            g_list_free(windows);
        });
        rescue.StartOnce(5000);
        wxTimer exit;  // the exit, once the dialog is on screen
        exit.Bind(wxEVT_TIMER, [&registry, &exit](wxTimerEvent&) {
            if (IsToolkitDialogMapped()) {
                exit.Stop();
                registry.CloseAll();
            }
        });
        exit.Start(50);
        EXPECT_TRUE(c.openAndCancelled(registry, messages)) << c.name;
        rescue.Stop();
        exit.Stop();
        EXPECT_FALSE(rescued) << c.name;
        EXPECT_FALSE(registry.HasModalDialog()) << c.name;
        RunEventsUntil([] { return !IsToolkitDialogMapped(); });
    }
}

// The menu a right click opens runs a loop of its own until it is dismissed:
// the exit, coming from inside that loop, sees that it is nested and
// dismisses the menu, so the loop returns.
TEST(ModalDialogRegistryTest, CloseAllDismissesAContextMenu) {
    auto shownMenu = [] {
        bool shown = false;
        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item != nullptr; item = item->next) {
            GtkWidget* child = gtk_bin_get_child(GTK_BIN(item->data));
            shown = shown || (child != nullptr && GTK_IS_MENU(child) && gtk_widget_get_mapped(child));
        }
        g_list_free(windows);
        return shown;
    };
    ModalDialogRegistry registry;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "context menu");
    testing::ShowAndSettle(frame);
    wxMenu menu;
    menu.Append(wxID_ANY, "&Pause");
    menu.Append(wxID_ANY, "&Stop Session");

    bool nestedBeforeMenu = true;
    bool nestedInMenu = false;
    bool returned = false;
    bool rescued = false;
    wxTimer exit;  // the exit, once the menu is on screen
    exit.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (shownMenu()) {
            exit.Stop();
            nestedInMenu = ModalDialogRegistry::InNestedLoop();
            registry.CloseAll();
        }
    });
    wxTimer rescue;  // dismisses the menu if the registry could not, failing the test
    rescue.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        rescued = true;
        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item != nullptr; item = item->next) {
            GtkWidget* child = gtk_bin_get_child(GTK_BIN(item->data));
            if (child != nullptr && GTK_IS_MENU(child)) {
                gtk_menu_shell_cancel(GTK_MENU_SHELL(child));
            }
        }
        g_list_free(windows);
    });
    wxTimer open;  // a handler the main loop runs, as a right click's is
    open.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        nestedBeforeMenu = ModalDialogRegistry::InNestedLoop();
        exit.Start(20);
        rescue.StartOnce(5000);
        frame->PopupMenu(&menu, 20, 20);
        returned = true;
    });
    open.StartOnce(1);
    RunEventsUntil([&returned] { return returned; }, 10000);
    exit.Stop();
    rescue.Stop();
    EXPECT_FALSE(nestedBeforeMenu);
    EXPECT_TRUE(nestedInMenu);
    EXPECT_FALSE(rescued);
    EXPECT_FALSE(ModalDialogRegistry::InNestedLoop());
    testing::DestroyNow(frame);
}

}  // namespace
}  // namespace quillmark
