// Every window and dialog driven by the keyboard alone, with real key presses
// through the X server: Escape closes it, Enter presses its default button,
// its labels' mnemonics are unique and reach their controls, and the focus
// goes back to the control that opened it.

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "maintenance/UpdateSource.h"
#include "maintenance/WndAbout.h"
#include "maintenance/WndBackup.h"
#include "maintenance/WndUpgrade.h"
#include "model/Activity.h"
#include "model/StringRegistry.h"
#include "model/TaskListManager.h"
#include "store/Database.h"
#include "store/Settings.h"
#include "tests/DialogRig.h"
#include "tests/FakeWallClock.h"
#include "tests/ModalProbe.h"
#include "tests/SessionRig.h"
#include "tests/TempDir.h"
#include "toolkit/ToolkitMessageBox.h"
#include "ui/FrameTools.h"
#include "ui/WndEditActivityReminder.h"
#include "ui/WndEditActivityTimer.h"
#include "ui/WndEditTaskList.h"
#include "ui/WndSessionLauncher.h"
#include "ui/WndSessionSelector.h"
#include "ui/WndSessionViewer.h"
#include "ui/WndStatistics.h"

namespace quillmark {
namespace {

using testing::RunEventsUntil;
using testing::SyncWithServer;

// A dialog still open this long after its keys is stuck: it is ended with
// this code so the test fails instead of hanging.
constexpr int kStillOpen = 54321;

// Fills the FrameTools parameter of the session viewer, which these tests open without the
// program's main frame.
class NoFrameTools : public FrameTools {
public:
    void UpdateTools() override {}
};

// Whether `window` is `top` or lies inside it.
bool Inside(const wxWindow* window, const wxWindow* top) {
    // A null window skips the loop and counts as outside. RunModal relies on this, as FindFocus
    // returns null while none of the program's windows has the keyboard.
    for (; window != nullptr; window = window->GetParent()) {
        if (window == top) {
            return true;
        }
    }
    return false;
}

// The mnemonic letters of every label under `window` (static texts, boxes,
// buttons, check boxes), lower case, in creation order.
std::vector<wxString> Mnemonics(wxWindow* window) {
    std::vector<wxString> letters;
    // Descends into every child, labelled or not, so labels inside panels are found too. A child's
    // own letter comes before those of the windows inside it.
    for (wxWindow* child : window->GetChildren()) {
        if (dynamic_cast<wxStaticText*>(child) != nullptr ||
            dynamic_cast<wxStaticBox*>(child) != nullptr ||
            dynamic_cast<wxButton*>(child) != nullptr ||
            dynamic_cast<wxCheckBox*>(child) != nullptr) {
            // GetLabel keeps the "&" marks, which GetLabelText would strip.
            const wxString label = child->GetLabel();
            // Stops one short of the end so that label[i + 1] exists, which also ignores a lone
            // "&" at the end. In "A && &B" the pair at index 2 is stepped over and the mark at
            // index 5 gives "b".
            for (size_t i = 0; i + 1 < label.length(); ++i) {
                if (label[i] == '&') {
                    if (label[i + 1] != '&') {
                        letters.push_back(wxString(label[i + 1]).Lower());
                        // One label has one mnemonic, so the first mark found ends the search.
                        break;
                    }
                    ++i;  // "&&" is a plain "&"
                }
            }
        }
        for (const wxString& inner : Mnemonics(child)) {
            letters.push_back(inner);
        }
    }
    return letters;
}

// A frame standing for the window that opens the others: its button has
// the focus when a window opens, and must have it again after.
class WindowKeysTest : public ::testing::Test {
protected:
    // The session is saved before any window is made, so each window that reads the database finds
    // it there. The opener's button then gets the focus, without which a later check that the
    // focus came back would prove nothing.
    WindowKeysTest() {
        EXPECT_TRUE(database.SaveSession(SampleSession()));
        opener = new wxFrame(nullptr, wxID_ANY, "Opener", wxPoint(20, 20), wxSize(300, 120));
        openerButton = new wxButton(opener, wxID_ANY, "Open");
        testing::ShowAndSettle(opener);
        Focus(opener, openerButton);
    }
    // The destructor's body runs before the members are destroyed, so the database, settings and
    // rigs still exist while the opener goes.
    ~WindowKeysTest() override { testing::DestroyNow(opener); }

    // Both nodes carry the session guid "S1", so the two activities belong to one session. The
    // selector test depends on this when it expects a single row for "Morning".
    static StringRegistry SampleSession() {
        StringRegistry root("metrics_list", "");
        for (const char* name : {"Stretch", "Read"}) {
            auto node = root.AddChild("metrics", "");
            node->AddValue("metrics_session_guid", "S1");
            node->AddValue("metrics_tasklist_name", "Morning Routine");
            node->AddValue("metrics_activity_guid", std::string("A-") + name);
            node->AddValue("metrics_activity_name", name);
            node->AddValue("metrics_started", "2024-05-01 07:00:00");
            node->AddValue("metrics_stopped", "2024-05-01 07:10:00");
            node->AddValue("metrics_completed", "100");
        }
        return root;
    }

    // Gives `top` the keyboard (with no window manager nothing else does),
    // and `control` in it the focus.
    static void Focus(wxWindow* top, wxWindow* control) {
        // Needs a window that has been shown: before it is realized, gtk_widget_get_window gives
        // null. SetFocus picks the control within the window, while the keyboard itself is granted
        // by the X server and arrives later as an event, hence the wait.
        gdk_window_focus(gtk_widget_get_window(top->GetHandle()), GDK_CURRENT_TIME);
        control->SetFocus();
        EXPECT_TRUE(RunEventsUntil([&] { return wxWindow::FindFocus() == control; }, 5000))
            << top->GetLabel();
    }
    // Gives `top` the keyboard and waits for its own focused control.
    static bool FocusInside(wxTopLevelWindow* top) {
        gdk_window_focus(gtk_widget_get_window(top->GetHandle()), GDK_CURRENT_TIME);
        // No control is focused here, so the window's own choice stands. A timeout is returned as
        // false and not reported, which leaves it to the caller to stop the test before keys go to
        // some other window.
        return RunEventsUntil([&] { return top->IsActive(); }, 5000);
    }

    // Runs `dialog` modally as the program does; once it is up with the
    // keyboard, `keys` press keys in it. Returns the dialog's result.
    int RunModal(wxDialog& dialog, const std::function<void()>& keys) {
        int turns = 0;
        // Set up before ShowModal, which does not return until the dialog has ended. The function
        // is asked repeatedly from within the dialog's loop: false means not ready yet, true that
        // the keys have been pressed.
        testing::ModalProbe probe([&] {
            if (!dialog.IsModal() || !dialog.IsShownOnScreen()) {
                return false;
            }
            // Key presses go to whichever window the server has given the keyboard, so none is
            // sent until the focus lies inside the dialog.
            if (!Inside(wxWindow::FindFocus(), &dialog)) {
                // The server's turn: its focus change comes as events.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                SyncWithServer();
                // Asked again now and then: a request sent before the
                // window was viewable is lost.
                if (turns++ % 100 == 0) {
                    // `turns` starts at 0, so the first request goes out at once and the next ones
                    // at turns 100, 200 and so on. With 2 ms of sleep a turn, they are at least
                    // 200 ms apart.
                    gdk_window_focus(gtk_widget_get_window(dialog.GetHandle()), GDK_CURRENT_TIME);
                }
                return false;
            }
            // Runs inside the dialog's modal loop, so `keys` may wait for events itself and may
            // end the dialog.
            keys();
            return true;
        });
        wxTimer stuck;
        // The dialog may already have ended when the timer fires, and EndModal is only valid while
        // it is modal.
        stuck.Bind(wxEVT_TIMER, [&dialog](wxTimerEvent&) {
            if (dialog.IsModal()) {
                dialog.EndModal(kStillOpen);
            }
        });
        // Fires once, after 15 seconds.
        stuck.StartOnce(15000);
        const int result = rig.registry.ShowModal(dialog);
        stuck.Stop();
        // Catches a dialog that ended before its keys were pressed, which the result alone might
        // not show.
        EXPECT_TRUE(probe.Done()) << dialog.GetTitle();
        return result;
    }

    void Key(int key, int modifiers = wxMOD_NONE) {
        // The simulated key travels by way of the X server, hence the sync before the test goes
        // on.
        simulator.Char(key, modifiers);
        SyncWithServer();
    }

    // The modal windows, each made with the opener as parent.
    using Factory = std::function<wxDialog*(WindowKeysTest&)>;
    // Holds functions and not dialogs, so each test makes fresh windows when it needs them and
    // looks them up by name. The fixture is passed in because this function is static. The caller
    // owns the dialog it gets and ends it with testing::DestroyNow.
    static std::map<std::string, Factory> ModalWindows() {
        return {
            {"session selector",
             [](WindowKeysTest& t) {
                 return new WndSessionSelector(t.opener, t.database, t.rig.messages,
                                               t.settings);
             }},
            {"timer editor",
             [](WindowKeysTest& t) { return new WndEditActivityTimer(t.opener, t.rig.messages); }},
            {"quick timer",
             [](WindowKeysTest& t) {
                 // The same class as the "timer editor", told apart by the flag and a ready-made
                 // activity. Its name label has another mnemonic, "q" for "n", as the uniqueness
                 // test expects.
                 return new WndEditActivityTimer(
                     t.opener, t.rig.messages, true,
                     std::make_shared<Activity>(ActivityType::Timer, "Quick Timer", ""));
             }},
            {"reminder editor",
             [](WindowKeysTest& t) {
                 return new WndEditActivityReminder(t.opener, t.rig.messages);
             }},
            {"list editor",
             [](WindowKeysTest& t) { return new WndEditTaskList(t.opener, t.rig.messages); }},
            {"session launcher",
             [](WindowKeysTest& t) {
                 return new WndSessionLauncher(t.opener, "Morning",
                                               {testing::SessionRig::Timer("Stretch", 600)});
             }},
            {"backup",
             [](WindowKeysTest& t) {
                 // The last argument takes the place of the file chooser. It counts its calls and
                 // opens nothing, since a second modal dialog would hold up the test.
                 return new WndBackup(t.opener, t.dir.File("Content.sdb"), t.rig.messages,
                                      t.settings, t.wallClock,
                                      [&t](wxWindow*, const std::string&, const std::string&) {
                                          ++t.saveChooserShown;
                                          return std::string();
                                      });
             }},
            {"about",
             [](WindowKeysTest& t) {
                 // The source tree's data directory is used here and the test's temporary
                 // directory in the next entry, so the box is tried both with and without its
                 // page.
                 return new WndAbout(t.opener, QUILLMARK_SOURCE_DIR "/data");
             }},
            {"about without its page",
             [](WindowKeysTest& t) { return new WndAbout(t.opener, t.dir.Path()); }},
            {"update",
             [](WindowKeysTest& t) {
                 // The page goes into `opened` and no browser is started, so a test can compare
                 // what would have been shown.
                 return new WndUpgrade(t.opener, UpdateSource("https://example.org"),
                                       [&t](const std::string& page) { t.opened.push_back(page); });
             }},
        };
    }

    // The order of these members matters: database and settings are built from `dir` and
    // `wallClock`, which therefore come first and are destroyed last.
    testing::TempDir dir;
    testing::FakeWallClock wallClock;
    Database database{dir.File("Content.sdb")};
    Settings settings{dir.File("Settings.xml"), 1280, 1024, "DejaVu Sans", wallClock};
    testing::DialogRig rig;
    testing::SessionRig sessions;
    NoFrameTools frameTools;
    TaskListManager lists;
    // Raw pointers, as the toolkit's windows are destroyed explicitly: the opener in the
    // destructor, and its button with it as a child.
    wxFrame* opener = nullptr;
    wxButton* openerButton = nullptr;
    wxUIActionSimulator simulator;
    int saveChooserShown = 0;
    std::vector<std::string> opened;
};

TEST_F(WindowKeysTest, EscapeClosesEveryDialogAndTheFocusGoesBackToItsOpener) {
    for (const auto& [name, make] : ModalWindows()) {
        SCOPED_TRACE(name);
        wxDialog* dialog = make(*this);
        // For the two entries whose name starts with "about", wxID_OK is accepted as well as
        // wxID_CANCEL. For the others only wxID_CANCEL passes, so a dialog ended by the timer
        // fails here with kStillOpen.
        const int result = RunModal(*dialog, [&] { Key(WXK_ESCAPE); });
        // The about box has only its OK button, which Escape presses.
        EXPECT_EQ(name.rfind("about", 0) == 0 && result == wxID_OK ? wxID_OK : wxID_CANCEL,
                  result);
        EXPECT_FALSE(dialog->IsShown());
        testing::DestroyNow(dialog);
        // Checked once the dialog is destroyed and not merely hidden, so the focus has to survive
        // both steps.
        EXPECT_TRUE(RunEventsUntil([&] { return wxWindow::FindFocus() == openerButton; }, 5000));
        // Starts the next window from the same state, even if the focus did not come back this
        // time.
        Focus(opener, openerButton);
    }
    // Escape must not have pressed the backup's or the update's default button on its way out.
    EXPECT_EQ(0, saveChooserShown);
    EXPECT_TRUE(opened.empty());
}

TEST_F(WindowKeysTest, EscapeHidesTheModelessWindowsAndTheFocusGoesBackToItsOpener) {
    // Both windows are made before either is shown and stay alive when hidden, so the test
    // destroys them itself at the end.
    auto* viewer = new WndSessionViewer(opener, wxPoint(60, 60), wxSize(500, 300),
                                        WndSessionViewer::StyleFor(false), settings, database,
                                        rig.messages, sessions.commands, frameTools);
    auto* statistics = new WndStatistics(opener, database, lists, wallClock);
    for (wxDialog* window : std::vector<wxDialog*>{viewer, statistics}) {
        SCOPED_TRACE(window->GetTitle());
        window->Show();
        // There is no modal loop here, so the test has to turn the events itself after each step.
        ASSERT_TRUE(RunEventsUntil([&] { return window->IsShownOnScreen(); }));
        // An ASSERT, because without the keyboard in this window the Escape would go to another
        // one.
        ASSERT_TRUE(FocusInside(window));
        Key(WXK_ESCAPE);
        EXPECT_TRUE(RunEventsUntil([&] { return !window->IsShown(); }, 5000));
        // Here the window still exists and is only hidden, so hiding alone has to give the focus
        // back.
        EXPECT_TRUE(RunEventsUntil([&] { return wxWindow::FindFocus() == openerButton; }, 5000));
    }
    testing::DestroyNow(viewer);
    testing::DestroyNow(statistics);
}

// The shown message box (GTK's own dialog, no toolkit window), or null.
GtkWidget* ShownMessageBox() {
    GtkWidget* shown = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next) {
        // The mapped check passes over a box that exists but is not on the screen. If several are
        // shown, the last one in the list is taken.
        if (GTK_IS_MESSAGE_DIALOG(item->data) && gtk_widget_get_mapped(GTK_WIDGET(item->data))) {
            shown = GTK_WIDGET(item->data);
        }
    }
    // The list belongs to the caller, but its windows carry no extra reference, so only the list
    // itself is freed.
    g_list_free(windows);
    return shown;
}

TEST_F(WindowKeysTest, EscapeAnswersAQuestionNo) {
    ToolkitMessageBox box;
    int turns = 0;
    // Follows the same steps as RunModal, but asks GTK for the box and its state: the box is no
    // toolkit window, so FindFocus cannot tell when it has the keyboard.
    testing::ModalProbe probe([&] {
        GtkWidget* shown = ShownMessageBox();
        if (shown == nullptr) {
            return false;
        }
        // The request for the keyboard is repeated every 100 turns, as in RunModal, until the box
        // is the active window.
        if (!gtk_window_is_active(GTK_WINDOW(shown))) {
            if (turns++ % 100 == 0) {
                gdk_window_focus(gtk_widget_get_window(shown), GDK_CURRENT_TIME);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            SyncWithServer();
            return false;
        }
        Key(WXK_ESCAPE);
        return true;
    });
    // A box Escape left open is answered Yes, which fails the test.
    wxTimer stuck;
    // The box is looked up again when the timer fires, as it may be gone by then.
    stuck.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        if (GtkWidget* shown = ShownMessageBox()) {
            gtk_dialog_response(GTK_DIALOG(shown), GTK_RESPONSE_YES);
        }
    });
    stuck.StartOnce(15000);
    int answer = 0;
    {
        // The block ends the registry's scope as soon as the box is answered, before the focus is
        // checked.
        ModalDialogRegistry::Scope scope(rig.registry, nullptr);
        answer = box.Show("Are you sure?", "Removal Confirmation", wxYES_NO | wxNO_DEFAULT, opener);
    }
    stuck.Stop();
    EXPECT_TRUE(probe.Done());
    // Whatever the box returns for Escape will do, as long as it is not Yes.
    EXPECT_NE(wxYES, answer);
    EXPECT_TRUE(RunEventsUntil([&] { return wxWindow::FindFocus() == openerButton; }, 5000));
}

TEST_F(WindowKeysTest, EnterPressesTheDefaultButton) {
    // An empty `typed` with wxID_ANY tries Enter on the dialog just as it opens. A `result` of
    // kStillOpen says that the default button is expected to leave the dialog open.
    struct Case {
        std::string window;
        // Where the keys go first (null: where the dialog puts the focus),
        // and what is typed there before Enter.
        int focusId;
        std::string typed;
        int result;
    } cases[] = {
        {"timer editor", wxID_ANY, "", wxID_OK},
        {"timer editor", WndEditActivityTimer::ID_TIMER_MINUTES, "45", wxID_OK},
        {"reminder editor", wxID_ANY, "", wxID_OK},
        {"list editor", wxID_ANY, "Evening", wxID_OK},
        {"session launcher", wxID_ANY, "", wxID_OK},
        {"about", wxID_ANY, "", wxID_OK},
        {"backup", wxID_ANY, "", kStillOpen},  // "Save Database File" keeps it open
        {"update", wxID_ANY, "", kStillOpen},  // so does "Visit"
    };
    const auto windows = ModalWindows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window + " " + c.typed);
        wxDialog* dialog = windows.at(c.window)(*this);
        const int result = RunModal(*dialog, [&] {
            if (c.focusId != wxID_ANY) {
                Focus(dialog, dialog->FindWindow(c.focusId));
            }
            if (!c.typed.empty()) {
                simulator.Text(c.typed.c_str());
                SyncWithServer();
            }
            Key(WXK_RETURN);
            // Nothing else would end these dialogs before the timer does, so it is done here. The
            // result then proves little, and the counts after the loop show that the button was
            // really pressed.
            if (c.result == kStillOpen) {
                dialog->EndModal(kStillOpen);
            }
        });
        EXPECT_EQ(c.result, result);
        if (auto* timer = dynamic_cast<WndEditActivityTimer*>(dialog)) {
            // An untouched editor keeps 1800 seconds, or 30 minutes. Typing 45 into the minutes
            // has to give 2700.
            EXPECT_EQ(c.typed.empty() ? 1800 : 45 * 60, timer->GetDuration())
                << "Enter in a field takes what was typed there";
        }
        if (auto* list = dynamic_cast<WndEditTaskList*>(dialog)) {
            EXPECT_EQ("Evening", list->GetListName());
        }
        testing::DestroyNow(dialog);
    }
    // One save from the backup case and one page from the update case. A second entry would mean
    // that Enter pressed the button twice.
    EXPECT_EQ(1, saveChooserShown);
    EXPECT_EQ(std::vector<std::string>{"https://example.org/quillmark"}, opened);
}

TEST_F(WindowKeysTest, EnterInTheSelectorsFilterRunsTheFilter) {
    auto* selector = new WndSessionSelector(opener, database, rig.messages, settings);
    wxTextCtrl* filter = nullptr;
    for (auto* field : testing::FindChildren<wxTextCtrl>(selector)) {
        // The filter is the text field that can be edited, so read-only ones are passed over.
        if (!field->HasFlag(wxTE_READONLY)) {
            filter = field;
        }
    }
    ASSERT_NE(nullptr, filter);
    auto* rows =
        dynamic_cast<wxListCtrl*>(selector->FindWindow(WndSessionSelector::ID_SELECTOR_LIST));
    wxWindow* filterButton = selector->FindWindow(WndSessionSelector::ID_SELECTOR_FILTER);
    // Starts at -1, which no row count can be, so a button that never got the focus is told apart
    // from an empty list.
    int foundWhenTabbed = -1;
    filterButton->Bind(wxEVT_SET_FOCUS, [&](wxFocusEvent& event) {
        foundWhenTabbed = rows->GetItemCount();
        // Skip lets the button handle the focus event as usual after the count is taken.
        event.Skip();
    });
    const int result = RunModal(*selector, [&] {
        // Typed straight after opening, with no focusing: on the rows the
        // text would go to their type-ahead and Enter view the session.
        EXPECT_TRUE(RunEventsUntil([&] { return wxWindow::FindFocus() == filter; }, 5000))
            << "the selector opens with the keyboard in its filter field";
        EXPECT_EQ(0, rows->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            << "the newest session is selected all the same";
        // The stored session is from 2024, so "1999" matches nothing and the list becomes empty.
        simulator.Text("1999");
        Key(WXK_RETURN);
        EXPECT_TRUE(RunEventsUntil([&] { return rows->GetItemCount() == 0; }, 5000));
        EXPECT_TRUE(selector->IsModal()) << "the filter, not the dialog's end";
        SyncWithServer();
        EXPECT_EQ(filter, wxWindow::FindFocus()) << "the keyboard stays in the field";
        // A filter that finds the session selects it. A Tab typed at once
        // after Enter comes after the filter: the Filter button takes the
        // keyboard with the session already found, and keeps it.
        filter->SelectAll();
        // The old text is selected, so this replaces "1999" instead of adding to it. "Morning" is
        // part of the list name "Morning Routine" and brings the one row back.
        simulator.Text("Morning");
        Key(WXK_RETURN);
        Key(WXK_TAB);
        EXPECT_TRUE(RunEventsUntil([&] { return rows->GetItemCount() == 1; }, 5000));
        EXPECT_TRUE(RunEventsUntil([&] { return wxWindow::FindFocus() == filterButton; }, 5000));
        // A 1 shows that the rows were filled before the button got the keyboard. It would be 0 if
        // the Tab had overtaken the filter, as the list was still empty from "1999".
        EXPECT_EQ(1, foundWhenTabbed) << "the Tab came before the filter";
        // Down in the field goes to the rows, on the session found.
        Focus(selector, filter);
        Key(WXK_DOWN);
        EXPECT_TRUE(RunEventsUntil([&] { return wxWindow::FindFocus() == rows; }, 5000));
        EXPECT_EQ(0, rows->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
        EXPECT_TRUE(selector->IsModal());
        // The dialog is still modal at this point, and Escape ends it with the wxID_CANCEL
        // expected below.
        Key(WXK_ESCAPE);
    });
    EXPECT_EQ(wxID_CANCEL, result);
    testing::DestroyNow(selector);
}

TEST_F(WindowKeysTest, MnemonicsAreUniqueWithinEachWindow) {
    // The letters each window is expected to carry.
    const std::map<std::string, std::string> expected = {
        {"session selector", "fev"},
        {"timer editor", "nhmsbfoc"},
        {"quick timer", "qhmsbfoc"},
        {"reminder editor", "nbfoc"},
        {"list editor", "nraocil"},  // l: the login note's button, hidden until offered
        {"backup", "sc"},
        {"about", "o"},
        {"update", "vc"},
        {"session launcher", "ldruoc"},
    };
    auto windows = ModalWindows();
    auto* viewer = new WndSessionViewer(opener, wxPoint(60, 60), wxSize(500, 300),
                                        WndSessionViewer::StyleFor(false), settings, database,
                                        rig.messages, sessions.commands, frameTools);
    auto* statistics = new WndStatistics(opener, database, lists, wallClock);
    // The two modeless windows are added by hand, as ModalWindows does not hold them.
    std::map<std::string, wxWindow*> made = {{"session viewer", viewer},
                                             {"statistics", statistics}};
    for (const auto& [name, make] : windows) {
        made[name] = make(*this);
    }
    for (const auto& [name, window] : made) {
        SCOPED_TRACE(name);
        // None of the windows is shown for this: their children and labels exist once they are
        // constructed.
        const std::vector<wxString> letters = Mnemonics(window);
        std::map<wxString, int> count;
        for (const wxString& letter : letters) {
            // A new letter starts from 0 and is raised to 1. The second label with the same letter
            // gives 2 and fails.
            EXPECT_EQ(1, ++count[letter]) << "mnemonic " << letter << " twice";
        }
        // The session viewer, the statistics and the about box without its page have no entry in
        // `expected`, so for them only uniqueness is checked.
        if (expected.count(name) != 0) {
            std::string joined;
            for (const wxString& letter : letters) {
                joined += letter.utf8_string();
            }
            std::string want = expected.at(name);
            // Both sides are sorted so that the order in which the controls were made does not
            // matter: "fev" is compared as "efv".
            std::sort(joined.begin(), joined.end());
            std::sort(want.begin(), want.end());
            EXPECT_EQ(want, joined);
        }
        testing::DestroyNow(window);
    }
}

TEST_F(WindowKeysTest, ALabelsMnemonicFocusesItsField) {
    auto* dialog = new WndEditActivityTimer(opener, rig.messages);
    // No two cases in a row name the same field, so from the second one on each press has to move
    // the focus.
    struct Case {
        char letter;
        int focused;
    } cases[] = {
        {'m', WndEditActivityTimer::ID_TIMER_MINUTES},
        {'s', WndEditActivityTimer::ID_TIMER_SECONDS},
        {'n', WndEditActivityTimer::ID_TIMER_NAME},
        {'h', WndEditActivityTimer::ID_TIMER_HOURS},
    };
    RunModal(*dialog, [&] {
        for (const Case& c : cases) {
            Key(c.letter, wxMOD_ALT);
            EXPECT_TRUE(RunEventsUntil(
                [&] {
                    const wxWindow* focus = wxWindow::FindFocus();
                    // The focus can be null for a moment while it moves, so that is tested before
                    // the id is read.
                    return focus != nullptr && focus->GetId() == c.focused;
                },
                5000))
                << c.letter;
        }
        // Ends the modal loop. Without it the dialog would stay open until RunModal's timer closes
        // it.
        Key(WXK_ESCAPE);
    });
    testing::DestroyNow(dialog);
}

TEST_F(WindowKeysTest, TheStatisticsLabelsMnemonicsFocusTheirChoices) {
    auto* statistics = new WndStatistics(opener, database, lists, wallClock);
    // This window is modeless, so it is shown and given the keyboard here and not through
    // RunModal.
    statistics->Show();
    ASSERT_TRUE(RunEventsUntil([&] { return statistics->IsShownOnScreen(); }));
    ASSERT_TRUE(FocusInside(statistics));
    struct Case {
        char letter;
        int focused;
    } cases[] = {
        {'l', WndStatistics::ID_STATISTICS_LIST},
        {'p', WndStatistics::ID_STATISTICS_PERIOD},
    };
    for (const Case& c : cases) {
        // Alt with the label's letter has to move the focus to the choice that belongs to the
        // label, which is recognised by its id.
        Key(c.letter, wxMOD_ALT);
        EXPECT_TRUE(RunEventsUntil(
            [&] {
                const wxWindow* focus = wxWindow::FindFocus();
                return focus != nullptr && focus->GetId() == c.focused;
            },
            5000))
            << c.letter;
    }
    testing::DestroyNow(statistics);
}

}  // namespace
}  // namespace quillmark
