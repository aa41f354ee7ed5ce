/*
 * Drives the main list panel inside a real GTK frame and checks what the user would see and what
 * reaches the disk. The fixture fills a rig with two lists, builds the panel over it and settles
 * the frame; the tests then act by direct calls, hand-made events or simulated pointer and key
 * input. Results are read back from the native controls, from fresh readers of the content and
 * settings files, and from the rig's records of opened dialogs, message boxes and session
 * commands. Input that travels through the X server has to be synchronised before its effect is
 * checked, and the window must be destroyed before the rig it refers to.
 */
#include "ui/WndMainList.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <wx/filefn.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "display/Contrast.h"
#include "display/ThemeColours.h"
#include "tests/ColourText.h"
#include "tests/MainFrameRig.h"
#include "tests/ScopedTheme.h"
#include "tests/TempDir.h"
#include "ui/FrameTools.h"
#include "ui/ListAccessible.h"
#include "ui/WndEditActivityReminder.h"
#include "ui/WndEditActivityTimer.h"
#include "ui/WndSessionLauncher.h"

namespace quillmark {
namespace {

using testing::Hex;
using testing::MainFrameRig;
using L = WndMainList;

// Counts the requests to update the frame's tools, so a test can tell that the panel announced a
// change without needing a full main frame.
class CountingFrameTools : public FrameTools {
public:
    void UpdateTools() override { ++updates; }
    int updates = 0;
};

// The panel in a plain frame, over a morning list and an evening list.
class WndMainListTest : public ::testing::Test {
protected:
    // Both lists go into the rig before the panel is built and filled, so the chooser starts with
    // two entries. The prefix of each entry sets its kind: "T:" makes a timer, "R:" a reminder.
    WndMainListTest() {
        rig.AddList("Morning", {"T:Stretch", "R:Vitamins", "T:Read", "T:Plan"});
        rig.AddList("Evening", {"T:Walk"});
        host = new wxFrame(nullptr, wxID_ANY, "host", wxPoint(0, 0), wxSize(500, 400));
        panel = new L(host, rig.context, tools);
        // A real popup menu would hold the test in its own loop until someone dismissed it. This
        // function takes its place and records where the menu would open and which labels it would
        // show. Separators are skipped, so the indexes in menuItems count commands alone.
        panel->SetPopupFunction([this](wxMenu& menu, const wxPoint& position) {
            menuPosition = position;
            for (const wxMenuItem* item : menu.GetMenuItems()) {
                if (!item->IsSeparator()) {
                    menuItems.push_back(item->GetItemLabel().utf8_string());
                }
            }
        });
        // List 0 is shown with -1 for the row, meaning that no row is selected. Tests that need a
        // row select one themselves.
        panel->RefreshList(0, -1);
        testing::ShowAndSettle(host);
    }
    // The panel is a child of the host and goes with it. This body runs before the members are
    // destroyed, so rig and tools outlive the panel that was given references to them.
    ~WndMainListTest() override { testing::DestroyNow(host); }

    // The controls are looked up by id at each call, so the tests hold no pointers into the
    // panel's layout. A control of another class would come back as null.
    wxListCtrl* Rows() {
        return dynamic_cast<wxListCtrl*>(panel->FindWindow(L::ID_MAINLIST_ACTIVITIES));
    }
    wxChoice* Chooser() {
        return dynamic_cast<wxChoice*>(panel->FindWindow(L::ID_MAINLIST_CHOICE));
    }
    wxButton* Launch() { return dynamic_cast<wxButton*>(panel->FindWindow(L::ID_MAINLIST_LAUNCH)); }
    // The second argument is the new state and the third the mask of bits to change, so the row
    // becomes selected and its other state bits stay as they are.
    void SelectRow(int row) {
        Rows()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        testing::SyncWithServer();
    }
    std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        for (int row = 0; row < Rows()->GetItemCount(); ++row) {
            names.push_back(Rows()->GetItemText(row).utf8_string());
        }
        return names;
    }
    // Loads Content.sdb through a new ListStore into an empty manager, so the names come from the
    // disk and not from rig.lists. A change made in memory but not saved would show up as a
    // difference here.
    std::vector<std::string> StoredActivities(int list) {
        TaskListManager stored;
        ListStore reader(rig.database, rig.dir.File("Content.sdb"), stored, rig.wallClock,
                         [](const std::string&) {});
        reader.Load();
        std::vector<std::string> names;
        for (int i = 0; i < stored.GetList(list)->GetActivityCount(); ++i) {
            names.push_back(stored.GetList(list)->GetActivity(i)->GetName());
        }
        return names;
    }
    // Delivers the command straight to the panel's handler, as choosing the menu item would, but
    // without opening a menu. ProcessEvent is synchronous, so the command, including its dialogs,
    // has finished on return.
    void Menu(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        panel->GetEventHandler()->ProcessEvent(event);
    }
    // The middle of a row, on the screen.
    wxPoint RowCentre(int row) {
        wxRect rect;
        Rows()->GetItemRect(row, rect);
        return Rows()->ClientToScreen(rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2));
    }
    // The row that a point in the panel falls on, -1 for none.
    int RowAtPanelPoint(const wxPoint& point) {
        int flags = 0;
        return static_cast<int>(
            Rows()->HitTest(Rows()->ScreenToClient(panel->ClientToScreen(point)), flags));
    }
    // The old labels are cleared before the click, so whatever menuItems holds afterwards was put
    // there by this click. The move is synchronised first so that the button goes down with the
    // pointer already in place.
    void RightClickAt(const wxPoint& screen) {
        menuItems.clear();
        simulator.MouseMove(screen);
        testing::SyncWithServer();
        simulator.MouseClick(wxMOUSE_BTN_RIGHT);
        testing::SyncWithServer();
    }
    void FocusRows() {
        host->Raise();  // the X keyboard focus too, without a window manager
        Rows()->SetFocus();
        testing::RunEventsUntil([this] { return Rows()->HasFocus() || FocusInRows(); });
    }
    // The rows' focus sits in their inner window.
    bool FocusInRows() {
        const wxWindow* focus = wxWindow::FindFocus();
        return focus != nullptr && (focus == Rows() || focus->GetParent() == Rows());
    }
    // Presses `key` (with `modifiers`) and lets what it does happen.
    void Press(int key, int modifiers = wxMOD_NONE) {
        simulator.Char(key, modifiers);
        testing::SyncWithServer();
        testing::RunEventsFor(50);
    }

    // Declared first so that it is built before the other members and destroyed after them. The
    // host and panel pointers below own nothing: the toolkit owns the windows, and the destructor
    // of the fixture ends them.
    MainFrameRig rig;
    CountingFrameTools tools;
    wxFrame* host = nullptr;
    L* panel = nullptr;
    std::vector<std::string> menuItems;
    wxPoint menuPosition = wxDefaultPosition;
    wxUIActionSimulator simulator;
};

TEST_F(WndMainListTest, ShowsTheChosenListWithKindIconsAndBands) {
    EXPECT_EQ((std::vector<std::string>{"Stretch", "Vitamins", "Read", "Plan"}), RowNames());
    EXPECT_EQ(2u, Chooser()->GetCount());
    wxListItem item;
    item.SetId(1);
    // GetItem fills in just the fields the mask names, so the mask has to be set before the call.
    // Row 1 is the reminder, whose icon is image 1; timers have image 0.
    item.SetMask(wxLIST_MASK_IMAGE);
    Rows()->GetItem(item);
    EXPECT_EQ(1, item.GetImage());
    // The bands and the text are the theme's (the light one here).
    const RowStripes stripes = ThemeRowStripes();
    EXPECT_EQ(Hex(stripes.even), Hex(Rows()->GetItemBackgroundColour(0)));
    EXPECT_EQ(Hex(stripes.odd), Hex(Rows()->GetItemBackgroundColour(1)));
    EXPECT_EQ(Hex(stripes.text), Hex(Rows()->GetItemTextColour(0)));
    EXPECT_EQ("Launch", Launch()->GetLabel());
}

// The names a screen reader reads for the rows, through the toolkit's
// accessibility objects of the window that draws them.
std::vector<std::string> AccessibleRowNames(wxListCtrl& list) {
    wxWindow* rows = &list;
    for (wxWindow* child : list.GetChildren()) {
        // The public header merely forward-declares the inner window's class, so the two pointers
        // can't be compared as window pointers and are compared as plain addresses.
        if (static_cast<const void*>(child) == static_cast<const void*>(list.m_mainWin)) {
            rows = child;
        }
    }
    AtkObject* atk = gtk_widget_get_accessible(rows->GetHandle());
    std::vector<std::string> names;
    for (int i = 0; i < atk_object_get_n_accessible_children(atk); ++i) {
        // The call returns a reference that the caller owns. The name belongs to the row object,
        // so it is copied into the vector before the reference is dropped.
        AtkObject* row = atk_object_ref_accessible_child(atk, i);
        names.emplace_back(atk_object_get_name(row));
        g_object_unref(row);
    }
    return names;
}

// Covers lengths, colour swatches, spoken names and the total together, then turns them off and on
// again. Stretch keeps the default ten minutes, so the timers add up to 600 + 3900 + 45 = 4545
// seconds, or 1 h 15 min 45 s. The reminder adds no time but still counts among the four
// activities.
TEST_F(WndMainListTest, LengthsSwatchesAndTheTotalShowUntilTurnedOff) {
    const auto list = rig.lists.GetList(0);
    list->GetActivity(2)->SetDuration(65 * 60);
    list->GetActivity(3)->SetDuration(45);
    list->GetActivity(0)->SetBackgroundColour({200, 30, 40, 255});
    list->GetActivity(0)->SetForegroundColour({250, 250, 210, 255});
    list->GetActivity(2)->SetBackgroundColour({20, 60, 200, 255});
    // The activities were changed directly, past the panel, so it is refilled to show them. Row 2
    // is selected here so that the later check can tell whether switching the lengths off keeps
    // the selection.
    panel->RefreshList(0, 2);
    testing::ShowAndSettle(host);
    const std::vector<std::string> names = {"Stretch", "Vitamins", "Read", "Plan"};
    const auto column = [this](int index) {
        std::vector<std::string> texts;
        for (int row = 0; row < Rows()->GetItemCount(); ++row) {
            texts.push_back(Rows()->GetItemText(row, index).utf8_string());
        }
        return texts;
    };
    const auto images = [this] {
        std::vector<int> shown;
        for (int row = 0; row < Rows()->GetItemCount(); ++row) {
            wxListItem item;
            item.SetId(row);
            item.SetMask(wxLIST_MASK_IMAGE);
            Rows()->GetItem(item);
            shown.push_back(item.GetImage());
        }
        return shown;
    };

    ASSERT_TRUE(panel->GetShowDurations());
    ASSERT_EQ(2, Rows()->GetColumnCount());
    EXPECT_EQ(names, column(0));
    EXPECT_EQ((std::vector<std::string>{"10 min", "", "1 h 05 min", "45 s"}), column(1));
    EXPECT_EQ((std::vector<std::string>{"Stretch, timer, 10 minutes", "Vitamins, reminder",
                                        "Read, timer, 1 hour 5 minutes", "Plan, timer, 45 seconds"}),
              AccessibleRowNames(*Rows()));
    EXPECT_EQ("4 activities · 1 h 15 min 45 s", panel->GetListTotal());
    // The lengths stand at the right, whole; the names take the rest.
    const int width = Rows()->GetColumnWidth(0) + Rows()->GetColumnWidth(1);
    // Together the two columns may not exceed the client width, which would bring up a horizontal
    // scrollbar, and may leave at most 8 device-independent pixels unused.
    EXPECT_LE(width, Rows()->GetClientSize().x);
    EXPECT_GE(width, Rows()->GetClientSize().x - Rows()->FromDIP(8));
    EXPECT_GE(Rows()->GetColumnWidth(1), Rows()->GetTextExtent("1 h 05 min").x);
    // Each row's picture: its kind's icon, then its own colours in a swatch
    // (the background around a bar of the text colour).
    const std::vector<int> glance = images();
    wxImageList* pictures = Rows()->GetImageList(wxIMAGE_LIST_SMALL);
    ASSERT_NE(nullptr, pictures);
    const wxSize size = pictures->GetSize();
    // The picture must be wider than one square of its own height plus a gap, since the swatch
    // stands beside the icon and not on top of it.
    EXPECT_GT(size.x, size.y + Rows()->FromDIP(4));
    const wxImage stretch = pictures->GetBitmap(glance[0]).ConvertToImage();
    // The swatch fills a square at the right end, one pixel in from its edge. For a picture of 36
    // by 16, left is 36 - 16 + 1 = 21, so the background is sampled at (23, 2) and the text bar at
    // (21 + 7, 8) = (28, 8).
    const int left = size.x - size.y + 1;
    EXPECT_EQ(Hex(wxColour(200, 30, 40)),
              Hex(wxColour(stretch.GetRed(left + 2, 2), stretch.GetGreen(left + 2, 2),
                           stretch.GetBlue(left + 2, 2))));
    const wxPoint middle(left + (size.y - 2) / 2, size.y / 2);
    EXPECT_EQ(Hex(wxColour(250, 250, 210)),
              Hex(wxColour(stretch.GetRed(middle.x, middle.y), stretch.GetGreen(middle.x, middle.y),
                           stretch.GetBlue(middle.x, middle.y))));
    const wxImage read = pictures->GetBitmap(glance[2]).ConvertToImage();
    EXPECT_EQ(Hex(wxColour(20, 60, 200)),
              Hex(wxColour(read.GetRed(left + 2, 2), read.GetGreen(left + 2, 2),
                           read.GetBlue(left + 2, 2))));
    EXPECT_NE(glance[1], glance[3]) << "a reminder's picture is not a timer's";
    testing::SaveScreenshot("list-panel-durations");

    // Off: the rows as they are without it, the selection kept.
    panel->SetShowDurations(false);
    EXPECT_EQ(1, Rows()->GetColumnCount());
    EXPECT_EQ(names, column(0));
    EXPECT_EQ(names, AccessibleRowNames(*Rows()));
    // With the lengths off the pictures fall back to the two plain kind icons, so the image
    // indexes are 0 for a timer and 1 for a reminder again, whatever colours the activities have.
    EXPECT_EQ((std::vector<int>{0, 1, 0, 0}), images());
    EXPECT_EQ(Rows()->FromDIP(wxSize(16, 16)), Rows()->GetImageList(wxIMAGE_LIST_SMALL)->GetSize());
    EXPECT_EQ("", panel->GetListTotal());
    EXPECT_EQ(2, panel->GetSelectedActivityIndex());
    EXPECT_GE(Rows()->GetColumnWidth(0), Rows()->GetClientSize().x - Rows()->FromDIP(8));
    testing::SaveScreenshot("list-panel-no-durations");

    panel->SetShowDurations(true);
    EXPECT_EQ((std::vector<std::string>{"10 min", "", "1 h 05 min", "45 s"}), column(1));
    EXPECT_EQ("4 activities · 1 h 15 min 45 s", panel->GetListTotal());
    // The total follows the chosen list.
    Chooser()->SetSelection(1);
    wxCommandEvent chosen(wxEVT_CHOICE, L::ID_MAINLIST_CHOICE);
    chosen.SetInt(1);
    Chooser()->GetEventHandler()->ProcessEvent(chosen);
    // Walk has no length of its own set, so it shows the default of ten minutes, and a single
    // activity takes the singular word.
    EXPECT_EQ("1 activity · 10 min", panel->GetListTotal());
}

// The desktop's theme changed to a dark one while the program runs (through
// the toolkit's settings, as a desktop's settings daemon changes it; GTK's
// own HighContrastInverse, which every GTK has): the rows shown take the
// dark theme's colours, and so do the rows of the next list filled.
TEST_F(WndMainListTest, RowsTakeTheColoursOfADarkThemeChosenWhileRunning) {
    // GTK gives this environment variable precedence over the theme setting, so changing the
    // setting would have no effect and the test could prove nothing.
    if (std::getenv("GTK_THEME") != nullptr) {
        GTEST_SKIP() << "GTK_THEME fixes the theme";
    }
    // Relative luminance runs from 0 for black to 1 for white. Backgrounds must stay below 0.1,
    // and the text is held to more than 0.8 further down, which keeps them far apart.
    const auto dark = [](const wxColour& c) { return contrast::RelativeLuminance(ToRgb(c)) < 0.1; };
    std::vector<std::string> evening;
    wxColour shown[3];
    wxColour refilled;
    {
        // The dark theme lasts as long as this block. The colours and names are therefore copied
        // out inside it and compared after it, when the previous theme is back.
        const testing::ScopedTheme theme("HighContrastInverse");
        ASSERT_TRUE(theme.Changed());
        testing::SaveScreenshot("list-panel-dark");
        shown[0] = Rows()->GetItemBackgroundColour(0);
        shown[1] = Rows()->GetItemBackgroundColour(1);
        shown[2] = Rows()->GetItemTextColour(0);
        EXPECT_EQ(Hex(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX)), Hex(shown[1]));
        Chooser()->SetSelection(1);
        wxCommandEvent chosen(wxEVT_CHOICE, L::ID_MAINLIST_CHOICE);
        chosen.SetInt(1);
        Chooser()->GetEventHandler()->ProcessEvent(chosen);
        // Taken while the dark theme is still on, from a list filled after the change. This covers
        // the path that fills rows, where the colours above cover the rows already on display.
        evening = RowNames();
        refilled = Rows()->GetItemBackgroundColour(0);
    }
    EXPECT_TRUE(dark(shown[0])) << Hex(shown[0]);
    EXPECT_TRUE(dark(shown[1])) << Hex(shown[1]);
    EXPECT_NE(Hex(shown[0]), Hex(shown[1]));  // still banded
    EXPECT_GT(contrast::RelativeLuminance(ToRgb(shown[2])), 0.8) << Hex(shown[2]);
    EXPECT_EQ((std::vector<std::string>{"Walk"}), evening);
    EXPECT_EQ(Hex(shown[0]), Hex(refilled));
    // And back with the theme before.
    EXPECT_EQ(Hex(ThemeRowStripes().even), Hex(Rows()->GetItemBackgroundColour(0)));
}

// Names are shown as they are stored, except for bytes that are no UTF-8,
// which the toolkit would take as an empty name: each broken piece shows as
// U+FFFD.
TEST_F(WndMainListTest, BrokenNamesShowWithReplacementCharacters) {
    // A hex escape runs on for as long as hex digits follow, and the z after each one ends it.
    // 0xFF can't occur in UTF-8 and makes one broken piece. 0xC0 is no valid lead byte and 0xAF is
    // a continuation byte without a lead, so that pair makes two pieces and two replacement
    // characters.
    auto list = rig.AddList("Nap\xFFz", {"T:Str\xC0\xAFz", "R:Done"});
    panel->RefreshList(2, -1);
    const std::string r = "\xEF\xBF\xBD";
    EXPECT_EQ("Nap" + r + "z", Chooser()->GetStringSelection().utf8_string());
    EXPECT_EQ((std::vector<std::string>{"Str" + r + r + "z", "Done"}), RowNames());
    // Replacement is for display alone. Writing the shown text back would destroy the original
    // bytes, so the activity must still hold them.
    EXPECT_EQ("Str\xC0\xAFz", list->GetActivity(0)->GetName());  // as stored
}

TEST_F(WndMainListTest, ChoosingAListSelectsItsFirstRowAndRemembersIt) {
    Chooser()->SetSelection(1);
    wxCommandEvent chosen(wxEVT_CHOICE, L::ID_MAINLIST_CHOICE);
    chosen.SetInt(1);
    Chooser()->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ((std::vector<std::string>{"Walk"}), RowNames());
    EXPECT_EQ(0, panel->GetSelectedActivityIndex());
    // A new Settings object reads the file, which shows that the choice was written out and not
    // just kept in the running settings.
    EXPECT_EQ(rig.lists.GetList(1)->GetGuid(),
              Settings(rig.dir.File("Settings.xml"), 1280, 1024, "Sans", rig.wallClock)
                  .GetListLastSelected());
    EXPECT_GT(tools.updates, 0);
}

// The menu the chooser opens, once it is on the screen; null before.
GtkMenuShell* OpenChooserMenu() {
    GtkMenuShell* open = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* window = windows; window != nullptr; window = window->next) {
        GtkWidget* inside = gtk_bin_get_child(GTK_BIN(window->data));
        if (gtk_widget_get_mapped(GTK_WIDGET(window->data)) && inside != nullptr &&
            GTK_IS_MENU(inside)) {
            open = GTK_MENU_SHELL(inside);
        }
    }
    // The list of toplevels belongs to the caller but the windows in it do not, so just the list
    // cells are freed.
    g_list_free(windows);
    return open;
}

// Long list names are cut in the middle, in the closed chooser and in the
// list it opens, to a bound far below the screen's width; each item still
// chooses its own list, also two whose cut names look alike, and the whole
// name is read in the tooltip and by a screen reader.
TEST_F(WndMainListTest, LongListNamesAreCutInTheChooserAndChooseTheirOwnList) {
    // The names differ only in the word between 120 equal letters on each side, which is the part
    // a cut in the middle takes out. Choosing by the shown text would confuse the two lists;
    // choosing by index does not.
    const std::string head(120, 'a');
    const std::string tail(120, 'z');
    const std::string first = head + " first " + tail;
    const std::string second = head + " second " + tail;
    rig.AddList(first, {"T:One"});
    rig.AddList(second, {"T:Two"});
    panel->RefreshList(2, -1);
    testing::SyncWithServer();
    EXPECT_EQ(first, Chooser()->GetToolTipText().utf8_string());
    // About 60 average characters wide, against names of 247 and 248 characters.
    const int bound = Chooser()->GetCharWidth() * 60;
    // The frame keeps the size it was created with: a long name must not push the window wider,
    // neither here nor after the choice at the end.
    EXPECT_EQ(wxSize(500, 400), host->GetSize());

    // The chooser and the button beside it share the row.
    EXPECT_LE(Launch()->GetRect().GetRight(), panel->GetClientSize().x);
    EXPECT_LT(Chooser()->GetRect().GetRight(), Launch()->GetRect().GetLeft());

    host->Move(100, 300);  // room for the open list below and above
    ASSERT_TRUE(
        testing::RunEventsUntil([this] { return host->GetPosition() == wxPoint(100, 300); }));
    host->Raise();
    GtkWidget* combo = Chooser()->GetHandle();
    simulator.MouseMove(Chooser()->GetScreenRect().GetLeftTop() + wxSize(20, 8));
    testing::SyncWithServer();
    simulator.MouseClick();
    GtkMenuShell* menu = nullptr;
    // The menu appears some time after the click, so the condition stores the pointer and tests it
    // in one go while events run.
    ASSERT_TRUE(testing::RunEventsUntil([&] { return (menu = OpenChooserMenu()) != nullptr; }));
    testing::SyncWithServer();
    const int width = gtk_widget_get_allocated_width(GTK_WIDGET(menu));
    EXPECT_LT(width, bound) << "the open list";
    EXPECT_GE(width, Chooser()->GetSize().x);
    testing::SaveScreenshot("main-list-chooser-open");

    GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
    // The fixture's two lists and the two added here, in chooser order, so item 3 is the second
    // long name.
    ASSERT_EQ(4u, g_list_length(items));
    GtkWidget* last = GTK_WIDGET(g_list_nth_data(items, 3));
    g_list_free(items);
    EXPECT_STREQ(second.c_str(), atk_object_get_name(gtk_widget_get_accessible(last)));
    gtk_menu_shell_activate_item(menu, last, TRUE);  // as a click on it does
    // The choice comes back through the event loop, so the test waits for the panel to report list
    // 3 before looking at the rows.
    ASSERT_TRUE(testing::RunEventsUntil([&] { return panel->GetSelectedListIndex() == 3; }));
    testing::SyncWithServer();
    EXPECT_EQ((std::vector<std::string>{"Two"}), RowNames());
    EXPECT_EQ(second, Chooser()->GetToolTipText().utf8_string());
    EXPECT_STREQ(second.c_str(), atk_object_get_name(gtk_widget_get_accessible(combo)));
    EXPECT_EQ(rig.lists.GetList(3)->GetGuid(),
              Settings(rig.dir.File("Settings.xml"), 1280, 1024, "Sans", rig.wallClock)
                  .GetListLastSelected());
    EXPECT_EQ(wxSize(500, 400), host->GetSize());
}

TEST_F(WndMainListTest, RefillingKeepsTheRememberedListWithoutRewritingTheSettings) {
    const std::string file = rig.dir.File("Settings.xml");
    // The file has to exist for this to succeed. With it gone, a needless write would show as the
    // file coming back, even if it wrote the same contents as before.
    ASSERT_EQ(0, std::remove(file.c_str()));
    panel->RefreshList(-1, -1);  // every start and every edit refills the chooser
    panel->RefreshList(0, -1);
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(file)));
    // A different list is a real change, so this refill does write the file, with the new list's
    // identifier.
    panel->RefreshList(1, -1);
    EXPECT_EQ(rig.lists.GetList(1)->GetGuid(),
              Settings(file, 1280, 1024, "Sans", rig.wallClock).GetListLastSelected());
}

TEST_F(WndMainListTest, AddedActivitiesGoAfterTheSelectedRowOrAtTheEnd) {
    // The function stands in for the user once the dialog is open: it enters the name and
    // confirms. With no function set, the dialog counts as cancelled, which the end of this test
    // relies on.
    rig.answerDialog = [](wxDialog& dialog) {
        return MainFrameRig::Accept(dialog, WndEditActivityTimer::ID_TIMER_NAME, "Tea",
                                    WndEditActivityTimer::ID_TIMER_OK);
    };
    panel->AddTimerActivity();  // no row selected: appended
    EXPECT_EQ((std::vector<std::string>{"Stretch", "Vitamins", "Read", "Plan", "Tea"}), RowNames());
    EXPECT_EQ(4, panel->GetSelectedActivityIndex());

    rig.answerDialog = [](wxDialog& dialog) {
        return MainFrameRig::Accept(dialog, WndEditActivityReminder::ID_REMINDER_NAME, "Water",
                                    WndEditActivityReminder::ID_REMINDER_OK);
    };
    SelectRow(2);
    panel->AddReminderActivity();
    // Row 2 was selected, so the new activity goes in at 2 + 1 = 3 and becomes the selected row,
    // pushing Plan and Tea down by one.
    EXPECT_EQ(3, panel->GetSelectedActivityIndex());
    EXPECT_EQ((std::vector<std::string>{"Stretch", "Vitamins", "Read", "Water", "Plan", "Tea"}),
              StoredActivities(0));
    EXPECT_EQ(ActivityType::Reminder, rig.lists.GetList(0)->GetActivity(3)->GetType());

    rig.answerDialog = nullptr;  // cancelled
    panel->AddTimerActivity();
    EXPECT_EQ(6, rig.lists.GetList(0)->GetActivityCount());
}

TEST_F(WndMainListTest, EditingOpensTheEditorOfTheRowsKind) {
    SelectRow(1);
    // Activation is what a double click or Enter on a row reports. No answer is set yet, so the
    // reminder's editor opens, is recorded in rig.opened and is cancelled.
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, L::ID_MAINLIST_ACTIVITIES);
    activated.m_itemIndex = 1;
    Rows()->GetEventHandler()->ProcessEvent(activated);
    SelectRow(0);
    rig.answerDialog = [](wxDialog& dialog) {
        return MainFrameRig::Accept(dialog, WndEditActivityTimer::ID_TIMER_NAME, "Long Stretch",
                                    WndEditActivityTimer::ID_TIMER_OK);
    };
    Menu(L::ID_MAINLIST_EDIT);
    EXPECT_EQ((std::vector<std::string>{"Edit Reminder Activity...", "Edit Timer Activity..."}),
              rig.opened);
    EXPECT_EQ("Long Stretch", StoredActivities(0)[0]);
}

// Runs each command on a fresh copy of the same list. The table gives the starting row, the answer
// to the confirmation question where there is one (0 elsewhere), the rows expected afterwards and
// the row that must be selected. For example, removing row 3 of four leaves rows 0 to 2, so the
// selection moves back to 2, while a duplicate lands below its source and is selected.
TEST_F(WndMainListTest, RowCommandsEditTheListSelectTheResultAndStoreIt) {
    const struct {
        const char* name;
        int row;
        int command;
        int answer;
        std::vector<std::string> rows;
        int selected;
    } cases[] = {
        {"duplicate row 1",
         1,
         L::ID_MAINLIST_DUPLICATE,
         0,
         {"Stretch", "Vitamins", "Vitamins", "Read", "Plan"},
         2},
        {"remove, answered No",
         1,
         L::ID_MAINLIST_REMOVE,
         wxNO,
         {"Stretch", "Vitamins", "Read", "Plan"},
         1},
        {"remove the last row",
         3,
         L::ID_MAINLIST_REMOVE,
         wxYES,
         {"Stretch", "Vitamins", "Read"},
         2},
        {"move up", 2, L::ID_MAINLIST_MOVE_UP, 0, {"Stretch", "Read", "Vitamins", "Plan"}, 1},
        {"move down", 0, L::ID_MAINLIST_MOVE_DOWN, 0, {"Vitamins", "Stretch", "Read", "Plan"}, 1},
        {"move the first row up",
         0,
         L::ID_MAINLIST_MOVE_UP,
         0,
         {"Stretch", "Vitamins", "Read", "Plan"},
         0},
        {"move the last row down",
         3,
         L::ID_MAINLIST_MOVE_DOWN,
         0,
         {"Stretch", "Vitamins", "Read", "Plan"},
         3},
    };
    for (const auto& c : cases) {
        rig.lists.ClearLists();
        rig.AddList("Morning", {"T:Stretch", "R:Vitamins", "T:Read", "T:Plan"});
        panel->RefreshList(0, c.row);
        rig.dialogs.box.answers = {c.answer};
        // Cleared so that the count below covers this case's question alone and not those of
        // earlier cases.
        rig.dialogs.box.shown.clear();
        Menu(c.command);
        if (c.command == L::ID_MAINLIST_REMOVE) {
            // A stray Enter keeps the activity.
            ASSERT_EQ(1u, rig.dialogs.box.shown.size()) << c.name;
            EXPECT_EQ("Removal Confirmation", rig.dialogs.box.shown[0].caption) << c.name;
            EXPECT_EQ(wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, rig.dialogs.box.shown[0].style)
                << c.name;
        }
        EXPECT_EQ(c.rows, RowNames()) << c.name;
        EXPECT_EQ(c.selected, panel->GetSelectedActivityIndex()) << c.name;
        const std::vector<std::string> unchanged{"Stretch", "Vitamins", "Read", "Plan"};
        // The file is compared just where the rows changed. A command that changes nothing need
        // not save, and the file may then still hold the rows of an earlier case.
        if (c.rows != unchanged) {
            EXPECT_EQ(c.rows, StoredActivities(0)) << c.name;
        }
    }
}

TEST_F(WndMainListTest, AnUnwritableSettingsFileIsToldOfOverTheChosenList) {
    // A folder where the file should go (permission bits stop no root).
    const std::string path = rig.dir.File("Settings.xml");
    // The result is ignored because the file may not be there. What counts is that the folder can
    // be made at this path, which the next line asserts.
    std::remove(path.c_str());
    ASSERT_EQ(0, ::mkdir(path.c_str(), 0700));
    // A file inside keeps the folder from being removed or replaced as an empty one, so the save
    // has to fail.
    ASSERT_TRUE(testing::WriteBytes(path + "/inside", "x"));
    std::vector<std::string> rowsUnderTheBox;
    wxString nameUnderTheBox;
    int updatesUnderTheBox = 0;
    // Runs while the message box is up and copies what stands behind it. The order is the point:
    // the panel must have switched lists completely before it reports the failed save, since the
    // box holds up whatever comes after it.
    rig.dialogs.box.onShow = [&] {
        rowsUnderTheBox = RowNames();
        nameUnderTheBox = Chooser()->GetStringSelection();
        updatesUnderTheBox = tools.updates;
    };
    const int updates = tools.updates;

    Chooser()->SetSelection(1);
    wxCommandEvent chosen(wxEVT_CHOICE, L::ID_MAINLIST_CHOICE);
    chosen.SetEventObject(Chooser());
    chosen.SetInt(1);
    Chooser()->GetEventHandler()->ProcessEvent(chosen);

    ASSERT_EQ(1u, rig.dialogs.box.shown.size());
    EXPECT_EQ("Unable to save application settings.", rig.dialogs.box.shown[0].message);
    EXPECT_EQ("Evening", nameUnderTheBox);
    EXPECT_EQ(std::vector<std::string>{"Walk"}, rowsUnderTheBox);
    EXPECT_GT(updatesUnderTheBox, updates);  // the frame's tools follow the list too
    // The failed write does not undo the choice: the running settings still remember the new list.
    EXPECT_EQ(rig.lists.GetList(1)->GetGuid(), rig.settings.GetListLastSelected());
}

TEST_F(WndMainListTest, RemovingTheOnlyActivityLeavesNoRowSelected) {
    Chooser()->SetSelection(1);
    // SetSelection sent no event, so this call is what shows the second list and selects its one
    // row.
    panel->RefreshList(1, 0);
    panel->RemoveSelectedActivity();
    EXPECT_TRUE(RowNames().empty());
    EXPECT_EQ(-1, panel->GetSelectedActivityIndex());
}

// A reminder has no length, so 2700 seconds become 0, and converting back gives the fixed 1800
// rather than the old value. The same activity pointer serves throughout, so the conversion has to
// change the object in place and keep its name.
TEST_F(WndMainListTest, ConvertingSwapsTheKindWithItsDuration) {
    rig.lists.GetList(0)->GetActivity(0)->SetDuration(2700);
    panel->RefreshList(0, 0);
    panel->ConvertSelectedActivity();
    const auto activity = rig.lists.GetList(0)->GetActivity(0);
    EXPECT_EQ(ActivityType::Reminder, activity->GetType());
    EXPECT_EQ(0, activity->GetDuration());
    panel->ConvertSelectedActivity();
    EXPECT_EQ(ActivityType::Timer, activity->GetType());
    EXPECT_EQ(1800, activity->GetDuration());
    EXPECT_EQ("Stretch", activity->GetName());
}

TEST_F(WndMainListTest, ARightClickOpensTheMenuOfTheRowUnderThePointer) {
    RightClickAt(RowCentre(1));
    ASSERT_TRUE(testing::RunEventsUntil([this] { return !menuItems.empty(); }));
    EXPECT_EQ(1, panel->GetSelectedActivityIndex());
    // The last entry depends on the row's kind: Vitamins is a reminder and offers a timer, while
    // Read, clicked next, offers a reminder. The labels are compared whole, with their mnemonics
    // and shortcuts.
    EXPECT_EQ((std::vector<std::string>{"&Edit Activity\tF2", "Dup&licate Activity\tCtrl+D",
                                        "&Remove Activity\tDelete", "Move &Up\tAlt+Up",
                                        "Move &Down\tAlt+Down", "&Convert To Timer\tCtrl+T"}),
              menuItems);
    EXPECT_EQ(1, RowAtPanelPoint(menuPosition));  // at the pointer

    RightClickAt(RowCentre(2));
    ASSERT_TRUE(testing::RunEventsUntil([this] { return !menuItems.empty(); }));
    EXPECT_EQ(2, panel->GetSelectedActivityIndex());
    EXPECT_EQ("&Convert To Reminder\tCtrl+T", menuItems.back());

    // Below the last row: no row, no menu.
    RightClickAt(Rows()->ClientToScreen(wxPoint(40, Rows()->GetClientSize().y - 10)));
    // The absence of a menu is no event to wait for, so events run for a while to give a wrong one
    // the time to appear.
    testing::RunEventsFor(100);
    EXPECT_TRUE(menuItems.empty());
}

// Real key presses on the focused rows: the menu keys open the selected
// row's menu over that row; with no row selected no menu opens.
TEST_F(WndMainListTest, TheMenuKeysOpenTheSelectedRowsMenuOverIt) {
    for (const bool shiftF10 : {false, true}) {
        panel->RefreshList(0, 2);
        FocusRows();
        menuItems.clear();
        // Reset for each key, so that a position left by the previous round can't pass for this
        // one's.
        menuPosition = wxDefaultPosition;
        if (shiftF10) {
            Press(WXK_F10, wxMOD_SHIFT);
        } else {
            Press(WXK_MENU);
        }
        ASSERT_TRUE(testing::RunEventsUntil([this] { return !menuItems.empty(); })) << shiftF10;
        EXPECT_EQ("&Convert To Reminder\tCtrl+T", menuItems.back()) << shiftF10;
        EXPECT_EQ(2, RowAtPanelPoint(menuPosition)) << shiftF10;
    }
    panel->RefreshList(1, -1);
    // State 0 under the selected mask clears that one bit, so the row is certain not to be
    // selected when the key is pressed.
    Rows()->SetItemState(0, 0, wxLIST_STATE_SELECTED);
    FocusRows();
    menuItems.clear();
    Press(WXK_MENU);
    EXPECT_TRUE(menuItems.empty());
}

// Real key presses on the focused rows, each from row `row` of the morning
// list: what the list becomes, the row selected after, and the rows keep the
// focus.
TEST_F(WndMainListTest, RowKeysMoveAndEditTheSelectedActivity) {
    rig.answerDialog = [](wxDialog& dialog) {
        return MainFrameRig::Accept(dialog, WndEditActivityTimer::ID_TIMER_NAME, "Long Read",
                                    WndEditActivityTimer::ID_TIMER_OK);
    };
    const struct {
        const char* name;
        int row;
        int key;
        int modifiers;
        std::vector<std::string> rows;
        int selected;
    } cases[] = {
        {"Alt+Up", 2, WXK_UP, wxMOD_ALT, {"Stretch", "Read", "Vitamins", "Plan"}, 1},
        {"Alt+Down", 1, WXK_DOWN, wxMOD_ALT, {"Stretch", "Read", "Vitamins", "Plan"}, 2},
        {"Alt+Up on the first row",
         0,
         WXK_UP,
         wxMOD_ALT,
         {"Stretch", "Vitamins", "Read", "Plan"},
         0},
        {"Alt+Down on the last row",
         3,
         WXK_DOWN,
         wxMOD_ALT,
         {"Stretch", "Vitamins", "Read", "Plan"},
         3},
        {"Enter edits", 2, WXK_RETURN, wxMOD_NONE, {"Stretch", "Vitamins", "Long Read", "Plan"}, 2},
    };
    for (const auto& c : cases) {
        rig.lists.ClearLists();
        rig.AddList("Morning", {"T:Stretch", "R:Vitamins", "T:Read", "T:Plan"});
        // Saved before the key press so that the file matches the starting rows. That lets the
        // stored rows be compared in every case, including those where the key changes nothing.
        ASSERT_TRUE(rig.store.Save());
        panel->RefreshList(0, c.row);
        // Keys go to the window with the focus, and the refill before this has already set the row
        // they act on.
        FocusRows();
        Press(c.key, c.modifiers);
        EXPECT_EQ(c.rows, RowNames()) << c.name;
        EXPECT_EQ(c.rows, StoredActivities(0)) << c.name;
        EXPECT_EQ(c.selected, panel->GetSelectedActivityIndex()) << c.name;
        EXPECT_TRUE(FocusInRows()) << c.name;
    }
}

// Every command hands the focus back to the rows, also when its editor or
// question was cancelled or answered No.
TEST_F(WndMainListTest, CommandsLeaveTheFocusOnTheRows) {
    // These run one after another on the same list, so additions and removals carry over, but row
    // 1 is selected anew before each. No answer is set, so the editors are cancelled.
    const std::function<void()> commands[] = {
        [this] { panel->AddTimerActivity(); },       [this] { panel->EditSelectedActivity(); },
        [this] { Menu(L::ID_MAINLIST_REMOVE); },     [this] { panel->DuplicateSelectedActivity(); },
        [this] { panel->MoveSelectedActivityUp(); }, [this] { panel->ConvertSelectedActivity(); },
        [this] { panel->RemoveSelectedActivity(); },
    };
    int index = 0;
    for (const auto& command : commands) {
        panel->RefreshList(0, 1);
        // The focus is first moved away to the button; otherwise it might simply have stayed on
        // the rows, and the check would say nothing about the command.
        Launch()->SetFocus();
        testing::SyncWithServer();
        command();
        testing::SyncWithServer();
        EXPECT_TRUE(FocusInRows()) << "command " << index;
        EXPECT_NE(-1, panel->GetSelectedActivityIndex()) << "command " << index;
        ++index;
    }
}

TEST_F(WndMainListTest, LaunchingGreysThePanelAndStartsTheEditedRunList) {
    bool greyedWhileOpen = false;
    // Called while the launcher is open, which makes it the one place to see the panel greyed
    // before the session starts. It then removes the launcher's first row and launches, so the
    // session gets three of the four activities.
    rig.answerDialog = [&](wxDialog& dialog) {
        greyedWhileOpen = !Chooser()->IsEnabled() && !Rows()->IsEnabled() &&
                          Launch()->GetLabel() == "Stop" &&
                          Rows()->GetItemTextColour(0) ==
                              wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
        auto* rows =
            dynamic_cast<wxListCtrl*>(dialog.FindWindow(WndSessionLauncher::ID_LAUNCHER_LIST));
        rows->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        testing::PressButton(&dialog, WndSessionLauncher::ID_LAUNCHER_REMOVE);
        testing::PressButton(&dialog, WndSessionLauncher::ID_LAUNCHER_LAUNCH);
        return dialog.GetReturnCode();
    };
    testing::PressButton(panel, L::ID_MAINLIST_LAUNCH);
    EXPECT_EQ((std::vector<std::string>{"Customize This Session..."}), rig.opened);
    EXPECT_TRUE(greyedWhileOpen);
    EXPECT_EQ((std::vector<std::string>{"StartSession Morning"}), rig.session.commands.Take());
    EXPECT_EQ(3, rig.session.session.GetActivityCount());    // without the removed row
    EXPECT_EQ(4, rig.lists.GetList(0)->GetActivityCount());  // the list is untouched
    EXPECT_EQ("Stop", Launch()->GetLabel());
    EXPECT_FALSE(Rows()->IsEnabled());
    testing::SaveScreenshot("list-panel-running");

    // The same button now ends the session. Take emptied the record above, so the second call
    // returns the stop command alone.
    testing::PressButton(panel, L::ID_MAINLIST_LAUNCH);
    EXPECT_EQ((std::vector<std::string>{"StopSession"}), rig.session.commands.Take());
    EXPECT_EQ("Launch", Launch()->GetLabel());
    EXPECT_TRUE(Rows()->IsEnabled());
}

TEST_F(WndMainListTest, ACancelledLaunchStartsNothing) {
    // With no answer set the launcher is cancelled. The panel greys while the launcher is open, so
    // label and chooser have to come back by themselves.
    testing::PressButton(panel, L::ID_MAINLIST_LAUNCH);
    EXPECT_TRUE(rig.session.commands.Take().empty());
    EXPECT_EQ("Launch", Launch()->GetLabel());
    EXPECT_TRUE(Chooser()->IsEnabled());
}

// A first start has no list: Launch, which would do nothing, is not offered
// and the rows' place says how to make a list; the first list brings both.
TEST(WndMainListFirstStartTest, WithoutAListTheRowsGiveWayToAHint) {
    MainFrameRig rig;
    CountingFrameTools tools;
    auto* host = new wxFrame(nullptr, wxID_ANY, "host", wxPoint(0, 0), wxSize(500, 300));
    auto* panel = new L(host, rig.context, tools);
    panel->RefreshList(-1, -1);
    testing::ShowAndSettle(host);
    auto* launch = dynamic_cast<wxButton*>(panel->FindWindow(L::ID_MAINLIST_LAUNCH));
    auto* rows = panel->FindWindow(L::ID_MAINLIST_ACTIVITIES);
    // Finds the hint by its exact text, as it has no id here. IsShownOnScreen also requires the
    // parents to be visible, and a missing hint counts as not shown.
    const auto hintShown = [panel] {
        for (wxWindow* child : panel->GetChildren()) {
            if (auto* text = dynamic_cast<wxStaticText*>(child);
                text != nullptr && text->GetLabel().utf8_string() ==
                                       "Create a list with Activity \xE2\x80\xBA Add New Activity List") {
                return text->IsShownOnScreen();
            }
        }
        return false;
    };
    EXPECT_FALSE(launch->IsEnabled());
    EXPECT_FALSE(rows->IsShown());
    EXPECT_TRUE(hintShown());
    testing::SaveScreenshot("list-panel-first-start");

    rig.AddList("Morning", {"T:Stretch"});
    panel->RefreshList(0, -1);
    testing::SyncWithServer();
    EXPECT_TRUE(launch->IsEnabled());
    EXPECT_TRUE(rows->IsShownOnScreen());
    // In a frame 300 pixels high this fails if the layout was not redone after the hint went, even
    // though the rows count as shown.
    EXPECT_GT(rows->GetSize().GetHeight(), 100);  // the rows have the room again
    EXPECT_FALSE(hintShown());
    testing::DestroyNow(host);
}

}  // namespace
}  // namespace quillmark
