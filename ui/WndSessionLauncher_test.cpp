/*
 * Exercises the dialog that lets a user adjust a run list before launching it, on real wxWidgets
 * windows under GTK. The fixture holds a stored list and hands its activities to a new dialog,
 * then reads the rows, selection, total and button states back from the controls themselves. Edits
 * arrive by three routes: button presses, menu command events sent straight to the dialog, and
 * simulated key strokes that need the keyboard focus and some event processing before a result can
 * be checked. Several tests compare the stored list after the edits, since the dialog may change
 * only its own run list.
 */
#include "ui/WndSessionLauncher.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include "display/ThemeColours.h"
#include "model/TaskList.h"
#include "tests/ColourText.h"
#include "tests/DialogRig.h"

namespace quillmark {
namespace {

using testing::PressButton;
using W = WndSessionLauncher;

// A stored morning routine and the launcher opened on its activities.
class SessionLauncherTest : public ::testing::Test {
protected:
    // The two timers give 1800 + 2700 = 4500 seconds, the 1 hour, 15 minutes that the tests
    // expect. The reminder is given no duration, so it shows N/A and adds nothing to the total.
    SessionLauncherTest() : stored(std::make_shared<TaskList>("Morning Routine")) {
        AddTimer("Stretching", 1800);
        AddTimer("Quiet Study Time", 2700);
        stored->AddActivity(ActivityType::Reminder, "Take My Vitamins", -1);
    }
    // Runs after a failed ASSERT too, so a dialog left open by an abandoned test doesn't live on
    // into the next. A test that destroys its dialog itself must set the pointer back to null, or
    // it would be destroyed twice.
    ~SessionLauncherTest() override {
        if (dialog != nullptr) {
            testing::DestroyNow(dialog);
        }
    }

    void AddTimer(const std::string& name, std::int32_t seconds) {
        stored->AddActivity(ActivityType::Timer, name, -1)->SetDuration(seconds);
    }
    // The vector is built anew on each call, so adding, removing or reordering its entries can't
    // alter the stored list's own order or count.
    std::vector<std::shared_ptr<Activity>> StoredActivities() const {
        std::vector<std::shared_ptr<Activity>> activities;
        for (int i = 0; i < stored->GetActivityCount(); ++i) {
            activities.push_back(stored->GetActivity(i));
        }
        return activities;
    }
    // Overwrites the pointer without destroying an earlier dialog. A test that opens more than one
    // must destroy the previous one first, as the destructor knows only the latest.
    void Open() {
        dialog = new W(nullptr, stored->GetName(), StoredActivities());
        testing::ShowAndSettle(dialog);
    }

    wxListCtrl* List() {
        return dynamic_cast<wxListCtrl*>(dialog->FindWindow(W::ID_LAUNCHER_LIST));
    }
    void Select(int row) {
        List()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        testing::SyncWithServer();
    }
    // The search starts before the first row, so this gives the topmost selected row, or -1 when
    // none is selected.
    int Selected() {
        return static_cast<int>(List()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
    }
    // Joins the two columns of a row into one string, so that a single comparison covers order,
    // names and times.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (int row = 0; row < List()->GetItemCount(); ++row) {
            rows.push_back(List()->GetItemText(row, 0).utf8_string() + " | " +
                           List()->GetItemText(row, 1).utf8_string());
        }
        return rows;
    }
    wxWindow* Total() { return dialog->FindWindow(W::ID_LAUNCHER_TOTAL); }
    std::string TotalTime() { return Total()->GetLabel().utf8_string(); }
    // Which of Duplicate, Remove, Move Up, Move Down, Launch Now are enabled.
    std::string Enabled() {
        std::string states;
        for (int id : {W::ID_LAUNCHER_DUPLICATE, W::ID_LAUNCHER_REMOVE, W::ID_LAUNCHER_MOVE_UP,
                       W::ID_LAUNCHER_MOVE_DOWN, W::ID_LAUNCHER_LAUNCH}) {
            states += dialog->FindWindow(id)->IsEnabled() ? '1' : '0';
        }
        return states;
    }
    // Sends the menu event directly and handles it before returning. No button is involved, so a
    // command reaches its handler even while its button is disabled, which is how the tests try
    // moves at the ends and commands without a selection.
    void Command(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        dialog->GetEventHandler()->ProcessEvent(event);
    }

    std::shared_ptr<TaskList> stored;
    W* dialog = nullptr;
};

TEST_F(SessionLauncherTest, ShowsTheRunListWithKindsTimesAndTotal) {
    Open();
    EXPECT_EQ("Customize This Session...", dialog->GetTitle());
    EXPECT_EQ((std::vector<std::string>{"Stretching | 30:00", "Quiet Study Time | 45:00",
                                        "Take My Vitamins | N/A"}),
              Rows());
    wxListItem item;
    item.SetId(2);
    // The mask tells the list which fields to fill in. Without it GetItem would not fetch the
    // image index.
    item.SetMask(wxLIST_MASK_IMAGE);
    List()->GetItem(item);
    EXPECT_EQ(1, item.GetImage());  // the reminder icon
    item.SetId(0);
    List()->GetItem(item);
    EXPECT_EQ(0, item.GetImage());
    const RowStripes stripes = ThemeRowStripes();  // the theme's bands and text
    EXPECT_EQ(testing::Hex(stripes.even), testing::Hex(List()->GetItemBackgroundColour(0)));
    EXPECT_EQ(testing::Hex(stripes.odd), testing::Hex(List()->GetItemBackgroundColour(1)));
    EXPECT_EQ(testing::Hex(stripes.text), testing::Hex(List()->GetItemTextColour(0)));
    EXPECT_EQ("Total time: 1 hour, 15 minutes.", TotalTime());
    EXPECT_EQ("00001", Enabled());  // nothing selected: only Launch Now
    EXPECT_EQ(dialog->FindWindow(W::ID_LAUNCHER_LAUNCH), wxWindow::FindFocus());
    EXPECT_GE(dialog->GetSize().x, dialog->FromDIP(500));
    EXPECT_GE(dialog->GetSize().y, dialog->FromDIP(400));
    Select(1);
    testing::SaveScreenshot("session-launcher");
}

// The total is read, never typed in: the keyboard passes it by both ways,
// and a screen reader reads it by its name with its whole text.
TEST_F(SessionLauncherTest, TheTotalIsReadButNeverTakesTheKeyboard) {
    // The steps below rely on the real focus order, so the dialog must be open and settled before
    // a key is sent.
    Open();
    dialog->Raise();  // the X keyboard focus too, without a window manager
    // The next button on the screen: Cancel stands left of Launch Now.
    wxWindow* cancel = dialog->FindWindow(wxID_CANCEL);
    // The focus may be reported on the list control or on the child window inside it that draws
    // the rows, so both count as being in the rows.
    const auto inRows = [this] {
        const wxWindow* focus = wxWindow::FindFocus();
        return focus == List() || (focus != nullptr && focus->GetParent() == List());
    };
    EXPECT_FALSE(Total()->AcceptsFocusFromKeyboard());
    wxUIActionSimulator keyboard;
    Select(0);
    List()->SetFocus();
    // An assertion that stops the test, because a Tab sent before the rows have the focus would
    // start from another control and make the later checks meaningless.
    ASSERT_TRUE(testing::RunEventsUntil(inRows));
    keyboard.Char(WXK_TAB);
    EXPECT_TRUE(testing::RunEventsUntil([&] { return wxWindow::FindFocus() == cancel; }))
        << "Tab from the rows";
    keyboard.Char(WXK_TAB, wxMOD_SHIFT);
    EXPECT_TRUE(testing::RunEventsUntil(inRows)) << "Shift+Tab from Cancel";

    AtkObject* read = gtk_widget_get_accessible(Total()->GetHandle());
    EXPECT_STREQ("Total time", atk_object_get_name(read));
    ASSERT_TRUE(ATK_IS_TEXT(read));
    // An end of -1 asks for the text up to its last character. ATK returns a newly allocated
    // string, which the caller must release with g_free, here and again after the edit.
    gchar* text = atk_text_get_text(ATK_TEXT(read), 0, -1);
    EXPECT_STREQ("Total time: 1 hour, 15 minutes.", text);
    g_free(text);
    PressButton(dialog, W::ID_LAUNCHER_DUPLICATE);
    // Asks the same accessible object again, so the new total must reach a screen reader that
    // already holds it. The copy of Stretching adds 1800 seconds: 4500 + 1800 = 6300, or 1 hour,
    // 45 minutes.
    text = atk_text_get_text(ATK_TEXT(read), 0, -1);
    EXPECT_STREQ("Total time: 1 hour, 45 minutes.", text);
    g_free(text);
}

TEST_F(SessionLauncherTest, CommandsFollowTheSelection) {
    Open();
    // The digits follow the order in Enabled(). Row 0 gives 11011 because it can't move up, row 2
    // of three gives 11101 because it can't move down, and the middle row allows all five.
    const struct {
        int row;
        const char* enabled;
    } cases[] = {{0, "11011"}, {1, "11111"}, {2, "11101"}};
    for (const auto& c : cases) {
        Select(c.row);
        EXPECT_EQ(c.enabled, Enabled()) << c.row;
    }
}

TEST_F(SessionLauncherTest, DuplicateAddsACloneBelowAndSelectsIt) {
    Open();
    Select(0);
    PressButton(dialog, W::ID_LAUNCHER_DUPLICATE);
    EXPECT_EQ("Stretching | 30:00", Rows()[1]);
    EXPECT_EQ(1, Selected());
    EXPECT_EQ("Total time: 1 hour, 45 minutes.", TotalTime());
    const auto activities = dialog->GetActivities();
    // Stops the test on a wrong count, since the next line indexes the first two entries.
    ASSERT_EQ(4u, activities.size());
    // The clone keeps the GUID of its original, so a GUID doesn't identify one entry of the run
    // list.
    EXPECT_EQ(activities[0]->GetGuid(), activities[1]->GetGuid());
    EXPECT_EQ(3, stored->GetActivityCount());
}

TEST_F(SessionLauncherTest, MovesSelectTheMovedRowAndStopAtTheEnds) {
    Open();
    // The reminder climbs from row 2 to 1 and then to 0. The second and third commands make no new
    // selection, so they work only if the selection travels with the moved row.
    Select(2);
    PressButton(dialog, W::ID_LAUNCHER_MOVE_UP);
    EXPECT_EQ(1, Selected());
    Command(W::ID_LAUNCHER_MOVE_UP);  // the menu command, as from the context menu
    EXPECT_EQ(0, Selected());
    EXPECT_EQ("11011", Enabled());
    Command(W::ID_LAUNCHER_MOVE_UP);  // at the top: nothing
    EXPECT_EQ((std::vector<std::string>{"Take My Vitamins | N/A", "Stretching | 30:00",
                                        "Quiet Study Time | 45:00"}),
              Rows());
    Select(2);
    Command(W::ID_LAUNCHER_MOVE_DOWN);  // at the bottom: nothing
    EXPECT_EQ(2, Selected());
    EXPECT_EQ("Quiet Study Time | 45:00", Rows()[2]);
}

TEST_F(SessionLauncherTest, RemovingSelectsTheNewLastAndEmptyStopsTheLaunch) {
    Open();
    Select(2);
    PressButton(dialog, W::ID_LAUNCHER_REMOVE);
    EXPECT_EQ(1, Selected());
    // Only the reminder is gone, so the total still stands at 4500 seconds.
    EXPECT_EQ("Total time: 1 hour, 15 minutes.", TotalTime());
    // Neither press selects a row first. Each removes the row that the previous removal left
    // selected: row 1, then row 0.
    PressButton(dialog, W::ID_LAUNCHER_REMOVE);
    PressButton(dialog, W::ID_LAUNCHER_REMOVE);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ("No activities remaining.", TotalTime());
    EXPECT_EQ("00000", Enabled());
    EXPECT_EQ(3, stored->GetActivityCount());
}

TEST_F(SessionLauncherTest, OnlyRemindersLeftShowZeroMinutes) {
    Open();
    Select(0);
    PressButton(dialog, W::ID_LAUNCHER_REMOVE);
    // Removes the second timer, which moved up into row 0 and took over the selection. A list with
    // only a reminder left must read as zero minutes, unlike an empty list, which has a text of
    // its own.
    PressButton(dialog, W::ID_LAUNCHER_REMOVE);
    EXPECT_EQ("Total time: 0 minutes.", TotalTime());
}

TEST_F(SessionLauncherTest, MenuCommandsWithoutASelectionChangeNothing) {
    Open();
    for (int id : {W::ID_LAUNCHER_DUPLICATE, W::ID_LAUNCHER_REMOVE, W::ID_LAUNCHER_MOVE_UP,
                   W::ID_LAUNCHER_MOVE_DOWN}) {
        Command(id);
    }
    EXPECT_EQ(3u, Rows().size());
    EXPECT_EQ("Stretching | 30:00", Rows()[0]);
}

TEST_F(SessionLauncherTest, ContextMenuOffersTheFourCommands) {
    const auto menu = W::CreateContextMenu();
    // Four commands and one separator, which stands at position 2, between the edits and the
    // moves.
    ASSERT_EQ(5u, menu->GetMenuItemCount());
    const struct {
        int id;
        const char* label;
    } items[] = {{W::ID_LAUNCHER_DUPLICATE, "Dup&licate Activity\tCtrl+D"},
                 {W::ID_LAUNCHER_REMOVE, "&Remove Activity\tDelete"},
                 {W::ID_LAUNCHER_MOVE_UP, "Move &Up\tAlt+Up"},
                 {W::ID_LAUNCHER_MOVE_DOWN, "Move &Down\tAlt+Down"}};
    for (const auto& item : items) {
        // Stops before the label is read, as FindItem returns null for an id that isn't in the
        // menu.
        ASSERT_NE(nullptr, menu->FindItem(item.id)) << item.label;
        EXPECT_EQ(item.label, menu->FindItem(item.id)->GetItemLabel()) << item.label;
        EXPECT_TRUE(menu->IsEnabled(item.id)) << item.label;
    }
    EXPECT_TRUE(menu->FindItemByPosition(2)->IsSeparator());
}

// Real key presses with the focus on the rows (or, for the keys that work
// anywhere in the launcher, on Launch Now): the run list after each and the
// row selected, which keeps the focus.
TEST_F(SessionLauncherTest, KeysEditTheRunList) {
    const struct {
        const char* name;
        int row;
        bool focusRows;
        int key;
        int modifiers;
        std::vector<std::string> names;
        int selected;
    } cases[] = {
        {"Ctrl+D",
         0,
         true,
         'D',
         wxMOD_CONTROL,
         {"Stretching", "Stretching", "Quiet Study Time", "Take My Vitamins"},
         1},
        {"Delete", 1, true, WXK_DELETE, wxMOD_NONE, {"Stretching", "Take My Vitamins"}, 1},
        {"Delete, the last row",
         2,
         true,
         WXK_DELETE,
         wxMOD_NONE,
         {"Stretching", "Quiet Study Time"},
         1},
        {"Alt+Up",
         2,
         true,
         WXK_UP,
         wxMOD_ALT,
         {"Stretching", "Take My Vitamins", "Quiet Study Time"},
         1},
        {"Alt+Down",
         0,
         false,
         WXK_DOWN,
         wxMOD_ALT,
         {"Quiet Study Time", "Stretching", "Take My Vitamins"},
         1},
        {"Alt+Up on the first row",
         0,
         true,
         WXK_UP,
         wxMOD_ALT,
         {"Stretching", "Quiet Study Time", "Take My Vitamins"},
         0},
    };
    wxUIActionSimulator keyboard;
    for (const auto& c : cases) {
        Open();
        dialog->Raise();  // the X keyboard focus too, without a window manager
        // Sets the case's row directly. For cases with focusRows nothing else moves the focus, so
        // they depend on this call leaving it in the rows.
        dialog->FillActivityList(c.row);
        dialog->UpdateControls();
        if (!c.focusRows) {
            dialog->FindWindow(W::ID_LAUNCHER_LAUNCH)->SetFocus();
        }
        testing::SyncWithServer();
        keyboard.Char(c.key, c.modifiers);
        testing::SyncWithServer();
        // A fixed wait rather than a condition, because Alt+Up on the first row must change
        // nothing and so gives no change to wait for.
        testing::RunEventsFor(50);
        std::vector<std::string> names;
        for (const auto& activity : dialog->GetActivities()) {
            names.push_back(activity->GetName());
        }
        EXPECT_EQ(c.names, names) << c.name;
        EXPECT_EQ(c.selected, Selected()) << c.name;
        const wxWindow* focus = wxWindow::FindFocus();
        // Holds for the Alt+Down case as well, which presses its key on Launch Now: the edit must
        // bring the focus to the rows.
        EXPECT_TRUE(focus == List() || (focus != nullptr && focus->GetParent() == List()))
            << c.name;
        EXPECT_EQ(3, stored->GetActivityCount()) << c.name;
        testing::DestroyNow(dialog);
        dialog = nullptr;
    }
}

// The menu opens from a right click at the pointer, and from the Menu key
// and Shift+F10 over the selected row, or in the middle of the rows when none
// is selected.
TEST_F(SessionLauncherTest, TheContextMenuOpensFromTheMouseAndTheKeys) {
    Open();
    std::vector<wxPoint> opened;  // on the screen
    // Takes the place of the real popup, which would hold the test until someone closed the menu.
    // The position comes in the dialog's client coordinates and is stored in screen coordinates,
    // so it can be compared with the pointer and with points in the list.
    dialog->SetPopupFunction([&](wxMenu& menu, const wxPoint& position) {
        EXPECT_EQ(5u, menu.GetMenuItemCount());
        opened.push_back(dialog->ClientToScreen(position));
    });
    // Finds the row under a screen point by testing the rectangle of each row in turn, or gives -1
    // when the point lies in none.
    const auto rowAt = [this](const wxPoint& screen) {
        wxRect rect;
        for (int row = 0; row < List()->GetItemCount(); ++row) {
            List()->GetItemRect(row, rect);
            if (rect.Contains(List()->ScreenToClient(screen))) {
                return row;
            }
        }
        return -1;
    };
    dialog->Raise();
    wxUIActionSimulator input;
    wxRect rect;
    List()->GetItemRect(2, rect);
    // A point 30 pixels in and 4 down from the corner of the last row, so the click lands inside
    // the row and not on its edge.
    const wxPoint pointer = List()->ClientToScreen(rect.GetPosition() + wxSize(30, 4));
    input.MouseMove(pointer);
    testing::SyncWithServer();
    input.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(testing::RunEventsUntil([&] { return opened.size() == 1; }));
    EXPECT_EQ(pointer, opened[0]);
    // Leaves time for a second menu to show up, in case the same click were handled twice.
    testing::RunEventsFor(50);
    EXPECT_EQ(1u, opened.size()) << "one click, one menu";

    Select(1);
    List()->SetFocus();
    testing::SyncWithServer();
    input.Char(WXK_MENU);
    ASSERT_TRUE(testing::RunEventsUntil([&] { return opened.size() == 2; }));
    EXPECT_EQ(1, rowAt(opened[1]));

    // Clears the row just selected and the one right-clicked earlier, so that neither can decide
    // where the menu opens.
    List()->SetItemState(1, 0, wxLIST_STATE_SELECTED);
    List()->SetItemState(2, 0, wxLIST_STATE_SELECTED);
    testing::SyncWithServer();
    input.Char(WXK_F10, wxMOD_SHIFT);
    ASSERT_TRUE(testing::RunEventsUntil([&] { return opened.size() == 3; }));
    const wxPoint middle = List()->ClientToScreen(
        wxPoint(List()->GetClientSize().x / 2, List()->GetClientSize().y / 2));
    EXPECT_EQ(middle, opened[2]);
}

// Every edit of the run list, by its keys, changes the rows and the total
// and nothing else: the window and each control keep their place and size,
// down to none and back to one, whatever the total's length, at the size the
// launcher opens at and at a larger one.
TEST_F(SessionLauncherTest, EditsKeepTheWindowsShape) {
    AddTimer("Breathe", 59 * 60 + 59);  // totals with seconds: the longest texts
    // The window's rectangle, then its controls', one line each.
    const auto shape = [this] {
        const auto line = [](const wxWindow* window) {
            const wxRect r = window->GetRect();
            return wxString::Format("%d,%d %dx%d\n", r.x, r.y, r.width, r.height).utf8_string();
        };
        std::string rects = line(dialog);
        for (const wxWindow* child : dialog->GetChildren()) {
            rects += line(child);
        }
        return rects;
    };
    // The rows build on each other, so their order matters. From four activities the list grows to
    // six, shrinks to one, grows to four again and ends empty; changing one row shifts the counts
    // and totals after it.
    const struct {
        const char* name;
        int row;
        int key;
        int modifiers;
        int count;  // the activities after it
    } edits[] = {
        {"Ctrl+D", 3, 'D', wxMOD_CONTROL, 5},
        {"Ctrl+D again", 4, 'D', wxMOD_CONTROL, 6},
        {"Alt+Down", 0, WXK_DOWN, wxMOD_ALT, 6},
        {"Alt+Up", 5, WXK_UP, wxMOD_ALT, 6},
        {"Delete", 4, WXK_DELETE, wxMOD_NONE, 5},
        {"Delete", 0, WXK_DELETE, wxMOD_NONE, 4},
        {"Delete", 0, WXK_DELETE, wxMOD_NONE, 3},
        {"Delete", 2, WXK_DELETE, wxMOD_NONE, 2},
        {"Delete, one left", 0, WXK_DELETE, wxMOD_NONE, 1},
        {"Ctrl+D from one", 0, 'D', wxMOD_CONTROL, 2},
        {"Ctrl+D", 1, 'D', wxMOD_CONTROL, 3},
        {"Ctrl+D", 2, 'D', wxMOD_CONTROL, 4},
        {"Delete", 0, WXK_DELETE, wxMOD_NONE, 3},
        {"Delete", 0, WXK_DELETE, wxMOD_NONE, 2},
        {"Delete", 0, WXK_DELETE, wxMOD_NONE, 1},
        {"Delete, none left", 0, WXK_DELETE, wxMOD_NONE, 0},
    };
    wxUIActionSimulator keyboard;
    // The default size is -1 by -1 and stands for leaving the dialog as it opened.
    for (const wxSize size : {wxDefaultSize, wxSize(820, 560)}) {
        SCOPED_TRACE(size.x);
        Open();
        if (size != wxDefaultSize) {
            dialog->SetSize(size);
            // The window system may apply a new size later, so the reference shape is taken only
            // once the dialog reports it.
            ASSERT_TRUE(testing::RunEventsUntil([&] { return dialog->GetSize() == size; }));
            testing::SyncWithServer();
        }
        dialog->Raise();  // the X keyboard focus too, without a window manager
        const std::string opened = shape();
        // Entry 0 is the total before any edit, so totals[n] belongs to the state after the nth
        // edit.
        std::vector<std::string> totals = {TotalTime()};
        for (const auto& edit : edits) {
            Select(edit.row);
            List()->SetFocus();
            testing::SyncWithServer();
            keyboard.Char(edit.key, edit.modifiers);
            // A move leaves the count at six, so this condition already holds before the key is
            // handled. For those edits the sync and the short wait below give the key time to take
            // effect.
            ASSERT_TRUE(testing::RunEventsUntil([&] {
                return static_cast<int>(dialog->GetActivities().size()) == edit.count;
            })) << edit.name;
            testing::SyncWithServer();
            testing::RunEventsFor(50);
            totals.push_back(TotalTime());
            EXPECT_EQ(opened, shape()) << edit.name << " to " << totals.back();
            // Recognises the fourth edit by its address, which works only because the loop
            // variable is a reference to the array element.
            if (&edit == &edits[3]) {  // six rows
                testing::SaveScreenshot(size == wxDefaultSize ? "session-launcher-edited"
                                                              : "session-launcher-edited-large");
            }
        }
        // The edits did change the total, through texts of different lengths.
        EXPECT_EQ("Total time: 2 hours, 14 minutes, 59 seconds.", totals.front());
        // After two copies of Breathe: 4500 + 3 * 3599 = 15297 seconds. The ninth edit leaves one
        // Breathe, 3599 seconds, and the twelfth leaves four, 14396 seconds.
        EXPECT_EQ("Total time: 4 hours, 14 minutes, 57 seconds.", totals[2]);
        EXPECT_EQ("Total time: 59 minutes, 59 seconds.", totals[9]);
        EXPECT_EQ("Total time: 3 hours, 59 minutes, 56 seconds.", totals[12]);
        EXPECT_EQ("No activities remaining.", totals.back());
        testing::DestroyNow(dialog);
        dialog = nullptr;
    }
}

TEST_F(SessionLauncherTest, EditsNeverReachTheStoredListAfterLaunchOrCancel) {
    // The two ids come from different enumerations, and a braced list in a loop needs one common
    // type, hence the casts.
    for (int ending : {static_cast<int>(W::ID_LAUNCHER_LAUNCH), static_cast<int>(wxID_CANCEL)}) {
        Open();
        Select(0);
        PressButton(dialog, W::ID_LAUNCHER_DUPLICATE);
        PressButton(dialog, W::ID_LAUNCHER_MOVE_DOWN);
        // The run list is now Stretching, Quiet Study Time, the copy of Stretching, Take My
        // Vitamins. Removing row 3 brings it back to three entries, as many as are stored, so the
        // names checked below matter: the stored list must still end in Take My Vitamins.
        Select(3);
        PressButton(dialog, W::ID_LAUNCHER_REMOVE);
        PressButton(dialog, ending);
        EXPECT_FALSE(dialog->IsShown()) << ending;
        if (ending == W::ID_LAUNCHER_LAUNCH) {
            // Ending the dialog only hides it, so its return code and run list can still be read
            // until it is destroyed below.
            EXPECT_EQ(wxID_OK, dialog->GetReturnCode());
            EXPECT_EQ("Morning Routine", dialog->GetListName());
            EXPECT_EQ(3u, dialog->GetActivities().size());
        }
        ASSERT_EQ(3, stored->GetActivityCount()) << ending;
        EXPECT_EQ("Stretching", stored->GetActivity(0)->GetName());
        EXPECT_EQ("Take My Vitamins", stored->GetActivity(2)->GetName());
        testing::DestroyNow(dialog);
        dialog = nullptr;
    }
}

}  // namespace
}  // namespace quillmark
