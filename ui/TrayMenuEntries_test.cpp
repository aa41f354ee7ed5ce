/*
 * Checks the tray's menu, tooltip and title against literal values. Each menu case goes from a
 * TrayState through TrayMenuEntries to MenuText, which turns the entries into one line that can be
 * compared as a whole. Ids and accelerators do not appear in that line, so a second test reads
 * them from the entries themselves.
 */
#include "ui/TrayMenuEntries.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/MenuText.h"

namespace quillmark {
namespace {

using testing::MenuText;

// Builds the state of a running session, with `index` counted from 0: Active(1, 3, ...) is the
// middle one of three activities. The window flags and modalDialogOpen keep their false defaults,
// so a case sets only what it is about.
TrayState Active(int index, int count, bool paused, bool reminder) {
    TrayState state;
    state.session.running = true;
    state.session.hasCurrentActivity = true;
    state.session.currentIndex = index;
    state.session.activityCount = count;
    state.session.paused = paused;
    state.session.canMarkCompleted = reminder;
    return state;
}

TEST(TrayMenuEntriesTest, OffersTheItemsOfTheProgramsState) {
    struct Case {
        const char* name;
        TrayState state;
        const char* menu;
    };
    TrayState idle;
    TrayState idleShown;
    idleShown.frameShown = true;
    idleShown.viewerShown = true;
    TrayState dialog = Active(1, 3, false, false);
    dialog.modalDialogOpen = true;
    TrayState idleDialog;
    idleDialog.modalDialogOpen = true;
    idleDialog.frameShown = true;
    TrayState displayShown = Active(0, 3, false, false);
    displayShown.displayShown = true;
    displayShown.viewerShown = true;  // a viewer left open is still shown checked
    // Index -1 with a count of 0 gives a running session without activities. Its displayShown is
    // set to show that the count alone keeps the item unchecked.
    TrayState emptySession = Active(-1, 0, false, false);
    emptySession.displayShown = true;

    // In the expected lines "~" marks a disabled item, "*" a checked one, "-" a separator and
    // "[...]" a submenu's items. The two marks combine as "~*", as for a viewer left open during a
    // session.
    const Case cases[] = {
        {"idle", idle,
         "&Main Window | &Session History | S&tatistics | Tools[Quick Timer] | - | E&xit"},
        {"idle, windows shown", idleShown,
         "*&Main Window | *&Session History | S&tatistics | Tools[Quick Timer] | - | E&xit"},
        {"a dialog is open: the same items, all greyed out", dialog,
         "~&Main Window | ~&Display Window | ~&Session History | ~S&tatistics | - | ~&Pause "
         "Session | - | ~P&revious Activity | ~&Restart Activity | ~&Next Activity | - | ~&Stop "
         "Session | - | ~E&xit"},
        {"a dialog is open while idle", idleDialog,
         "~*&Main Window | ~&Session History | ~S&tatistics | ~Tools[~Quick Timer] | - | ~E&xit"},
        {"first timer, display shown", displayShown,
         "&Main Window | *&Display Window | ~*&Session History | S&tatistics | - | &Pause Session "
         "| - | "
         "&Restart Activity | &Next Activity | - | &Stop Session | - | E&xit"},
        {"middle timer, paused", Active(1, 3, true, false),
         "&Main Window | &Display Window | ~&Session History | S&tatistics | - | Un&pause Session "
         "| - | "
         "P&revious Activity | &Restart Activity | &Next Activity | - | &Stop Session | - | "
         "E&xit"},
        {"reminder awaiting completion, last", Active(2, 3, false, true),
         "&Main Window | &Display Window | ~&Session History | S&tatistics | - | P&revious "
         "Activity | "
         "&Mark Activity Completed | &Finish Session | - | &Stop Session | - | E&xit"},
        {"only activity", Active(0, 1, false, false),
         "&Main Window | &Display Window | ~&Session History | S&tatistics | - | &Pause Session | "
         "- | "
         "&Restart Activity | &Finish Session | - | &Stop Session | - | E&xit"},
        {"active without activities: display never checked, nothing to go back to",
         emptySession,
         "&Main Window | &Display Window | ~&Session History | S&tatistics | - | &Pause Session | "
         "- | &Restart Activity | &Finish Session | - | &Stop Session | - | E&xit"},
    };
    // The case's name is added to a failure, since all cases share this one check.
    for (const Case& c : cases) {
        EXPECT_EQ(c.menu, MenuText(TrayMenuEntries(c.state))) << c.name;
    }
}

TEST(TrayMenuEntriesTest, SessionItemsMatchTheDisplayMenusApartFromTheirIds) {
    const std::vector<MenuEntry> menu = TrayMenuEntries(Active(1, 3, false, true));
    std::vector<int> ids;
    for (const MenuEntry& entry : menu) {
        ids.push_back(entry.id);
        EXPECT_EQ("", entry.accelerator) << entry.label;
    }
    // Separators count as id 0. For a reminder that can be marked completed the list holds neither
    // the pause nor the restart command, so ID_TRAY_PREVIOUS is followed directly by
    // ID_TRAY_MARK_COMPLETED.
    EXPECT_EQ(
        (std::vector<int>{ID_TRAY_MAIN_WINDOW, ID_TRAY_DISPLAY_WINDOW, ID_TRAY_SESSION_HISTORY,
                          ID_TRAY_STATISTICS, 0, ID_TRAY_PREVIOUS, ID_TRAY_MARK_COMPLETED,
                          ID_TRAY_NEXT, 0, ID_TRAY_STOP, 0, ID_TRAY_EXIT}),
        ids);
    const std::vector<MenuEntry> idle = TrayMenuEntries(TrayState());
    // While idle, index 3 follows the main window, the history and the statistics. The ASSERT ends
    // the test on a wrong kind, before the submenu's items are read.
    ASSERT_EQ(MenuEntry::Kind::Submenu, idle[3].kind);
    EXPECT_EQ(ID_TRAY_QUICK_TIMER, idle[3].items.at(0).id);
}

TEST(TrayMenuEntriesTest, ToolTipNamesTheActivityOnlyWhileASessionRuns) {
    EXPECT_EQ("Quillmark", TrayToolTip("Quillmark", false, "Stretch", "00:04:59"));
    // Without an activity name the status text is dropped as well, even though a session runs.
    EXPECT_EQ("Quillmark", TrayToolTip("Quillmark", true, "", "Unknown Stats"));
    EXPECT_EQ("Quillmark\nStretch \xE2\x80\x94 00:04:59",
              TrayToolTip("Quillmark", true, "Stretch", "00:04:59"));
    EXPECT_EQ("Quillmark", TrayTitle("Quillmark", false, "Stretch"));
    EXPECT_EQ("Quillmark", TrayTitle("Quillmark", true, ""));
    EXPECT_EQ("Quillmark \xE2\x80\x94 Stretch", TrayTitle("Quillmark", true, "Stretch"));
}

}  // namespace
}  // namespace quillmark
