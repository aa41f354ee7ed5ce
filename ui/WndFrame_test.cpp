/*
 * Opens a real main window on a rig of lists, settings, clock and session, drives it by command
 * ids, key presses and events, and checks what comes out. Lists and settings are mostly put in the
 * rig before the window opens, because it reads its first selection and ticks from them. Dialogs
 * are answered by a callback on the rig and message boxes by queued answers, while calls that
 * leave the window land in a recorder. Results are read from the controls and also from disk,
 * through a second settings or store object, so a value changed only in memory is not taken for a
 * saved one. A session is started on the rig directly, so a test that looks at the commands'
 * states next calls UpdateTools or sends a menu-open event.
 */
#include "ui/WndFrame.h"

#include <wx/aui/auibar.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <iterator>
#include <map>
#include <utility>

#include <wx/checkbox.h>

#include "session/ReminderWatch.h"
#include "store/ListFile.h"
#include "tests/FakeWallAlarm.h"
#include "tests/MainFrameRig.h"
#include "tests/RecordingFrameActions.h"
#include "tests/ScopedTimeZone.h"
#include "tests/TempDir.h"
#include "ui/ScheduleEditor.h"
#include "util/SystemTimeZone.h"
#include "ui/ReadyRoutines.h"
#include "ui/WndEditActivityReminder.h"
#include "ui/WndEditActivityTimer.h"
#include "ui/WndEditTaskList.h"
#include "ui/WndMainList.h"

namespace quillmark {
namespace {

using testing::MainFrameRig;
using F = WndFrame;

// GoogleTest builds a new fixture for each test, so lists, settings and recorded calls start
// fresh. The frame is made by Open and not by the constructor, which leaves a test room to add
// lists or change settings first.
class WndFrameTest : public ::testing::Test {
protected:
    // The body of a destructor runs before the members are destroyed, so the frame goes while the
    // rig and the recorder it refers to are still alive. A test that destroys the frame itself
    // must set the pointer to null or open another, or this would destroy it twice.
    ~WndFrameTest() override {
        if (frame != nullptr) {
            testing::DestroyNow(frame);
        }
    }

    // Overwrites the pointer without destroying an earlier frame, so a test that opens twice has
    // to destroy the first one before the second call.
    void Open(long style = wxDEFAULT_FRAME_STYLE) {
        // The position and the client size given here, 40, 30 and 520 by 420, are the numbers the
        // placement tests expect to read back from the settings file.
        frame = new F("Quillmark", wxPoint(40, 30), wxSize(520, 420), style, rig.context, actions);
        testing::ShowAndSettle(frame);
        frame->Raise();  // the X keyboard focus too, without a window manager
    }
    WndMainList& Panel() { return *frame->GetListPanel(); }
    // Selects as a user would, through the list control, so the frame learns of it by the
    // control's event and updates its commands itself. The tests that call this read the states
    // straight afterwards without calling UpdateTools.
    void SelectRow(int row) {
        auto* rows =
            dynamic_cast<wxListCtrl*>(frame->FindWindow(WndMainList::ID_MAINLIST_ACTIVITIES));
        // The third argument is the mask: it limits the change to the selected bit and leaves the
        // row's other states alone. Passing 0 as the state with the same mask is how the tests
        // below clear a selection.
        rows->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        testing::SyncWithServer();
    }
    // Looks the tool bar up at each call and takes the first one found under the frame. A second
    // wxAuiToolBar in the window could change which one this returns.
    wxAuiToolBar* Tools() { return testing::FindChildren<wxAuiToolBar>(frame).front(); }
    // Enabled tools 7099..7109 as digits (the separator excluded).
    std::string ToolStates() {
        std::string states;
        // Walks the ids by number, so digit n stands for the tool 7099 + n: the first is adding a
        // list, the fifth adding a timer, the last two moving up and down. A new id inside this
        // range would lengthen the string and break the expected values in the tests.
        for (int id = F::ID_FRAME_ADD_LIST; id <= F::ID_FRAME_MOVE_DOWN; ++id) {
            states += Tools()->GetToolEnabled(id) ? '1' : '0';
        }
        return states;
    }
    // Enabled menu items: add list, edit/remove/duplicate list, add timer,
    // add reminder, edit activity, remove activity, quick timer, session
    // results, display window.
    std::string MenuStates() {
        std::string states;
        // The order here is the order of the digits, and it skips ids that have a tool but no menu
        // item, such as the moves. It therefore does not line up with the tool string: the seventh
        // digit is editing an activity in both, but the eighth is removing one here and
        // duplicating one there.
        for (int id :
             {F::ID_FRAME_ADD_LIST, F::ID_FRAME_EDIT_LIST, F::ID_FRAME_REMOVE_LIST,
              F::ID_FRAME_DUPLICATE_LIST, F::ID_FRAME_ADD_TIMER, F::ID_FRAME_ADD_REMINDER,
              F::ID_FRAME_EDIT_ACTIVITY, F::ID_FRAME_REMOVE_ACTIVITY, F::ID_FRAME_QUICK_TIMER,
              F::ID_FRAME_SESSION_RESULTS, F::ID_FRAME_DISPLAY_WINDOW}) {
            states += frame->GetMenuBar()->IsEnabled(id) ? '1' : '0';
        }
        return states;
    }

    // Declared before the frame and the recorder, so it is destroyed after them.
    MainFrameRig rig;
    F* frame = nullptr;
    testing::RecordingFrameActions actions;
};

// With no list there is nothing to edit, remove or add an activity to. In the menu string the
// digits left at 1 are adding a list, the quick timer and the session results, neither of the last
// two needing a list.
TEST_F(WndFrameTest, WithoutListsOnlyAddingAListIsOpen) {
    Open();
    EXPECT_EQ("Quillmark", frame->GetTitle());
    EXPECT_EQ("10000000000", ToolStates());
    EXPECT_EQ("10000000110", MenuStates());
    EXPECT_EQ(-1, Panel().GetSelectedListIndex());
    for (const char* menu : {"&Activity", "&Tools", "&View", "&Settings"}) {
        EXPECT_NE(wxNOT_FOUND, frame->GetMenuBar()->FindMenu(menu)) << menu;
    }
}

// Follows one frame through four states. The moves depend on where the row is: for row 0 of three
// the tool string ends in 01, as it can only go down, and for row 2 it ends in 10, as it can only
// go up.
TEST_F(WndFrameTest, CommandsFollowTheSelectionAndTheSession) {
    rig.AddList("Morning", {"T:Stretch", "R:Vitamins", "T:Read"});
    Open();
    EXPECT_EQ("11111100000", ToolStates());  // a list, no row: adding goes at the end
    EXPECT_EQ("11111100110", MenuStates());
    SelectRow(0);
    EXPECT_EQ("11111111101", ToolStates());
    EXPECT_EQ("11111111110", MenuStates());
    SelectRow(2);
    EXPECT_EQ("11111111110", ToolStates());

    // Starting the session here bypasses the frame, so the next line asks for the refresh. After
    // it the tool string is all zeros, and in the menu string only the display window's digit is
    // 1, the reverse of its state without a session.
    rig.session.commands.StartSession("Morning", {rig.lists.GetList(0)->GetActivity(0)});
    frame->UpdateTools();
    EXPECT_EQ("00000000000", ToolStates());
    EXPECT_EQ("00000000001", MenuStates());
    // The item is enabled but not ticked, since this test has given the frame no display window
    // whose visibility the tick could show.
    EXPECT_FALSE(frame->GetMenuBar()->IsChecked(F::ID_FRAME_DISPLAY_WINDOW));
}

// The menu bar, the tool bar and the rows' context menu, read from the
// frame in a few states: each command is enabled in all of them or in none.
TEST_F(WndFrameTest, MenuToolsAndRowMenuAgreeOnEveryCommand) {
    // Three rows give a first, a middle and a last one; the second list has a single row, the case
    // where neither move is possible.
    rig.AddList("Morning", {"T:Stretch", "R:Vitamins", "T:Read"});
    rig.AddList("Evening", {"T:Walk"});
    Open();
    std::map<int, bool> rowMenu;  // the row menu's items by id: enabled
    // Stands in for the real popup, which would block in its own event loop until someone
    // dismissed it. The function notes the items' ids and states while the menu exists and returns
    // at once.
    Panel().SetPopupFunction([&rowMenu](wxMenu& menu, const wxPoint&) {
        for (const wxMenuItem* item : menu.GetMenuItems()) {
            if (!item->IsSeparator()) {
                rowMenu[item->GetId()] = item->IsEnabled();
            }
        }
    });
    auto* rows = dynamic_cast<wxListCtrl*>(frame->FindWindow(WndMainList::ID_MAINLIST_ACTIVITIES));
    using L = WndMainList;
    // Each command with its menu item, tool and row menu item (0: none).
    const struct {
        const char* name;
        int menu, tool, row;
    } commands[] = {
        {"add timer", F::ID_FRAME_ADD_TIMER, F::ID_FRAME_ADD_TIMER, 0},
        {"add reminder", F::ID_FRAME_ADD_REMINDER, F::ID_FRAME_ADD_REMINDER, 0},
        {"edit", F::ID_FRAME_EDIT_ACTIVITY, F::ID_FRAME_EDIT_ACTIVITY, L::ID_MAINLIST_EDIT},
        {"duplicate", 0, F::ID_FRAME_DUPLICATE_ACTIVITY, L::ID_MAINLIST_DUPLICATE},
        {"remove", F::ID_FRAME_REMOVE_ACTIVITY, F::ID_FRAME_REMOVE_ACTIVITY, L::ID_MAINLIST_REMOVE},
        {"move up", 0, F::ID_FRAME_MOVE_UP, L::ID_MAINLIST_MOVE_UP},
        {"move down", 0, F::ID_FRAME_MOVE_DOWN, L::ID_MAINLIST_MOVE_DOWN},
        {"convert", 0, 0, L::ID_MAINLIST_CONVERT},
        {"edit list", F::ID_FRAME_EDIT_LIST, F::ID_FRAME_EDIT_LIST, 0},
        {"quick timer", F::ID_FRAME_QUICK_TIMER, 0, 0},
        {"display window", F::ID_FRAME_DISPLAY_WINDOW, 0, 0},
    };
    const struct {
        const char* name;
        int list, row;
        bool running;
        // One digit for each command in the table above, in its order, so a command added there
        // needs a digit in every case. For the first row, 11111011110 reads: moving up closed,
        // moving down open, converting, editing the list and the quick timer open, the display
        // window closed.
        const char* open;  // per command above
    } cases[] = {
        {"a list, no row", 0, -1, false, "11000000110"},
        {"the first row", 0, 0, false, "11111011110"},
        {"the middle row", 0, 1, false, "11111111110"},
        {"the last row", 0, 2, false, "11111101110"},
        {"the only row", 1, 0, false, "11111001110"},
        {"a session running", 0, 1, true, "00000000001"},
    };
    for (const auto& c : cases) {
        Panel().RefreshList(c.list, c.row);
        // Row 0 is deselected by hand so that the case starts without a selected row whatever the
        // refresh left selected.
        if (c.row == -1) {
            rows->SetItemState(0, 0, wxLIST_STATE_SELECTED);
        }
        // The session runs the first activity of the list while the middle row is selected. The
        // panel is refreshed after the start, so that it too shows the running state before the
        // commands are compared.
        if (c.running) {
            rig.session.commands.StartSession("Morning", {rig.lists.GetList(0)->GetActivity(0)});
            Panel().RefreshList(-1, -1);
        }
        frame->UpdateTools();
        // Emptied for each case, as an empty map is what tells the comparison below that no row
        // menu was read. Left filled, the states of the case before would be compared with this
        // one's digits.
        rowMenu.clear();
        if (c.row != -1 && !c.running) {
            // wxWidgets sends the default position when the menu was asked for with the keyboard,
            // so this acts as the menu key on the selected row and needs no mouse position.
            wxContextMenuEvent key(wxEVT_CONTEXT_MENU, rows->GetId(), wxDefaultPosition);
            key.SetEventObject(rows);
            // The menu may come up only after further events, hence the wait for the map to fill.
            // If it stays empty the assertion ends the test instead of letting the row menu checks
            // be skipped in silence.
            rows->ProcessWindowEvent(key);
            ASSERT_TRUE(testing::RunEventsUntil([&rowMenu] { return !rowMenu.empty(); })) << c.name;
        }
        // One index serves both the command table and the digits. The case and the command are
        // joined into the failure text, such as "the last row: move down (tool)", because a bare
        // true or false would not tell which of the combinations failed.
        for (std::size_t i = 0; i < std::size(commands); ++i) {
            const auto& command = commands[i];
            const std::string at = std::string(c.name) + ": " + command.name;
            const bool open = c.open[i] == '1';
            if (command.menu != 0) {
                EXPECT_EQ(open, frame->GetMenuBar()->IsEnabled(command.menu)) << at << " (menu)";
            }
            if (command.tool != 0) {
                EXPECT_EQ(open, Tools()->GetToolEnabled(command.tool)) << at << " (tool)";
            }
            if (command.row != 0 && !rowMenu.empty()) {
                EXPECT_EQ(open, rowMenu.at(command.row)) << at << " (row menu)";
            }
        }
        // The session has to end before the next case is set up, or a case placed after this one
        // would find its commands closed.
        if (c.running) {
            rig.session.commands.StopSession();
        }
    }
}

// The choice is kept as a GUID and not as an index. A GUID that matches no list, as after a
// removal, falls back to index 2, the last of the three, while the one of the second list gives
// index 1.
TEST_F(WndFrameTest, TheLastSelectedListIsChosenAtStartOrElseTheLastList) {
    rig.AddList("Morning", {"T:Stretch"});
    const auto evening = rig.AddList("Evening", {});
    rig.AddList("Weekend", {});
    const struct {
        std::string stored;
        int selected;
    } cases[] = {{"", 2}, {"NO-SUCH-LIST", 2}, {evening->GetGuid(), 1}};
    for (const auto& c : cases) {
        // Set before the frame opens, since the start is when the stored choice is looked up. Each
        // case therefore needs a frame of its own.
        rig.settings.SetListLastSelected(c.stored);
        Open();
        EXPECT_EQ(c.selected, Panel().GetSelectedListIndex()) << c.stored;
        testing::DestroyNow(frame);
        // The fixture's destructor tests this pointer, so it must not keep the address of the
        // frame just destroyed.
        frame = nullptr;
    }
}

// The name is typed with two spaces on each side and comes back from the database without them, so
// trimming happens between the editor and the store. The new list is selected at index 1, and its
// GUID is what the settings remember.
TEST_F(WndFrameTest, AnAddedListIsSelectedAndStored) {
    rig.AddList("Morning", {"T:Stretch"});
    Open();
    rig.answerDialog = [](wxDialog& dialog) {
        return MainFrameRig::Accept(dialog, WndEditTaskList::ID_LIST_NAME, "  Evening  ",
                                    WndEditTaskList::ID_LIST_OK);
    };
    frame->RunCommand(F::ID_FRAME_ADD_LIST);
    // The rig notes the title of each dialog opened, so this also shows that the command opened
    // the editor for adding and no other dialog.
    EXPECT_EQ((std::vector<std::string>{"Add Activity List..."}), rig.opened);
    EXPECT_EQ(1, Panel().GetSelectedListIndex());
    EXPECT_EQ((std::vector<std::string>{"Morning", "Evening"}), rig.StoredListNames());
    EXPECT_EQ(rig.lists.GetList(1)->GetGuid(), rig.settings.GetListLastSelected());
}

// No save is called after the removal: the names are read from the database right after the
// command, which shows that the command itself wrote it.
TEST_F(WndFrameTest, ARemovedListIsGoneFromTheDatabaseAtOnce) {
    rig.AddList("Morning", {"T:Stretch"});
    rig.AddList("Evening", {});
    rig.AddList("Weekend", {});
    ASSERT_TRUE(rig.store.Save());
    // Makes the frame open with the second of the three lists selected. Removing from the middle
    // is what tells "keep the index" apart from "go to the first" or "go to the last": index 1 is
    // Weekend afterwards.
    rig.settings.SetListLastSelected(rig.lists.GetList(1)->GetGuid());
    Open();

    // With no answer queued the question counts as declined, so the three lists must remain before
    // the command is run again with Yes.
    frame->RunCommand(F::ID_FRAME_REMOVE_LIST);  // answered No
    EXPECT_EQ(3, rig.lists.GetListCount());

    rig.dialogs.box.answers = {wxYES};
    frame->RunCommand(F::ID_FRAME_REMOVE_LIST);
    EXPECT_EQ((std::vector<std::string>{"Morning", "Weekend"}), rig.StoredListNames());
    EXPECT_EQ(1, Panel().GetSelectedListIndex());  // the list that moved up
    EXPECT_EQ("Removal Confirmation", rig.dialogs.box.shown.back().caption);
    EXPECT_EQ("Are you sure you'd like to permanently remove this activity list?",
              rig.dialogs.box.shown.back().message);
    // The style carries the rule that No is the default button: pressing Enter without reading
    // must not delete anything.
    EXPECT_EQ(wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, rig.dialogs.box.shown.back().style);
}

TEST_F(WndFrameTest, RemovingAnActivityFromTheMenuAsksWithNoAsTheDefault) {
    rig.AddList("Morning", {"T:Stretch", "R:Vitamins"});
    ASSERT_TRUE(rig.store.Save());
    Open();
    // Selects the reminder in the second row, since removing an activity is open only while a row
    // is selected.
    Panel().RefreshList(0, 1);

    // The box is recorded even though it is declined. Its text and style are checked first, then
    // the count of two activities shows that nothing was removed.
    frame->RunCommand(F::ID_FRAME_REMOVE_ACTIVITY);  // answered No
    ASSERT_EQ(1u, rig.dialogs.box.shown.size());
    EXPECT_EQ("Removal Confirmation", rig.dialogs.box.shown[0].caption);
    EXPECT_EQ("Are you sure you'd like to permanently remove this activity?",
              rig.dialogs.box.shown[0].message);
    EXPECT_EQ(wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, rig.dialogs.box.shown[0].style);
    EXPECT_EQ(2, rig.lists.GetList(0)->GetActivityCount());

    rig.dialogs.box.answers = {wxYES};
    frame->RunCommand(F::ID_FRAME_REMOVE_ACTIVITY);
    EXPECT_EQ(1, rig.lists.GetList(0)->GetActivityCount());
}

// The editor for the copy is cancelled, as no answer is set for it. The test looks in three places
// where a copy could linger: the lists in memory, the refreshed chooser, and the database after
// one more save.
TEST_F(WndFrameTest, ACancelledDuplicateLeavesNoCopy) {
    rig.AddList("Morning", {"T:Stretch", "R:Vitamins"});
    ASSERT_TRUE(rig.store.Save());
    Open();
    frame->RunCommand(F::ID_FRAME_DUPLICATE_LIST);
    EXPECT_EQ((std::vector<std::string>{"Edit Activity List..."}), rig.opened);
    EXPECT_EQ(1, rig.lists.GetListCount());
    Panel().RefreshList(-1, -1);
    EXPECT_EQ(1, static_cast<int>(
                     dynamic_cast<wxChoice*>(frame->FindWindow(WndMainList::ID_MAINLIST_CHOICE))
                         ->GetCount()));
    // Saves on purpose after the cancel. A copy left behind in memory would reach the database
    // only with a later save, and this one would bring it to light.
    rig.store.Save();
    EXPECT_EQ((std::vector<std::string>{"Morning"}), rig.StoredListNames());
}

TEST_F(WndFrameTest, AnAcceptedDuplicateIsRenamedSelectedAndStored) {
    rig.AddList("Morning", {"T:Stretch", "R:Vitamins"});
    Open();
    std::string preset;
    // The editor opens under the plain name "Morning", with nothing added to mark the copy. The
    // callback reads the field before it types over it, as the dialog is gone by the time the
    // command returns.
    rig.answerDialog = [&preset](wxDialog& dialog) {
        preset = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(WndEditTaskList::ID_LIST_NAME))
                     ->GetValue()
                     .utf8_string();
        return MainFrameRig::Accept(dialog, WndEditTaskList::ID_LIST_NAME, "Morning, short",
                                    WndEditTaskList::ID_LIST_OK);
    };
    frame->RunCommand(F::ID_FRAME_DUPLICATE_LIST);
    EXPECT_EQ("Morning", preset);
    EXPECT_EQ((std::vector<std::string>{"Morning", "Morning, short"}), rig.StoredListNames());
    EXPECT_EQ(1, Panel().GetSelectedListIndex());
    EXPECT_EQ(2, rig.lists.GetList(1)->GetActivityCount());
}

TEST_F(WndFrameTest, MovesAndResizesAreSavedOnceAfterTheySettle) {
    Open();
    // Opening the frame moves and sizes it, which can leave a save waiting. Writing that one out
    // first makes the bytes read next a steady baseline for the comparison after the loop.
    frame->FlushGeometry();
    const std::string before = testing::ReadBytes(rig.dir.File("Settings.xml"));
    for (int step = 0; step < 20; ++step) {
        frame->SetSize(100 + step, 80 + step, 600 + step, 450);
        // Lets the move and size events of this step reach the frame. Without it the twenty
        // changes could arrive together and the test would not show that a run of events is
        // gathered into one save.
        wxYield();
    }
    EXPECT_TRUE(frame->IsGeometrySavePending());
    EXPECT_EQ(before, testing::ReadBytes(rig.dir.File("Settings.xml")));  // not yet
    // Waits for the delay to run out by itself, with no flush, so this covers the path a user's
    // drag takes: events, a pending save, the write.
    ASSERT_TRUE(testing::RunEventsUntil([this] { return !frame->IsGeometrySavePending(); }));
    // A second settings object parses the file from disk, so the checks below see what was written
    // and not the values that the frame's own settings hold. The size compared is the client
    // area's, which is smaller than the 619 by 450 last asked for where the frame has borders and
    // a menu bar.
    const Settings saved(rig.dir.File("Settings.xml"), 1280, 1024, "Sans", rig.wallClock);
    EXPECT_EQ(frame->GetClientSize().x, saved.GetMainWindowSizeX());
    EXPECT_EQ(frame->GetClientSize().y, saved.GetMainWindowSizeY());
    EXPECT_EQ(frame->GetPosition().x, saved.GetMainWindowPosX());
    EXPECT_FALSE(saved.GetMainWindowMaximized());
}

TEST_F(WndFrameTest, TheStoredPlacementIsTheOneItOpensAt) {
    // Position and client size: what is read back is what was given, so
    // starts do not drift by a frame or a menu bar.
    Open();
    EXPECT_EQ(wxPoint(40, 30), frame->GetPosition());
    EXPECT_EQ(wxSize(520, 420), frame->GetClientSize());
    // Saves without any move by the user. A frame that stored its outer size but took the stored
    // one as the client size would grow by its borders at each start, and 520 by 420 would not
    // come back.
    frame->SaveGeometry();
    frame->FlushGeometry();
    const Settings saved(rig.dir.File("Settings.xml"), 1280, 1024, "Sans", rig.wallClock);
    EXPECT_EQ(40, saved.GetMainWindowPosX());
    EXPECT_EQ(30, saved.GetMainWindowPosY());
    EXPECT_EQ(520, saved.GetMainWindowSizeX());
    EXPECT_EQ(420, saved.GetMainWindowSizeY());
}

TEST_F(WndFrameTest, AnUnwritableSettingsFileIsToldOfOnceForManyMoves) {
    Open();
    // Also makes sure that the settings file exists, which the removal just below relies on.
    frame->FlushGeometry();
    // A folder where the file should go (permission bits stop no root).
    const std::string path = rig.dir.File("Settings.xml");
    ASSERT_EQ(0, std::remove(path.c_str()));
    ASSERT_EQ(0, ::mkdir(path.c_str(), 0700));
    // The POSIX remove function deletes an empty folder but not one with something in it, so this
    // file keeps the folder in the way even if a save clears its target first.
    ASSERT_TRUE(testing::WriteBytes(path + "/inside", "x"));
    rig.dialogs.box.shown.clear();
    // Each round is a whole drag: the move, the save request and the flush that takes the place of
    // the delay. Three failed writes must give one message, or dragging a window over a full disk
    // would bring up a box after each move.
    for (int step = 0; step < 3; ++step) {  // three drags, each settling
        frame->Move(60 + step * 10, 40);
        frame->SaveGeometry();
        frame->FlushGeometry();
    }
    ASSERT_EQ(1u, rig.dialogs.box.shown.size());
    EXPECT_EQ("Unable to save application settings.", rig.dialogs.box.shown[0].message);

    // A command the user chose is told of each time.
    frame->RunCommand(F::ID_FRAME_SOUND_EFFECTS);
    // The count rises from 1 to 2: the quiet after the first failure holds for placement saves
    // only, not for a setting the user has just switched.
    EXPECT_EQ(2u, rig.dialogs.box.shown.size());

    // Once a save succeeds, the next failing move is told of again.
    ASSERT_EQ(0, std::remove((path + "/inside").c_str()));
    // rmdir takes only an empty folder, so the file inside was removed first. With the path free
    // the next save succeeds, adds no message and leaves the count at 2.
    ASSERT_EQ(0, ::rmdir(path.c_str()));
    frame->SaveGeometry();
    frame->FlushGeometry();
    EXPECT_EQ(2u, rig.dialogs.box.shown.size());
    // Removes the settings file that the successful save has just written, then blocks the path as
    // before. The third message shows that one success makes placement failures be told of again.
    ASSERT_EQ(0, std::remove(path.c_str()));
    ASSERT_EQ(0, ::mkdir(path.c_str(), 0700));
    ASSERT_TRUE(testing::WriteBytes(path + "/inside", "x"));
    frame->SaveGeometry();
    frame->FlushGeometry();
    EXPECT_EQ(3u, rig.dialogs.box.shown.size());
}

TEST_F(WndFrameTest, AMaximizedFrameStoresOnlyThatItIsMaximized) {
    Open();
    // The numbers 555 and 77 match nothing the frame was opened with, 520 wide at 40. If a
    // maximized frame stored its measures they would be overwritten, so finding them in the file
    // shows that the placement to return to was kept.
    rig.settings.SetMainWindowSizeX(555);
    rig.settings.SetMainWindowPosX(77);
    frame->Maximize(true);
    // The result is not asserted, because without a window manager the request may have no effect.
    // The checks below run only if the frame did become maximized.
    testing::RunEventsUntil([this] { return frame->IsMaximized(); });
    frame->SaveGeometry();
    frame->FlushGeometry();
    const Settings saved(rig.dir.File("Settings.xml"), 1280, 1024, "Sans", rig.wallClock);
    if (frame->IsMaximized()) {  // only with a window manager that maximizes
        EXPECT_TRUE(saved.GetMainWindowMaximized());
        EXPECT_EQ(555, saved.GetMainWindowSizeX());
        EXPECT_EQ(77, saved.GetMainWindowPosX());
    }
}

TEST_F(WndFrameTest, TheQuickTimerStartsOnlyWhenAcceptedAndNoSessionRuns) {
    Open();
    // No answer is set for the dialog yet, so it is cancelled and nothing may be passed on.
    frame->StartQuickTimer();  // cancelled
    EXPECT_TRUE(actions.quickTimers.empty());

    // Enters 5 minutes and a name. The activity holds its duration in seconds, so the recorder
    // must receive 5 times 60, which is 300.
    rig.answerDialog = [](wxDialog& dialog) {
        dynamic_cast<wxSpinCtrlDouble*>(dialog.FindWindow(WndEditActivityTimer::ID_TIMER_MINUTES))
            ->SetValue(5);
        return MainFrameRig::Accept(dialog, WndEditActivityTimer::ID_TIMER_NAME, "Tea",
                                    WndEditActivityTimer::ID_TIMER_OK);
    };
    frame->RunCommand(F::ID_FRAME_QUICK_TIMER);
    ASSERT_EQ(1u, actions.quickTimers.size());
    EXPECT_EQ("Tea", actions.quickTimers[0]->GetName());
    EXPECT_EQ(300, actions.quickTimers[0]->GetDuration());
    // The timer belongs to no list: its parent is the marker "n/a" instead of a GUID, and the list
    // count below is still 0, so a quick timer leaves nothing in the user's lists.
    EXPECT_EQ("n/a", actions.quickTimers[0]->GetParentGuid());
    EXPECT_EQ(255, actions.quickTimers[0]->GetBackgroundColour().red);
    EXPECT_EQ(0, actions.quickTimers[0]->GetBackgroundColour().green);
    EXPECT_EQ(0, rig.lists.GetListCount());

    rig.session.commands.StartSession("Morning", {testing::SessionRig::Timer("Stretch", 60)});
    // Calls the method directly, because RunCommand runs a command only while its item is enabled
    // and a session disables this one. It reaches the method's own check. The dialog would still
    // be accepted here, so a recorded count that stays at 1 shows the start was refused.
    frame->StartQuickTimer();
    EXPECT_EQ(1u, actions.quickTimers.size());
    ASSERT_FALSE(rig.dialogs.box.shown.empty());
    EXPECT_EQ("Session Active", rig.dialogs.box.shown.back().caption);
}

TEST_F(WndFrameTest, ExitAsksFirstWhileASessionRuns) {
    Open();
    rig.session.commands.StartSession("Morning", {testing::SessionRig::Timer("Stretch", 60)});
    // Declined, so no exit may reach the recorder. The exit goes out through the frame's actions,
    // which is why the test can choose it without ending the process.
    frame->RunCommand(F::ID_FRAME_EXIT);  // answered No
    EXPECT_EQ(0, actions.exits);
    EXPECT_EQ("Terminate Session?", rig.dialogs.box.shown.back().caption);
    rig.dialogs.box.answers = {wxYES};
    frame->RunCommand(F::ID_FRAME_EXIT);
    EXPECT_EQ(1, actions.exits);
}

TEST_F(WndFrameTest, SessionResultsAsksForTheViewerWhetherOrNotItIsMadeYet) {
    Open();
    frame->RunCommand(F::ID_FRAME_SESSION_RESULTS);  // no viewer made yet
    // A new wxFrame is hidden until Show is called, so the second command finds a viewer that
    // exists but is not visible and must ask to show it. The frame is its parent and destroys it,
    // so the test does not delete it.
    auto* viewer = new wxFrame(frame, wxID_ANY, "Session Viewer");
    frame->SetSessionWindows(viewer, nullptr);
    frame->RunCommand(F::ID_FRAME_SESSION_RESULTS);
    viewer->Show();
    frame->RunCommand(F::ID_FRAME_SESSION_RESULTS);
    // One command does both jobs. No viewer and a hidden one both give "show viewer", and the
    // visible one gives "hide viewer", in the order the commands ran.
    EXPECT_EQ((std::vector<std::string>{"show viewer", "show viewer", "hide viewer"}), actions.windows);
}

TEST_F(WndFrameTest, BackupWaitsForTheSessionToEndAndAboutIsAlwaysThere) {
    Open();
    frame->RunCommand(F::ID_FRAME_BACKUP);
    frame->RunCommand(F::ID_FRAME_ABOUT);
    EXPECT_EQ((std::vector<std::string>{"backup", "about"}), actions.windows);
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(F::ID_FRAME_BACKUP));

    // A backup is closed while a session runs, while the About command stays open, so the two are
    // compared in the same state.
    rig.session.commands.StartSession("Morning", {testing::SessionRig::Timer("Stretch", 60)});
    frame->UpdateTools();
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(F::ID_FRAME_BACKUP));
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(F::ID_FRAME_ABOUT));
    EXPECT_NE(wxNOT_FOUND, frame->GetMenuBar()->FindMenu("&Help"));
}

TEST_F(WndFrameTest, StatisticsFollowSessionResultsInTheViewMenuAndStayOpenInASession) {
    Open();
    wxMenu* view = frame->GetMenuBar()->GetMenu(frame->GetMenuBar()->FindMenu("&View"));
    ASSERT_NE(nullptr, view);
    // The ids are collected in menu order and the size is asserted before indexing, so a shorter
    // menu fails the test instead of reading past the end of the vector.
    const auto items = view->GetMenuItems();
    std::vector<int> ids;
    for (const wxMenuItem* item : items) {
        ids.push_back(item->GetId());
    }
    ASSERT_GE(ids.size(), 2u);
    EXPECT_EQ(F::ID_FRAME_SESSION_RESULTS, ids[0]);
    EXPECT_EQ(F::ID_FRAME_STATISTICS, ids[1]);
    EXPECT_EQ("S&tatistics", view->GetLabel(F::ID_FRAME_STATISTICS));

    rig.session.commands.StartSession("Morning", {testing::SessionRig::Timer("Stretch", 60)});
    frame->UpdateTools();
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(F::ID_FRAME_STATISTICS));
    // Runs the command during the session too, since RunCommand would drop it silently if its item
    // were disabled; the recorded call shows that it went through.
    frame->RunCommand(F::ID_FRAME_STATISTICS);
    EXPECT_EQ(std::vector<std::string>{"statistics"}, actions.windows);
}

TEST_F(WndFrameTest, SettingItemsToggleAndStoreTheirSetting) {
    Open();
    // The test starts from whatever the setting is and expects the opposite, so it does not depend
    // on the default. The tick is read from the menu and the value from a fresh read of the file.
    const bool sounds = rig.settings.GetSoundEffectsEnabled();
    frame->RunCommand(F::ID_FRAME_SOUND_EFFECTS);
    EXPECT_EQ(!sounds, frame->GetMenuBar()->IsChecked(F::ID_FRAME_SOUND_EFFECTS));
    EXPECT_EQ(!sounds, Settings(rig.dir.File("Settings.xml"), 1280, 1024, "Sans", rig.wallClock)
                           .GetSoundEffectsEnabled());
    // These two go to the session's commands. Take hands over the calls recorded so far and
    // empties the record, as the second one returns the font call alone.
    frame->RunCommand(F::ID_FRAME_PAUSE_BETWEEN);
    EXPECT_EQ((std::vector<std::string>{"SetPauseBetweenActivities 1"}),
              rig.session.commands.Take());
    frame->RunCommand(F::ID_FRAME_DISPLAY_FONT);
    EXPECT_EQ((std::vector<std::string>{"ChooseDisplayFont"}), rig.session.commands.Take());

    // The lengths in the rows: on at first, off and stored, and the rows
    // follow.
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(F::ID_FRAME_SHOW_DURATIONS));
    frame->RunCommand(F::ID_FRAME_SHOW_DURATIONS);
    EXPECT_FALSE(frame->GetMenuBar()->IsChecked(F::ID_FRAME_SHOW_DURATIONS));
    EXPECT_FALSE(Settings(rig.dir.File("Settings.xml"), 1280, 1024, "Sans", rig.wallClock)
                     .GetShowDurations());
    // The panel is asked as well as the file, because the rows must change at once and not at the
    // next start. The second toggle shows that the way back works too.
    EXPECT_FALSE(Panel().GetShowDurations());
    frame->RunCommand(F::ID_FRAME_SHOW_DURATIONS);
    EXPECT_TRUE(Panel().GetShowDurations());
    EXPECT_TRUE(Settings(rig.dir.File("Settings.xml"), 1280, 1024, "Sans", rig.wallClock)
                    .GetShowDurations());
}

TEST_F(WndFrameTest, CompactHistoryInTheViewMenuIsTheSelectorsChoice) {
    // Starts from a set of columns that is neither compact nor the full one, to show what
    // switching compact off returns to.
    rig.settings.SetHistoryColumns("date,duration");
    Open();
    wxMenuBar* menus = frame->GetMenuBar();
    wxMenu* view = menus->GetMenu(menus->FindMenu("&View"));
    ASSERT_NE(nullptr, view);
    EXPECT_EQ("&Compact History", view->GetLabel(F::ID_FRAME_COMPACT_HISTORY));
    EXPECT_TRUE(view->FindItem(F::ID_FRAME_COMPACT_HISTORY)->IsCheckable());
    EXPECT_FALSE(menus->IsChecked(F::ID_FRAME_COMPACT_HISTORY));

    frame->RunCommand(F::ID_FRAME_COMPACT_HISTORY);
    EXPECT_TRUE(menus->IsChecked(F::ID_FRAME_COMPACT_HISTORY));
    EXPECT_EQ("compact", Settings(rig.dir.File("Settings.xml"), 1280, 1024, "Sans", rig.wallClock)
                             .GetHistoryColumns());
    frame->RunCommand(F::ID_FRAME_COMPACT_HISTORY);
    EXPECT_FALSE(menus->IsChecked(F::ID_FRAME_COMPACT_HISTORY));
    // Leaving compact gives all five columns and not the two stored at first: the earlier
    // "date,duration" is not remembered once compact has replaced it.
    EXPECT_EQ("date,list,duration,activities,completion", rig.settings.GetHistoryColumns());

    // Chosen in the selector meanwhile: the tick follows as the menu opens,
    // and in a session the item stays open.
    rig.settings.SetHistoryColumns("compact");
    rig.session.commands.StartSession("Morning", {testing::SessionRig::Timer("Stretch", 60)});
    // Changing the setting directly tells the frame nothing, so the tick is stale until something
    // refreshes it. This sends the event wxWidgets sends when a menu opens, the moment at which
    // the frame reads the setting again.
    wxMenuEvent open(wxEVT_MENU_OPEN, 0, view);
    frame->GetEventHandler()->ProcessEvent(open);
    EXPECT_TRUE(menus->IsChecked(F::ID_FRAME_COMPACT_HISTORY));
    EXPECT_TRUE(menus->IsEnabled(F::ID_FRAME_COMPACT_HISTORY));
}

TEST_F(WndFrameTest, ClosingKeepsTheProgramRunning) {
    Open();
    // Builds the event a window manager's close button leads to, marked as one that may be
    // refused. Calling Close or Destroy instead would not show that the frame's own handler turns
    // the request down.
    wxCloseEvent close(wxEVT_CLOSE_WINDOW, frame->GetId());
    close.SetCanVeto(true);
    frame->GetEventHandler()->ProcessEvent(close);
    testing::SyncWithServer();
    EXPECT_EQ(0, actions.exits);
    // Checked beside the exit count because there are two ways to get this wrong: ending the
    // program, or destroying the window and leaving the program without it.
    EXPECT_FALSE(frame->IsBeingDeleted());
}

// Real key presses in the frame, each on a fresh morning list with the row
// `row` selected (-1: none) and the focus on `focus`: the dialog opened, the
// question asked, the activities after (as stored) and the row selected.
// The keys follow the tools, so with no row selected the add keys still work
// although their menu items are disabled.
TEST_F(WndFrameTest, KeysRunTheListCommandsAsTheirToolsAllow) {
    rig.AddList("Morning", {"T:Stretch", "R:Vitamins", "T:Read"});
    Open();
    auto* rows = dynamic_cast<wxListCtrl*>(frame->FindWindow(WndMainList::ID_MAINLIST_ACTIVITIES));
    wxWindow* launch = frame->FindWindow(WndMainList::ID_MAINLIST_LAUNCH);
    // One callback serves both kinds of editor and tells them apart by looking for the timer's
    // name field. The new name shows which one ran: "Tea" comes from the timer editor and "Water"
    // from the reminder editor.
    rig.answerDialog = [](wxDialog& dialog) {
        if (dialog.FindWindow(WndEditActivityTimer::ID_TIMER_NAME) != nullptr) {
            return MainFrameRig::Accept(dialog, WndEditActivityTimer::ID_TIMER_NAME, "Tea",
                                        WndEditActivityTimer::ID_TIMER_OK);
        }
        return MainFrameRig::Accept(dialog, WndEditActivityReminder::ID_REMINDER_NAME, "Water",
                                    WndEditActivityReminder::ID_REMINDER_OK);
    };
    const struct {
        const char* name;
        int row;
        // False puts the focus on the Launch button, so that a case can show the key working from
        // a control other than the rows. The case "F2 on the button" edits row 2 that way.
        bool focusRows;
        int key;
        int modifiers;
        int answer;  // to the removal question; 0: none asked
        std::string opened;
        std::vector<std::string> activities;
        // The row expected to be selected afterwards. An added or duplicated activity is selected
        // itself: after row 0 it is row 1, and with no row it goes to the end as row 3. After a
        // removal the index stays, so removing row 1 leaves "Read" selected at 1.
        int selected;
    } cases[] = {
        {"Ctrl+N, no row",
         -1,
         false,
         'N',
         wxMOD_CONTROL,
         0,
         "Add Timer Activity...",
         {"Stretch", "Vitamins", "Read", "Tea"},
         3},
        {"Ctrl+Shift+N after row 0",
         0,
         true,
         'N',
         wxMOD_CONTROL | wxMOD_SHIFT,
         0,
         "Add Reminder Activity...",
         {"Stretch", "Water", "Vitamins", "Read"},
         1},
        {"F2",
         1,
         true,
         WXK_F2,
         wxMOD_NONE,
         0,
         "Edit Reminder Activity...",
         {"Stretch", "Water", "Read"},
         1},
        {"F2 on the button",
         2,
         false,
         WXK_F2,
         wxMOD_NONE,
         0,
         "Edit Timer Activity...",
         {"Stretch", "Vitamins", "Tea"},
         2},
        {"Ctrl+D",
         0,
         true,
         'D',
         wxMOD_CONTROL,
         0,
         "",
         {"Stretch", "Stretch", "Vitamins", "Read"},
         1},
        {"Delete, answered Yes",
         1,
         true,
         WXK_DELETE,
         wxMOD_NONE,
         wxYES,
         "",
         {"Stretch", "Read"},
         1},
        {"Delete, answered No",
         2,
         true,
         WXK_DELETE,
         wxMOD_NONE,
         wxNO,
         "",
         {"Stretch", "Vitamins", "Read"},
         2},
        {"Delete, no row",
         -1,
         false,
         WXK_DELETE,
         wxMOD_NONE,
         0,
         "",
         {"Stretch", "Vitamins", "Read"},
         -1},
        {"Ctrl+D, no row",
         -1,
         false,
         'D',
         wxMOD_CONTROL,
         0,
         "",
         {"Stretch", "Vitamins", "Read"},
         -1},
    };
    wxUIActionSimulator keyboard;
    for (const auto& c : cases) {
        // Empties the list from the front and refills it, so a case does not depend on what the
        // one before added, renamed or removed.
        while (rig.lists.GetList(0)->GetActivityCount() > 0) {
            rig.lists.GetList(0)->RemoveActivity(0);
        }
        for (const char* name : {"T:Stretch", "R:Vitamins", "T:Read"}) {
            // The prefix gives the kind, and name + 2 skips its letter and colon, so "T:Stretch"
            // becomes a timer named "Stretch". An index of -1 adds at the end, which keeps the
            // three in this order.
            const bool timer = name[0] == 'T';
            rig.lists.GetList(0)
                ->AddActivity(timer ? ActivityType::Timer : ActivityType::Reminder, name + 2, -1)
                ->SetDuration(timer ? 600 : 0);
        }
        // Brings the database to the starting state. In the cases where a key must do nothing, the
        // read below has to find exactly these three activities.
        ASSERT_TRUE(rig.store.Save());
        Panel().RefreshList(0, c.row);
        // The row test is part of the loop's condition, so the loop does nothing when a row is
        // wanted. Otherwise it clears each row, since the case needs the list chosen and no row
        // selected.
        for (int row = 0; c.row == -1 && row < rows->GetItemCount(); ++row) {
            rows->SetItemState(row, 0, wxLIST_STATE_SELECTED);
        }
        frame->UpdateTools();
        (c.focusRows ? static_cast<wxWindow*>(rows) : launch)->SetFocus();
        testing::SyncWithServer();
        rig.opened.clear();
        rig.dialogs.box.shown.clear();
        // A case that expects no question still gets a No in the queue. If a box came up after
        // all, the list would stay whole and the count of boxes below would report it.
        rig.dialogs.box.answers = {c.answer == 0 ? wxNO : c.answer};

        keyboard.Char(c.key, c.modifiers);
        testing::SyncWithServer();
        // Waits a fixed time, as some cases expect that nothing happens and so offer no condition
        // to wait for.
        testing::RunEventsFor(50);

        EXPECT_EQ(c.opened, rig.opened.empty() ? "" : rig.opened[0]) << c.name;
        EXPECT_EQ(c.answer == 0 ? 0u : 1u, rig.dialogs.box.shown.size()) << c.name;
        if (c.answer != 0 && !rig.dialogs.box.shown.empty()) {
            EXPECT_EQ("Removal Confirmation", rig.dialogs.box.shown[0].caption) << c.name;
            EXPECT_EQ(wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, rig.dialogs.box.shown[0].style)
                << c.name;
        }
        std::vector<std::string> stored;
        TaskListManager read;
        // Loads the database into a list manager of its own. Nothing has been saved by the test
        // since the key was pressed, so a changed list found here was stored by the command.
        ListStore(rig.database, rig.dir.File("Content.sdb"), read, rig.wallClock,
                  [](const std::string&) {})
            .Load();
        for (int i = 0; i < read.GetList(0)->GetActivityCount(); ++i) {
            stored.push_back(read.GetList(0)->GetActivity(i)->GetName());
        }
        EXPECT_EQ(c.activities, stored) << c.name;
        EXPECT_EQ(c.selected, Panel().GetSelectedActivityIndex()) << c.name;
        if (c.selected != -1) {
            const wxWindow* focus = wxWindow::FindFocus();
            // The generic wxListCtrl gives the focus to a child window inside it, so either the
            // control or a window directly in it counts. Focus on the rows matters because the
            // next key should act on the row just selected.
            EXPECT_TRUE(focus == rows || (focus != nullptr && focus->GetParent() == rows))
                << c.name;
        }
    }
}

TEST_F(WndFrameTest, ConvertKeySwapsTheKindAndNoListKeyRunsInASession) {
    rig.AddList("Morning", {"T:Stretch", "R:Vitamins"});
    Open();
    // Selects the timer in the first row; converting works on the selected activity.
    Panel().RefreshList(0, 0);
    frame->UpdateTools();
    wxUIActionSimulator keyboard;
    keyboard.Char('T', wxMOD_CONTROL);
    // The conversion has a result to look for, so the test waits for that and goes on as soon as
    // it is there. The row stays selected, which lets the same key turn it back.
    ASSERT_TRUE(testing::RunEventsUntil([this] {
        return rig.lists.GetList(0)->GetActivity(0)->GetType() == ActivityType::Reminder;
    }));
    EXPECT_EQ(0, Panel().GetSelectedActivityIndex());

    rig.session.commands.StartSession("Morning", {rig.lists.GetList(0)->GetActivity(1)});
    Panel().RefreshList(-1, -1);
    frame->UpdateTools();
    rig.opened.clear();
    // The casts give the list one element type, as the letters are characters and the others
    // wxKeyCode values. The modifier is worked out for each key: Ctrl for N, D and T, none for
    // Delete and F2.
    for (const int key : {int('N'), int('D'), int('T'), int(WXK_DELETE), int(WXK_F2)}) {
        keyboard.Char(key, key == 'N' || key == 'D' || key == 'T' ? wxMOD_CONTROL : wxMOD_NONE);
    }
    testing::SyncWithServer();
    // Nothing is expected to happen, so the events run for a fixed time before the checks.
    testing::RunEventsFor(100);
    EXPECT_TRUE(rig.opened.empty());
    EXPECT_TRUE(rig.dialogs.box.shown.empty());
    EXPECT_EQ(2, rig.lists.GetList(0)->GetActivityCount());
    // The first row was already converted to a reminder. If Ctrl+T had still worked during the
    // session it would be a timer again, which the activity count alone would not show.
    EXPECT_EQ(ActivityType::Reminder, rig.lists.GetList(0)->GetActivity(0)->GetType());
}

TEST_F(WndFrameTest, F1ShowsTheShortcutsAndTheFocusComesBack) {
    rig.AddList("Morning", {"T:Stretch"});
    Open();
    wxWindow* launch = frame->FindWindow(WndMainList::ID_MAINLIST_LAUNCH);
    // Puts the focus on a known control outside the dialog, so that there is a definite place for
    // it to come back to.
    launch->SetFocus();
    testing::SyncWithServer();
    wxUIActionSimulator keyboard;
    keyboard.Char(WXK_F1);
    ASSERT_TRUE(testing::RunEventsUntil([this] { return !rig.opened.empty(); }));
    EXPECT_EQ(std::vector<std::string>{"Keyboard Shortcuts"}, rig.opened);
    testing::SyncWithServer();
    EXPECT_EQ(launch, wxWindow::FindFocus());
    wxMenuBar* menus = frame->GetMenuBar();
    // In wxWidgets the part after the tab is the accelerator, both shown beside the item and bound
    // to its command. Checking the whole label therefore covers the key as well as the text.
    EXPECT_EQ("&Keyboard Shortcuts\tF1", menus->GetLabel(F::ID_FRAME_SHORTCUTS));
    EXPECT_EQ("Add New Timer Activity\tCtrl+N", menus->GetLabel(F::ID_FRAME_ADD_TIMER));
}

// The frame as the README's picture shows it: the list chosen beside Launch,
// every row whole in the rows' area with the one selected, the first-start
// hint gone and every tool open for a row in the middle.
// The schedule command opens the list editor on the schedule; what it
// accepts is stored, and the line under the chooser follows the next
// reminder as the program wires it: each save looks again.
TEST_F(WndFrameTest, AScheduleSetFromTheMenuIsStoredAndShownAsTheNextReminder) {
    // Fixes the local time zone, so that the 06:00 set below and the 07:00 of the schedule mean
    // the same on any machine that runs this.
    testing::ScopedTimeZone zone("Europe/Berlin");
    const SystemTimeZone system;
    testing::FakeWallAlarm alarm;
    ASSERT_TRUE(rig.wallClock.SetLocal("2027-01-04 06:00:00"));  // a Monday
    rig.AddList("Morning Routine", {"T:Shower", "R:Vitamins", "T:Breakfast"});
    rig.AddList("Evening", {"T:Read"});
    Open();
    ReminderWatch watch(rig.lists, rig.wallClock, system, alarm);
    // The chain under test is: the store saves, its handler refreshes the watch, the watch reports
    // a change, and this handler puts the new line on the panel, or an empty one when no reminder
    // is next.
    watch.SetChangeHandler([&] {
        const std::int64_t now = rig.wallClock.now / 1000;
        Panel().SetNextReminderLine(watch.Next() ? NextReminderLine(*watch.Next(), now, system,
                                                                    ClockForm::TwentyFourHour)
                                                 : std::string());
    });
    rig.store.SetSavedHandler([&] { watch.Refresh(); });
    watch.Refresh();
    EXPECT_EQ("", Panel().GetNextReminderLine());
    auto* line = dynamic_cast<wxStaticText*>(frame->FindWindow(WndMainList::ID_MAINLIST_NEXT_REMINDER));
    EXPECT_FALSE(line->IsShown());

    // Chooses the scheduled list with no row selected; the schedule command works on the list, so
    // it needs no activity.
    Panel().RefreshList(0, -1);
    bool scheduleFocused = false;
    rig.answerDialog = [&](wxDialog& dialog) {
        auto& editor = *dynamic_cast<WndEditTaskList&>(dialog).GetScheduleEditor();
        // Read first, before the callback touches any control, since this is what tells the
        // schedule command apart from the plain edit command: both open the same editor.
        scheduleFocused = wxWindow::FindFocus() == editor.GetOnBox();
        editor.GetOnBox()->SetValue(true);
        // In wxWidgets SetValue changes a check box without sending its event. The event is made
        // by hand, with the integer 1 for checked, so that the editor reacts as it does to a
        // click.
        wxCommandEvent checked(wxEVT_CHECKBOX, ScheduleEditor::ID_SCHEDULE_ON);
        checked.SetEventObject(editor.GetOnBox());
        checked.SetInt(1);
        editor.GetOnBox()->GetEventHandler()->ProcessEvent(checked);
        testing::PressButton(&dialog, WndEditTaskList::ID_LIST_OK);
        return dialog.GetReturnCode();
    };
    frame->RunCommand(F::ID_FRAME_SCHEDULE_LIST);
    EXPECT_EQ((std::vector<std::string>{"Edit Activity List..."}), rig.opened);
    EXPECT_TRUE(scheduleFocused);
    // Ticking the box alone gives this schedule, as the test enters no day or time. The time is in
    // minutes from midnight: 7 * 60 is 420, which the line below shows as 07:00.
    const Schedule weekdays = {{ScheduleRule::kWeekdays, 7 * 60, ScheduleRule::Kind::StartAt}};
    EXPECT_EQ(weekdays, rig.lists.GetList(0)->GetSchedule());
    {
        // The reader and its lists live only in this block. They confirm that the schedule reached
        // the database and not just the list in memory.
        TaskListManager stored;
        ListStore reader(rig.database, rig.dir.File("Content.sdb"), stored, rig.wallClock,
                         [](const std::string&) {});
        ASSERT_TRUE(reader.Load());
        EXPECT_EQ(weekdays, stored.GetList(0)->GetSchedule());
    }
    // The clock stands at 06:00 on a Monday, a weekday with 07:00 still ahead, so the next start
    // is "today".
    EXPECT_EQ("Next: Morning Routine today at 07:00", Panel().GetNextReminderLine());
    EXPECT_TRUE(line->IsShownOnScreen());
    auto* chooser = frame->FindWindow(WndMainList::ID_MAINLIST_CHOICE);
    auto* rows = frame->FindWindow(WndMainList::ID_MAINLIST_ACTIVITIES);
    EXPECT_GT(line->GetRect().GetTop(), chooser->GetRect().GetBottom()) << "under the chooser";
    EXPECT_LT(line->GetRect().GetBottom(), rows->GetRect().GetTop()) << "over the rows";
    testing::SaveScreenshot("main-frame-next-reminder");

    // A "be done by" starts the list's length before; the line follows
    // each edit that is saved, a rename too.
    rig.lists.GetList(0)->SetSchedule(
        {{ScheduleRule::kWeekdays, 7 * 60, ScheduleRule::Kind::DoneBy}});
    rig.lists.GetList(0)->SetName("Mornings");
    // The setters change memory only; this save is what sets off the handler chain. The two timers
    // of the list add up to 20 minutes, so being done by 07:00 means starting at 06:40, and both
    // times appear in the line.
    rig.store.Save();
    EXPECT_EQ("Next: Mornings today at 06:40 (done by 07:00)", Panel().GetNextReminderLine());

    // A frame too narrow for the line takes it on more lines, never cut.
    frame->SetClientSize(frame->FromDIP(wxSize(200, 420)));
    // The new width has to pass through layout events before the text is wrapped, so the test
    // waits for a line break to appear in the label.
    ASSERT_TRUE(testing::RunEventsUntil([&] { return line->GetLabel().Contains("\n"); }));
    wxString joined = line->GetLabel();
    // The wrapping puts line breaks where spaces were, so turning them back must give the whole
    // sentence. A shortened or clipped text would not compare equal.
    joined.Replace("\n", " ");
    EXPECT_EQ("Next: Mornings today at 06:40 (done by 07:00)", joined);
    EXPECT_LE(line->GetRect().GetRight(), Panel().GetClientSize().x);

    // Removing the list leaves no schedule: the line goes.
    rig.dialogs.box.answers = {wxYES};
    // The other list has no schedule, so with this one gone the watch finds no next reminder, and
    // the line is hidden as well as emptied.
    frame->RunCommand(F::ID_FRAME_REMOVE_LIST);
    EXPECT_EQ("", Panel().GetNextReminderLine());
    EXPECT_FALSE(line->IsShown());
    // The store belongs to the fixture and outlives this test's body, while the handler refers to
    // the watch, a local. Detaching it keeps a later save from calling into an object that is
    // gone.
    rig.store.SetSavedHandler(nullptr);
}

TEST_F(WndFrameTest, LooksFinishedWithLists) {
    rig.AddList("Morning Routine",
                {"T:Stretching", "T:Quiet Study Time", "R:Take My Vitamins", "T:Plan the Day"});
    Open();
    // Row 1 of four has a neighbour on each side, so both moves are open and the tool string at
    // the end is all ones.
    SelectRow(1);
    testing::SaveScreenshot("main-frame");

    auto* chooser = dynamic_cast<wxChoice*>(frame->FindWindow(WndMainList::ID_MAINLIST_CHOICE));
    wxWindow* launch = frame->FindWindow(WndMainList::ID_MAINLIST_LAUNCH);
    auto* rows = dynamic_cast<wxListCtrl*>(frame->FindWindow(WndMainList::ID_MAINLIST_ACTIVITIES));
    EXPECT_EQ("Morning Routine", chooser->GetStringSelection());
    for (const wxWindow* part :
         {static_cast<wxWindow*>(chooser), launch, static_cast<wxWindow*>(rows)}) {
        EXPECT_TRUE(part->IsShownOnScreen()) << part->GetName();
    }
    EXPECT_FALSE(chooser->GetRect().Intersects(launch->GetRect()));
    EXPECT_LT(chooser->GetRect().GetRight(), launch->GetRect().GetLeft()) << "Launch on the right";
    EXPECT_GT(rows->GetRect().GetTop(), chooser->GetRect().GetBottom()) << "the rows below";
    // No text but the list's total, under the chooser at the right, over
    // the rows.
    for (const wxStaticText* text : testing::FindChildren<wxStaticText>(frame)) {
        // The literal holds a character outside ASCII, so it is converted explicitly from UTF-8;
        // an implicit conversion would depend on the locale. Three timers and one reminder make
        // the four activities, and the 30 minutes come from the timers.
        if (text->GetLabel() != wxString::FromUTF8("4 activities · 30 min")) {
            EXPECT_FALSE(text->IsShownOnScreen()) << "shown: " << text->GetLabel();
            continue;
        }
        EXPECT_TRUE(text->IsShownOnScreen());
        EXPECT_GT(text->GetRect().GetTop(), chooser->GetRect().GetBottom());
        EXPECT_LT(text->GetRect().GetBottom(), rows->GetRect().GetTop());
        // Allows a few pixels between the right edges of the text and the Launch button, scaled to
        // the display's resolution.
        EXPECT_NEAR(launch->GetRect().GetRight(), text->GetRect().GetRight(), frame->FromDIP(4));
    }

    ASSERT_EQ(4, rows->GetItemCount());
    const wxRect area(rows->GetClientSize());
    for (long row = 0; row < rows->GetItemCount(); ++row) {
        wxRect bounds;
        ASSERT_TRUE(rows->GetItemRect(row, bounds));
        // The row's whole rectangle must lie inside the client area, so a row cut at the bottom or
        // the side fails, not just one fully out of view.
        EXPECT_TRUE(area.Contains(bounds)) << "row " << row << " cut";
    }
    EXPECT_EQ(1, rows->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
    // Searching on from row 1 finds no further selected row. Together with the line above this
    // proves that exactly one row is selected, as the list could hold several.
    EXPECT_EQ(-1, rows->GetNextItem(1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
    EXPECT_EQ("11111111111", ToolStates());
}

// The list file choosers' calls, answered from a queue of paths (empty:
// cancelled) and recorded as "save <folder> <name>" or "open <folder>".
struct ListFileChooserRecord {
    std::deque<std::string> answers;
    std::vector<std::string> calls;

    // The returned function refers to this record, so the record must still exist while an import
    // or export command runs. In the tests it is a local that outlives the commands they run.
    WndFrame::ListFileChooser Chooser() {
        return [this](wxWindow*, bool save, const std::string& folder, const std::string& name) {
            calls.push_back(save ? "save " + folder + " " + name : "open " + folder);
            std::string answer;
            // An empty queue gives an empty path, which is the chooser's sign for a cancelled
            // dialog, so a test that queues nothing tests the cancel.
            if (!answers.empty()) {
                answer = answers.front();
                answers.pop_front();
            }
            return answer;
        };
    }
};

TEST_F(WndFrameTest, AnExportedListComesBackAsANewListBesideIt) {
    const auto morning = rig.AddList("Morning", {"T:Stretch", "R:Vitamins"});
    // A colour chosen by the test makes the round trip meaningful: a list rebuilt with default
    // colours would not match it after the import.
    morning->GetActivity(0)->SetBackgroundColour({10, 20, 30, 255});
    rig.store.Save();
    Open();
    ListFileChooserRecord files;
    frame->SetListFileChooser(files.Chooser());
    ASSERT_EQ(0, mkdir(rig.dir.File("shared").c_str(), 0700));

    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(F::ID_FRAME_EXPORT_LIST));
    files.answers = {rig.dir.File("shared/Morning")};  // typed without the extension
    frame->RunCommand(F::ID_FRAME_EXPORT_LIST);
    const std::string file = rig.dir.File("shared/Morning.quillmark-list");
    // The extension was added to the typed name. The bytes are compared with the formatted list,
    // so the file holds that and nothing else.
    EXPECT_EQ(ListFile::Format(*morning), testing::ReadBytes(file));
    EXPECT_EQ(rig.dir.File("shared"), rig.settings.GetLastListFolder());

    // Imported twice: two more lists, each named apart, chosen and stored.
    for (const char* name : {"Morning (2)", "Morning (3)"}) {
        files.answers = {file};
        frame->RunCommand(F::ID_FRAME_IMPORT_LIST);
        // The original must still be the same object at index 0: an import adds a list and does
        // not replace the one of the same name.
        ASSERT_EQ(morning, rig.lists.GetList(0));
        const auto imported = rig.lists.GetList(rig.lists.GetListCount() - 1);
        EXPECT_EQ(name, imported->GetName());
        // A list needs a GUID of its own, since the remembered selection is looked up by it. Two
        // lists with the same one could not be told apart at the next start.
        EXPECT_NE(morning->GetGuid(), imported->GetGuid());
        ASSERT_EQ(2, imported->GetActivityCount());
        EXPECT_EQ((ActivityColour{10, 20, 30, 255}),
                  imported->GetActivity(0)->GetBackgroundColour());
        EXPECT_EQ(rig.lists.GetListCount() - 1, Panel().GetSelectedListIndex());
    }
    EXPECT_EQ((std::vector<std::string>{"Morning", "Morning (2)", "Morning (3)"}),
              rig.StoredListNames());
    EXPECT_TRUE(rig.dialogs.box.shown.empty());
    // The export suggested the list's name (in the desktop's folder of
    // documents); the imports opened where it went.
    ASSERT_EQ(3u, files.calls.size());
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // call begins with "save /". The slash shows that an absolute folder was suggested, without
    // fixing which one.
    EXPECT_EQ(0u, files.calls[0].rfind("save /", 0)) << files.calls[0];
    EXPECT_NE(std::string::npos, files.calls[0].find(" Morning.quillmark-list")) << files.calls[0];
    EXPECT_EQ("open " + rig.dir.File("shared"), files.calls[1]);
    EXPECT_EQ("open " + rig.dir.File("shared"), files.calls[2]);
}

TEST_F(WndFrameTest, AFileThatCannotBeUsedIsToldOfAndChangesNothing) {
    rig.AddList("Morning", {"T:Stretch"});
    rig.store.Save();
    Open();
    ListFileChooserRecord files;
    frame->SetListFileChooser(files.Chooser());
    const std::string bad = rig.dir.File("bad.quillmark-list");
    ASSERT_TRUE(testing::WriteBytes(
        bad,
        "<quillmark-list version=\"1\" name=\"Bad\"><activity kind=\"timer\" name=\"A\" "
        "duration=\"-5\" foreground=\"#FFFFFF\" background=\"#000000\"/></quillmark-list>"));
    // The three cases fail at different points: a file that can be read but holds a duration out
    // of range, a file that does not exist, and an export into a folder that does not exist.
    const struct {
        int command;
        std::string path;
        const char* message;
        std::string detail;
    } cases[] = {
        {F::ID_FRAME_IMPORT_LIST, bad, "Unable to import the list.",
         "File: " + bad +
             "\nReason: Activity 1: the duration \"-5\" is not a number of seconds from 0 to "
             "86399."},
        {F::ID_FRAME_IMPORT_LIST, rig.dir.File("gone.quillmark-list"), "Unable to import the list.",
         "File: " + rig.dir.File("gone.quillmark-list") + "\nReason: No such file or directory"},
        {F::ID_FRAME_EXPORT_LIST, rig.dir.File("no/such/folder.quillmark-list"),
         "Unable to export the list.",
         "File: " + rig.dir.File("no/such/folder.quillmark-list") +
             "\nReason: No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        rig.dialogs.box.shown.clear();
        files.answers = {c.path};
        frame->RunCommand(c.command);
        ASSERT_EQ(1u, rig.dialogs.box.shown.size());
        EXPECT_EQ("Application Error", rig.dialogs.box.shown[0].caption);
        EXPECT_EQ(c.message, rig.dialogs.box.shown[0].message);
        EXPECT_EQ(c.detail, rig.dialogs.box.shown[0].detail);
        EXPECT_EQ(1, rig.lists.GetListCount());
        EXPECT_EQ(std::vector<std::string>{"Morning"}, rig.StoredListNames());
        // The folder is remembered only after a success, so a mistyped path does not become the
        // place where the next dialog opens.
        EXPECT_EQ("", rig.settings.GetLastListFolder());
    }
    // Cancelled, each asks nothing more.
    rig.dialogs.box.shown.clear();
    // From here the chooser reports a cancel for both commands. That must pass without any
    // message, as the user has simply changed their mind.
    files.answers.clear();
    frame->RunCommand(F::ID_FRAME_IMPORT_LIST);
    frame->RunCommand(F::ID_FRAME_EXPORT_LIST);
    EXPECT_TRUE(rig.dialogs.box.shown.empty());
    EXPECT_EQ(1, rig.lists.GetListCount());
}

TEST_F(WndFrameTest, TheLoginItemTicksAsTheEntryIs) {
    // Set before opening, so the first tick is shown to come from the login entry itself. The
    // entry can be changed outside the program, which is why it is asked for and not kept as a
    // setting.
    actions.startsAtLogin = true;
    Open();
    wxMenuBar* menus = frame->GetMenuBar();
    EXPECT_TRUE(menus->IsChecked(F::ID_FRAME_START_AT_LOGIN));
    frame->RunCommand(F::ID_FRAME_START_AT_LOGIN);
    EXPECT_FALSE(actions.startsAtLogin);
    EXPECT_FALSE(menus->IsChecked(F::ID_FRAME_START_AT_LOGIN));
    // Changed behind the program's back: read again as the menu opens.
    actions.startsAtLogin = true;
    // The menu is taken by its position in the bar, so putting another menu before it would make
    // this event concern a different one.
    wxMenuEvent open(wxEVT_MENU_OPEN, 0, menus->GetMenu(3));
    frame->GetEventHandler()->ProcessEvent(open);
    EXPECT_TRUE(menus->IsChecked(F::ID_FRAME_START_AT_LOGIN));
}

// A list with a schedule in a program that does not start at login: its
// editor says so once, for good, and its button turns the login item on.
TEST_F(WndFrameTest, TheListEditorTellsOnceThatRemindersNeedTheProgramRunning) {
    // The schedule is part of the setup: the note is about reminders, which only a list with a
    // schedule brings.
    rig.AddList("Morning", {"T:Stretch"})
        ->SetSchedule({{ScheduleRule::kWeekdays, 7 * 60, ScheduleRule::Kind::StartAt}});
    Open();
    bool noted = false;
    bool pressButton = false;
    rig.answerDialog = [&](wxDialog& dialog) {
        auto& editor = dynamic_cast<WndEditTaskList&>(dialog);
        // Overwritten each time the editor opens, so after a command it tells about that opening
        // alone.
        noted = editor.GetLoginNote()->IsShown();
        if (noted && pressButton) {
            wxButton* button = editor.GetLoginNoteButton();
            testing::PressButton(button, button->GetId());
        }
        return int(wxID_CANCEL);
    };
    const auto stored = [this] {
        return Settings(rig.dir.File("Settings.xml"), 1280, 1024, "Sans", rig.wallClock)
            .GetLoginNoteShown();
    };
    ASSERT_FALSE(stored());
    frame->RunCommand(F::ID_FRAME_EDIT_LIST);
    EXPECT_TRUE(noted);
    // The editor was cancelled and the flag is in the file all the same, so seeing the note is
    // what counts, not accepting the dialog.
    EXPECT_TRUE(stored()) << "remembered as soon as shown";
    frame->RunCommand(F::ID_FRAME_SCHEDULE_LIST);
    EXPECT_FALSE(noted) << "told once";

    // Not while the program starts at login already.
    rig.settings.SetLoginNoteShown(false);
    actions.startsAtLogin = true;
    frame->RunCommand(F::ID_FRAME_EDIT_LIST);
    EXPECT_FALSE(noted);

    actions.startsAtLogin = false;
    pressButton = true;
    frame->RunCommand(F::ID_FRAME_EDIT_LIST);
    EXPECT_TRUE(noted);
    // The button works at once, although the dialog is then cancelled, and the menu's tick follows
    // without the menu being opened.
    EXPECT_TRUE(actions.startsAtLogin);
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(F::ID_FRAME_START_AT_LOGIN));
}

// The away choices tick as stored and toggle it; the lock's choice is
// disabled, saying why, while the desktop tells of no lock, and comes back
// once it does.
TEST_F(WndFrameTest, TheAwayChoicesTickAsStoredAndSayWhyTheyCannot) {
    actions.awayUnavailable = "This desktop does not tell when the screen locks.";
    Open();
    wxMenuBar* menus = frame->GetMenuBar();
    wxMenuItem* lock = menus->FindItem(F::ID_FRAME_PAUSE_WHEN_LOCKED);
    ASSERT_NE(nullptr, lock);
    // The reason is appended to the label in brackets, after the text with its mnemonic, and the
    // tick stays. A disabled item thus still shows what is stored, and the choice is not lost
    // while the desktop cannot serve it.
    EXPECT_FALSE(lock->IsEnabled());
    EXPECT_EQ("Pause When the Screen Loc&ks (This desktop does not tell when the screen locks.)",
              lock->GetItemLabel().utf8_string());
    EXPECT_TRUE(menus->IsChecked(F::ID_FRAME_PAUSE_WHEN_LOCKED));
    EXPECT_TRUE(menus->IsEnabled(F::ID_FRAME_RESUME_WHEN_BACK)) << "a suspend pauses still";

    actions.awayUnavailable.clear();
    wxMenuEvent open(wxEVT_MENU_OPEN, 0, menus->GetMenu(3));
    // Whether the desktop can tell is asked again as the menu opens. The label then has to be
    // exactly the plain one, so the reason is taken off and not added to what was there.
    frame->GetEventHandler()->ProcessEvent(open);
    EXPECT_TRUE(lock->IsEnabled());
    EXPECT_EQ("Pause When the Screen Loc&ks", lock->GetItemLabel().utf8_string());

    // One setting goes from on to off and the other from off to on, so the two toggles cannot be
    // mixed up without a check failing.
    frame->RunCommand(F::ID_FRAME_PAUSE_WHEN_LOCKED);
    frame->RunCommand(F::ID_FRAME_RESUME_WHEN_BACK);
    EXPECT_FALSE(rig.settings.GetPauseWhenLocked());
    EXPECT_TRUE(rig.settings.GetResumeWhenBack());
    EXPECT_FALSE(menus->IsChecked(F::ID_FRAME_PAUSE_WHEN_LOCKED));
    EXPECT_TRUE(menus->IsChecked(F::ID_FRAME_RESUME_WHEN_BACK));
}

// The idle choice shows the stored minutes, stores and watches the one
// chosen, and is disabled with the reason where the desktop cannot tell.
TEST_F(WndFrameTest, TheIdleChoiceShowsStoresAndWatchesTheMinutes) {
    // Ten minutes is neither the first nor the last choice, so the tick checked below cannot come
    // from a group's default. It is there even while the submenu is disabled.
    rig.settings.SetPauseWhenIdleMinutes(10);
    actions.idleUnavailable = "This desktop does not tell how long it has been idle.";
    Open();
    wxMenuBar* menus = frame->GetMenuBar();
    wxMenuItem* idle = menus->FindItem(F::ID_FRAME_PAUSE_WHEN_IDLE);
    ASSERT_NE(nullptr, idle);
    ASSERT_NE(nullptr, idle->GetSubMenu());
    EXPECT_FALSE(idle->IsEnabled());
    EXPECT_EQ("Pause After Being &Idle For (This desktop does not tell how long it has been idle.)",
              idle->GetItemLabel().utf8_string());
    EXPECT_TRUE(menus->IsChecked(F::ID_FRAME_IDLE_10));

    actions.idleUnavailable.clear();
    wxMenuEvent open(wxEVT_MENU_OPEN, 0, menus->GetMenu(3));
    frame->GetEventHandler()->ProcessEvent(open);
    EXPECT_TRUE(idle->IsEnabled());
    EXPECT_EQ("Pause After Being &Idle For", idle->GetItemLabel().utf8_string());

    const struct {
        int id;
        int minutes;
    } choices[] = {{F::ID_FRAME_IDLE_5, 5}, {F::ID_FRAME_IDLE_15, 15}, {F::ID_FRAME_IDLE_OFF, 0}};
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.minutes);
        frame->RunCommand(choice.id);
        EXPECT_EQ(choice.minutes, rig.settings.GetPauseWhenIdleMinutes());
        // The choice takes effect in two places: the setting is stored and the new limit is handed
        // on to be watched. Off is passed on as 0, so an earlier watch can be ended.
        EXPECT_EQ(choice.minutes, actions.idleWatches.back());
        for (int id = F::ID_FRAME_IDLE_OFF; id <= F::ID_FRAME_IDLE_15; ++id) {
            // Goes through the four choices and expects a tick on the chosen one and on no other.
            EXPECT_EQ(id == choice.id, menus->IsChecked(id)) << id;
        }
    }
    // One watch for each of the three choices: opening the frame and opening the menu added none.
    EXPECT_EQ(3u, actions.idleWatches.size());
}

// The warning's choices are one radio group in the Settings menu, ticked
// as stored; a choice goes to the program, which stores it.
TEST_F(WndFrameTest, TheEndWarningsChoicesTickAsStoredAndGoToTheProgram) {
    rig.settings.SetWarnBeforeEndSeconds(30);
    Open();
    wxMenuBar* menus = frame->GetMenuBar();
    wxMenu* settingsMenu = menus->GetMenu(menus->FindMenu("Settings"));
    wxMenuItem* submenu = nullptr;
    for (wxMenuItem* item : settingsMenu->GetMenuItems()) {
        // GetItemLabelText leaves out mnemonics and accelerators, so this match does not depend on
        // which letter is underlined. The submenu is looked for by its text as it has no id among
        // the frame's commands.
        if (item->GetItemLabelText() == "Warn Before an Activity Ends") {
            submenu = item;
        }
    }
    ASSERT_NE(nullptr, submenu);
    ASSERT_NE(nullptr, submenu->GetSubMenu());
    std::vector<std::string> labels;
    for (wxMenuItem* item : submenu->GetSubMenu()->GetMenuItems()) {
        EXPECT_TRUE(item->IsRadio());
        labels.push_back(item->GetItemLabelText().utf8_string());
    }
    EXPECT_EQ((std::vector<std::string>{"Off", "10 Seconds", "30 Seconds", "1 Minute",
                                        "2 Minutes"}),
              labels);
    // The ids count up in the order of the labels, so the first id plus an index is a choice: plus
    // 2 is 30 Seconds, the value stored above.
    EXPECT_TRUE(menus->IsChecked(F::ID_FRAME_END_WARNING_FIRST + 2));

    frame->RunCommand(F::ID_FRAME_END_WARNING_FIRST + 3);
    frame->RunCommand(F::ID_FRAME_END_WARNING_FIRST);
    // Plus 3 is 1 Minute and the first is Off, so the recorder gets 60 and then 0. Seconds are
    // handed over, not the index of the choice.
    EXPECT_EQ((std::vector<int>{60, 0}), actions.endWarnings);
    // The setting is changed here by the test, then the refresh moves the tick: 120 seconds is the
    // fifth and last choice.
    rig.settings.SetWarnBeforeEndSeconds(120);
    frame->UpdateTools();
    EXPECT_TRUE(menus->IsChecked(F::ID_FRAME_END_WARNING_LAST));
}

TEST_F(WndFrameTest, AReadyRoutineBecomesTheFirstListStoredAndChosen) {
    for (int routine = 0; routine < ReadyRoutines::Count(); ++routine) {
        SCOPED_TRACE(routine);
        // The routine buttons are offered while there are no lists, so each round clears them and
        // saves, or the list of the round before would still be in the database.
        rig.lists.ClearLists();
        rig.store.Save();
        if (frame != nullptr) {
            // The pointer is not cleared here because Open, the next step, gives it the new frame.
            testing::DestroyNow(frame);
        }
        Open();
        // The buttons' ids follow one another from the first, in the order of the routines, so the
        // index that names a routine also finds its button.
        auto* button = frame->FindWindow(WndMainList::ID_MAINLIST_ROUTINE + routine);
        ASSERT_NE(nullptr, button);
        EXPECT_TRUE(button->IsShownOnScreen());
        EXPECT_EQ(ReadyRoutines::Name(routine), button->GetLabel().utf8_string());
        testing::PressButton(frame, WndMainList::ID_MAINLIST_ROUTINE + routine);
        ASSERT_EQ(1, rig.lists.GetListCount());
        const auto list = rig.lists.GetList(0);
        EXPECT_EQ(ReadyRoutines::Name(routine), list->GetName());
        EXPECT_EQ(std::vector<std::string>{list->GetName()}, rig.StoredListNames());
        EXPECT_EQ(0, Panel().GetSelectedListIndex());
        // The button is hidden, not destroyed, so the pointer taken before the press can still be
        // asked.
        EXPECT_FALSE(button->IsShownOnScreen()) << "the hint gives way to the rows";
        // Ready to run: timers of some minutes, reminders of none, each in
        // colours a text reads on.
        ASSERT_GE(list->GetActivityCount(), 5);
        for (int i = 0; i < list->GetActivityCount(); ++i) {
            const auto activity = list->GetActivity(i);
            EXPECT_TRUE(activity->CanRun());
            // Compares two truths, so it covers both kinds: a timer must last at least 60 seconds,
            // and a reminder must stay below that.
            EXPECT_EQ(activity->GetType() == ActivityType::Timer, activity->GetDuration() >= 60);
            EXPECT_EQ(255, activity->GetBackgroundColour().alpha);
            EXPECT_NE(activity->GetForegroundColour(), activity->GetBackgroundColour());
        }
    }
}

}  // namespace
}  // namespace quillmark
