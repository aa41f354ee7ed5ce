/*
 * Drives the session viewer window as a user would, on a real GTK display, and checks what it
 * shows, stores and reports. A fixture builds the window over a temporary database and settings
 * file, with scripted message boxes, recorded session commands and a selector the test controls.
 * Tests open the window, usually hand it a sample session, then press buttons, send keys or raise
 * events, and read the result back from widgets, the accessibility layer, the settings and the
 * database. Moves, focus changes and menus take effect through the event loop, so the tests run
 * events until a condition holds before checking it.
 */
#include "ui/WndSessionViewer.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "display/Contrast.h"
#include "display/ThemeColours.h"
#include "model/StringRegistry.h"
#include "store/Database.h"
#include "store/Settings.h"
#include "tests/ColourText.h"
#include "tests/DialogRig.h"
#include "tests/FakeWallClock.h"
#include "tests/MenuShown.h"
#include "tests/ScopedTheme.h"
#include "tests/SessionRig.h"
#include "tests/TempDir.h"
#include "ui/FrameTools.h"
#include "ui/HistoryListCtrl.h"
#include "ui/ListAccessible.h"
#include "ui/SessionResultRows.h"

namespace quillmark {
namespace {

using testing::DialogRig;
using testing::PressButton;

constexpr const char* kNoSessionHint = "No session chosen yet: press Select Session";
// Follows from SampleResults(): the visits last 600 + 360 + 20 + 579 = 1559 s, which is 25 min 59
// s and reads as 26 min, while the end 07:25:59 is cut to 07:25. The two done match the two rows
// that print 100.00%, one of them really 99.9995.
constexpr const char* kSampleSummary = "Wednesday 1 May, 07:00\u201307:25, 26 min, 2 of 4 done";

// Stands in for the main frame, counting how often the viewer asks for its tools to be updated.
class CountingFrameTools : public FrameTools {
public:
    void UpdateTools() override { ++updates; }
    int updates = 0;
};

class SessionViewerTest : public ::testing::Test {
protected:
    // Stores session S1 so that deleting it has something to act on. The members are built before
    // this body runs, so the database is ready. EXPECT is used because a gtest ASSERT returns from
    // the function, which a constructor does not allow.
    SessionViewerTest() { EXPECT_TRUE(database.SaveSession(SampleTree())); }
    // The stored form of session S1, with a single visit. It is tied to the four visits of
    // SampleResults() by the guid "S1" alone, so the tests need not keep the two in step beyond
    // that.
    static StringRegistry SampleTree() {
        StringRegistry root("metrics_list", "");
        auto node = root.AddChild("metrics", "");
        node->AddValue("metrics_session_guid", "S1");
        node->AddValue("metrics_tasklist_name", "Morning Routine");
        node->AddValue("metrics_activity_guid", "A");
        node->AddValue("metrics_activity_name", "Stretch");
        node->AddValue("metrics_started", "2024-05-01 07:00:00");
        node->AddValue("metrics_stopped", "2024-05-01 07:10:00");
        node->AddValue("metrics_completed", "100");
        return root;
    }
    // Runs before the members are destroyed, so the window goes while the database, settings and
    // message rig it was given still exist.
    ~SessionViewerTest() override { testing::DestroyNow(viewer); }

    // Creates the window and waits for it to settle. A test that opens a second one first destroys
    // the old one, since the fixture keeps a single pointer.
    WndSessionViewer& Open(bool maximized = false) {
        viewer = new WndSessionViewer(nullptr, wxPoint(40, 40), wxSize(500, 400),
                                      WndSessionViewer::StyleFor(maximized), settings, database,
                                      rig.messages, sessions.commands, frame, [this](wxWindow*) {
                                          // Both members are read when the selector is called, not
                                          // when the window is made, so a test may set them after
                                          // Open(). The simulated user acts first, then the pick
                                          // is returned; an empty pick means the selector was
                                          // closed without choosing.
                                          if (whilePicking) {
                                              whilePicking();
                                          }
                                          return picked;
                                      });
        testing::ShowAndSettle(viewer);
        return *viewer;
    }
    // Two timers, a reminder and a visit of an activity since removed.
    static std::vector<SessionResult> SampleResults() {
        // The third percentage is 300/7 = 42.857, which is 360 s run out of 840 s planned and
        // prints as 42.86%. The last is just under 100, to check that it is rounded for display.
        std::vector<SessionResult> results = {
            {"Stretch", "2024-05-01 07:00:00", "2024-05-01 07:10:00", 100.0f},
            {"Read the news", "2024-05-01 07:10:00", "2024-05-01 07:16:00", 300.0f / 7.0f},
            {"Water the plants", "2024-05-01 07:16:00", "2024-05-01 07:16:20", 0.0f},
            {"Meditate", "2024-05-01 07:16:20", "2024-05-01 07:25:59", 99.9995f}};
        const SessionResult::Kind kinds[] = {SessionResult::Kind::Timer, SessionResult::Kind::Timer,
                                             SessionResult::Kind::Reminder,
                                             SessionResult::Kind::Unknown};
        // A planned time of -1 means there is none, and the list shows a dash for it. The reminder
        // and the removed activity are the two rows without one.
        const long long planned[] = {600, 840, -1, -1};
        // Real running times, matching the start and stop times above: 07:16:20 to 07:25:59 is 9
        // min 39 s, or 579 s.
        const long long seconds[] = {600, 360, 20, 579};
        for (std::size_t i = 0; i < results.size(); ++i) {
            results[i].kind = kinds[i];
            results[i].plannedSeconds = planned[i];
            results[i].seconds = seconds[i];
        }
        // Gives one row a colour of its own, so that the test of the bar can tell its filled part
        // by an exact colour.
        results[1].hasColour = true;
        results[1].colour = {200, 40, 60, 255};
        return results;
    }
    // Hands the visits straight to the window, without the selector or the session commands. The
    // guid is the stored one, so Delete finds it in the database.
    void ShowSampleSession() { viewer->SetSession("S1", "Morning Routine", SampleResults()); }
    // Looks the list up anew on each call, so it still works after a test has destroyed the window
    // and opened another.
    wxListCtrl& List() {
        return *dynamic_cast<wxListCtrl*>(viewer->FindWindow(WndSessionViewer::ID_VIEWER_LIST));
    }
    wxStaticText* Heading() {
        return dynamic_cast<wxStaticText*>(viewer->FindWindow(WndSessionViewer::ID_VIEWER_HEADER));
    }
    // The heading's text as shown and as a screen reader reads it.
    std::string Header() {
        AtkObject* read = gtk_widget_get_accessible(Heading()->GetHandle());
        // The range 0 to -1 asks for the whole text. ATK returns a newly allocated string, so it
        // is copied and then freed with g_free.
        gchar* text = atk_text_get_text(ATK_TEXT(read), 0, -1);
        const std::string shown = text;
        g_free(text);
        // The label and the accessible text must agree, so each test that reads the heading also
        // checks what a screen reader gets.
        EXPECT_EQ(Heading()->GetLabelText().utf8_string(), shown);
        EXPECT_STREQ("Session", atk_object_get_name(read));
        return shown;
    }
    // The summary line as a screen reader reads it; empty while hidden.
    std::string Summary() {
        auto* line =
            dynamic_cast<wxStaticText*>(viewer->FindWindow(WndSessionViewer::ID_VIEWER_SUMMARY));
        AtkObject* read = gtk_widget_get_accessible(line->GetHandle());
        EXPECT_STREQ("Summary", atk_object_get_name(read));
        return line->IsShown() ? line->GetLabelText().utf8_string() : std::string();
    }
    bool DeleteEnabled() {
        return viewer->FindWindow(WndSessionViewer::ID_VIEWER_DELETE)->IsEnabled();
    }

    // Declared before the database and the settings, whose files lie in it: members are built in
    // this order and destroyed in reverse, so the directory outlives both.
    testing::TempDir dir;
    testing::FakeWallClock wallClock;
    Database database{dir.File("Content.sdb")};
    Settings settings{dir.File("Settings.xml"), 1920, 1080, "DejaVu Sans", wallClock};
    DialogRig rig;
    testing::SessionRig sessions;
    CountingFrameTools frame;
    std::string picked;
    std::function<void()> whilePicking;  // what the user does in the selector
    // Null until Open(). A test that destroys the window itself must reset or replace this
    // pointer, because the destructor destroys whatever it holds.
    WndSessionViewer* viewer = nullptr;
};

TEST_F(SessionViewerTest, ShowsEachVisitWithItsPictureAndPercentage) {
    Open();
    EXPECT_EQ("Session Viewer", viewer->GetTitle());
    EXPECT_FALSE(DeleteEnabled());
    ShowSampleSession();
    EXPECT_EQ("Morning Routine", Header());
    EXPECT_EQ(kSampleSummary, Summary());
    EXPECT_TRUE(DeleteEnabled());
    ASSERT_EQ(4, List().GetItemCount());
    // Every cell as a screen reader reads the row, in column order.
    const char* const rows[] = {
        "Stretch, 07:00, 10 min, 10 min, 100.00%",
        "Read the news, 07:10, 14 min, 6 min, 42.86%",
        "Water the plants, 07:16, \u2013, 20 s, 0.00%",
        "Meditate, 07:16, \u2013, 9 min 39 s, 100.00%",
    };
    for (long i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[i], ListAccessible::RowName(List(), i));
    }
    // The kind and status pictures before the name, the bar before the
    // number, each row its own.
    wxImageList* pictures = List().GetImageList(wxIMAGE_LIST_SMALL);
    ASSERT_NE(nullptr, pictures);
    const auto& cells = dynamic_cast<HistoryListCtrl&>(List());
    const auto picture = [&](long row, ResultColumn column) {
        const int index = cells.GetCellPicture(row, static_cast<long>(column));
        EXPECT_GE(index, 0) << row;
        return pictures->GetBitmap(index).ConvertToImage();
    };
    // An index of -1 means the cell has no picture.
    EXPECT_EQ(-1, cells.GetCellPicture(0, static_cast<long>(ResultColumn::RealTime)));
    // Pictures alike are drawn once: "Stretch" and "Meditate" share theirs.
    EXPECT_EQ(cells.GetCellPicture(0, 4), cells.GetCellPicture(3, 4));
    // The first column's pictures must differ although both visits count as complete, because one
    // is a timer and the other an activity of unknown kind.
    EXPECT_NE(cells.GetCellPicture(0, 0), cells.GetCellPicture(3, 0));
    // The bar of "Read the news": 42.86 % of it in the activity's colour.
    const wxImage bar = picture(1, ResultColumn::Completion);
    // Samples the bar along one line, at height 8. The colour must still be there at x = 16 and be
    // gone by x = 24, so the fill ends between the two.
    const auto colourAt = [&bar](int x) {
        return wxColour(bar.GetRed(x, 8), bar.GetGreen(x, 8), bar.GetBlue(x, 8));
    };
    EXPECT_EQ(wxColour(200, 40, 60), colourAt(4));
    EXPECT_EQ(wxColour(200, 40, 60), colourAt(16));
    EXPECT_EQ(0, bar.GetAlpha(24, 8)) << "the rest of the bar is empty";
    EXPECT_EQ(0, bar.GetAlpha(30, 8));
    // A timer's picture differs from a reminder's; an activity no list
    // holds has none, only its status.
    const wxImage timer = picture(0, ResultColumn::Activity);
    const wxImage reminder = picture(2, ResultColumn::Activity);
    const wxImage removed = picture(3, ResultColumn::Activity);
    // Compares the left 16 by 16 pixels, where the kind is drawn; the status picture lies outside
    // them. More than 20 differing pixels are asked for, so that a stray difference in edge
    // smoothing does not pass for another picture.
    long differ = 0;
    long kindPixels = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            differ += timer.GetRed(x, y) != reminder.GetRed(x, y) ||
                      timer.GetAlpha(x, y) != reminder.GetAlpha(x, y);
            kindPixels += removed.GetAlpha(x, y) != 0;
        }
    }
    EXPECT_GT(differ, 20);
    EXPECT_EQ(0, kindPixels);
    const RowStripes stripes = ThemeRowStripes();  // the theme's bands and text
    EXPECT_EQ(testing::Hex(stripes.even), testing::Hex(List().GetItemBackgroundColour(0)));
    EXPECT_EQ(testing::Hex(stripes.odd), testing::Hex(List().GetItemBackgroundColour(1)));
    EXPECT_EQ(testing::Hex(stripes.text), testing::Hex(List().GetItemTextColour(0)));
    // Searching from -1 for a selected row finds row 0, so a newly shown session has its first row
    // selected.
    EXPECT_EQ(0, List().GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
    testing::SaveScreenshot("session-viewer");
}

// The history's rows follow a theme changed while the window is open.
TEST_F(SessionViewerTest, RowsFollowTheThemeWhileOpen) {
    Open();
    ShowSampleSession();
    // GTK takes its theme from this variable in preference to the theme setting, so the change
    // below would have no effect.
    if (std::getenv("GTK_THEME") != nullptr) {
        GTEST_SKIP() << "GTK_THEME fixes the theme";
    }
    const testing::ScopedTheme theme("HighContrastInverse");
    ASSERT_TRUE(theme.Changed());
    // Read after the change, so the expected colours are those of the new theme.
    const RowStripes stripes = ThemeRowStripes();
    // A dark band proves that the theme took hold. Without this, old colours on both sides would
    // satisfy the comparisons below.
    EXPECT_LT(contrast::RelativeLuminance(stripes.odd), 0.1) << stripes.odd;
    EXPECT_EQ(testing::Hex(stripes.even), testing::Hex(List().GetItemBackgroundColour(0)));
    EXPECT_EQ(testing::Hex(stripes.odd), testing::Hex(List().GetItemBackgroundColour(1)));
    EXPECT_EQ(testing::Hex(stripes.text), testing::Hex(List().GetItemTextColour(1)));
}

TEST_F(SessionViewerTest, DeletingAsksFirstAndAFailureKeepsTheSession) {
    Open();
    ShowSampleSession();
    // Answers are scripted before the button is pressed, because the message box appears during
    // the press.
    rig.box.answers = {wxNO};
    PressButton(viewer, WndSessionViewer::ID_VIEWER_DELETE);
    EXPECT_EQ("Removal Confirmation", rig.box.shown.at(0).caption);
    EXPECT_EQ(wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, rig.box.shown.at(0).style);
    EXPECT_EQ(4, List().GetItemCount());

    // Makes the database refuse to delete S1 while everything else keeps working. The abort undoes
    // the statement, so the session stays stored.
    ASSERT_TRUE(
        database.Execute("create trigger refuse before delete on tb_session when old.c_guid='S1' "
                         "begin select raise(abort, 'refused'); end;"));
    // Two boxes are expected, the question and then the error. The record of shown boxes keeps
    // growing: 0 is the question refused above, 1 the one accepted here and 2 the error.
    rig.box.answers = {wxYES, wxOK};
    PressButton(viewer, WndSessionViewer::ID_VIEWER_DELETE);
    EXPECT_EQ("Application Error", rig.box.shown.at(2).caption);
    EXPECT_EQ(4, List().GetItemCount());
    EXPECT_EQ("S1", viewer->GetSessionGuid());

    // With the trigger gone the same press succeeds, which shows that the failed attempt left the
    // window usable.
    ASSERT_TRUE(database.Execute("drop trigger refuse;"));
    rig.box.answers = {wxYES};
    PressButton(viewer, WndSessionViewer::ID_VIEWER_DELETE);
    EXPECT_EQ(0, List().GetItemCount());
    EXPECT_EQ(kNoSessionHint, Header());
    EXPECT_FALSE(DeleteEnabled());
    std::string name;
    // Checks the store as well as the window: the session's row must really be gone.
    EXPECT_FALSE(database.GetSessionListName("S1", name));
    EXPECT_FALSE(rig.registry.HasModalDialog());
}

TEST_F(SessionViewerTest, ClosingHidesAndEmptiesTheWindow) {
    Open();
    ShowSampleSession();
    PressButton(viewer, WndSessionViewer::ID_VIEWER_CLOSE);
    EXPECT_FALSE(viewer->IsShown());
    EXPECT_EQ("", viewer->GetSessionGuid());
    EXPECT_EQ(0, List().GetItemCount());
    EXPECT_EQ(1, frame.updates);

    // Closing hides the window without destroying it, so the same object can be shown and filled
    // again.
    viewer->Show();
    ShowSampleSession();
    // Escape is given straight to the window's handler, so this part does not depend on which
    // window has the keyboard.
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    viewer->GetEventHandler()->ProcessEvent(escape);
    EXPECT_FALSE(viewer->IsShown());
    EXPECT_EQ("", viewer->GetSessionGuid());
}

// An empty viewer says what to do in its heading, greyed, and waits with the
// focus on the button that does it; a shown session takes the heading over.
TEST_F(SessionViewerTest, BeforeASessionIsChosenTheHeadingSaysHowToChooseOne) {
    Open();
    wxWindow* select = viewer->FindWindow(WndSessionViewer::ID_VIEWER_SELECT);
    testing::RunEventsUntil([&] { return select->HasFocus(); });
    EXPECT_TRUE(select->HasFocus());
    EXPECT_EQ(kNoSessionHint, Header());
    // Kept for comparison: a shown session must use another colour, and clearing the viewer must
    // bring this one back.
    const wxColour hintColour = Heading()->GetForegroundColour();
    testing::SaveScreenshot("session-viewer-empty");

    EXPECT_EQ("", Summary());
    ShowSampleSession();
    EXPECT_EQ("Morning Routine", Header());
    EXPECT_EQ(kSampleSummary, Summary());
    EXPECT_NE(hintColour, Heading()->GetForegroundColour());
    viewer->Clear();
    EXPECT_EQ(kNoSessionHint, Header());
    EXPECT_EQ("", Summary());
    EXPECT_EQ(hintColour, Heading()->GetForegroundColour());
}

// The heading is read, never typed in: the keyboard passes it by, and it
// shows any list name as it is stored, without growing the window.
TEST_F(SessionViewerTest, TheHeadingIsReadButNeverTakesTheKeyboard) {
    Open();
    ShowSampleSession();
    viewer->Raise();  // the X keyboard focus too, without a window manager
    EXPECT_FALSE(Heading()->AcceptsFocusFromKeyboard());
    wxWindow* select = viewer->FindWindow(WndSessionViewer::ID_VIEWER_SELECT);
    wxWindow* close = viewer->FindWindow(WndSessionViewer::ID_VIEWER_CLOSE);
    // Starts at the last control, so that Tab wraps round to the first. If the heading could take
    // the focus, it would get in the way in one direction or the other.
    close->SetFocus();
    ASSERT_TRUE(testing::RunEventsUntil([&] { return close->HasFocus(); }));
    wxUIActionSimulator keyboard;
    keyboard.Char(WXK_TAB);  // round from the last control to the first
    EXPECT_TRUE(testing::RunEventsUntil([&] { return select->HasFocus(); })) << "Tab from Close";
    keyboard.Char(WXK_TAB, wxMOD_SHIFT);
    EXPECT_TRUE(testing::RunEventsUntil([&] { return close->HasFocus(); }))
        << "Shift+Tab from Select Session";

    // Taken before the names change, so the loop can show that neither the window nor the button
    // beside the heading moves or grows.
    const wxRect opened = viewer->GetRect();
    const wxRect button = select->GetRect();
    // 14 characters plus 236 make 250, with an ampersand that a label could take for a mnemonic.
    const std::string longName = "Tom & Jerry's " + std::string(236, 'w');
    for (const std::string& name : {std::string("Tom & Jerry"), longName}) {
        viewer->SetSession("S1", name, {{"Stretch", "", "", 100.0f}});
        testing::SyncWithServer();
        EXPECT_EQ(name, Header()) << "no ampersand taken for a mnemonic";
        EXPECT_EQ(name, Heading()->GetToolTipText().utf8_string());
        EXPECT_EQ(opened, viewer->GetRect()) << name.size();
        EXPECT_EQ(button, select->GetRect()) << name.size();
    }
    testing::SaveScreenshot("session-viewer-long-name");
}

TEST_F(SessionViewerTest, APickedSessionIsShownThroughTheSessionCommands) {
    Open();
    picked = "";
    PressButton(viewer, WndSessionViewer::ID_VIEWER_SELECT);
    // Closing the selector without a pick must not reach the session commands.
    EXPECT_TRUE(sessions.commands.calls.empty());
    picked = "S1";
    PressButton(viewer, WndSessionViewer::ID_VIEWER_SELECT);
    // The viewer does not load the picked session itself; it asks the session commands to show it.
    EXPECT_EQ(std::vector<std::string>{"ShowSessionResults S1"}, sessions.commands.calls);
}

TEST_F(SessionViewerTest, ASessionDeletedInTheSelectorLeavesTheViewerToo) {
    // A second session, S2, whose other fields are filler. It exists so that a deletion in the
    // selector can miss or include the shown one.
    StringRegistry other("metrics_list", "");
    auto node = other.AddChild("metrics", "");
    for (const char* key :
         {"metrics_session_guid", "metrics_tasklist_name", "metrics_activity_guid",
          "metrics_activity_name", "metrics_started", "metrics_stopped", "metrics_completed"}) {
        node->AddValue(key, std::string(key) == "metrics_session_guid" ? "S2" : "x");
    }
    const struct {
        const char* name;
        std::vector<std::string> deleted;
        bool kept;
    } cases[] = {
        {"another session deleted", {"S2"}, true},
        {"the shown session deleted", {"S1"}, false},
        {"every listed session deleted", {"S1", "S2"}, false},
    };
    Open();
    for (const auto& c : cases) {
        // Puts S2 back before each case, since the first and third cases delete it.
        ASSERT_TRUE(database.ReplaceSession(other)) << c.name;
        ShowSampleSession();
        // Runs during the press of Select Session, in place of a user deleting sessions inside the
        // selector. It refers to this round's case, so it is set anew each round.
        whilePicking = [&] { database.DeleteSessions(c.deleted); };
        PressButton(viewer, WndSessionViewer::ID_VIEWER_SELECT);  // then closed unpicked
        EXPECT_EQ(c.kept ? "S1" : "", viewer->GetSessionGuid()) << c.name;
        EXPECT_EQ(c.kept ? 4 : 0, List().GetItemCount()) << c.name;
        EXPECT_EQ(c.kept, DeleteEnabled()) << c.name;
        if (!c.kept) {
            // Restores S1 for the next case and for the step after the loop.
            ASSERT_TRUE(database.ReplaceSession(SampleTree())) << c.name;
        }
    }

    // Deleted by another way while shown: Delete only forgets it, asking nothing.
    ShowSampleSession();
    database.DeleteSession("S1");
    PressButton(viewer, WndSessionViewer::ID_VIEWER_DELETE);
    // The record is not cleared in this test, so this also shows that the loop above raised no
    // message.
    EXPECT_TRUE(rig.box.shown.empty());
    EXPECT_EQ("", viewer->GetSessionGuid());
    EXPECT_FALSE(DeleteEnabled());
}

// Until the user drags a column's border the columns share the window; what
// they dragged stays, through a resize of the window and the next start.
TEST_F(SessionViewerTest, ColumnsDraggedWiderAreRemembered) {
    Open();
    ShowSampleSession();
    const auto widths = [this] {
        std::vector<int> shown;
        for (int column = 0; column < List().GetColumnCount(); ++column) {
            shown.push_back(List().GetColumnWidth(column));
        }
        return shown;
    };
    const std::vector<int> shared = widths();
    EXPECT_EQ(ResultColumnWidthsFor(viewer->GetSize().x, false), shared);
    // An empty setting means that the user has chosen no widths, and the columns share the window.
    EXPECT_EQ("", settings.GetViewerColumnWidths());

    // A drag ends: its new width is what the list holds then.
    List().SetColumnWidth(0, 210);
    wxListEvent dragged(wxEVT_LIST_COL_END_DRAG, List().GetId());
    dragged.SetEventObject(&List());
    dragged.m_col = 0;
    List().GetEventHandler()->ProcessEvent(dragged);
    // Waits for the setting instead of reading it at once, as the widths may be recorded after the
    // event has been handled.
    ASSERT_TRUE(
        testing::RunEventsUntil([this] { return !settings.GetViewerColumnWidths().empty(); }));
    // One column was dragged, yet the widths of all are stored: the others are fixed at the share
    // they had at that moment.
    std::vector<int> expected = shared;
    expected[0] = 210;
    EXPECT_EQ(ColumnWidthsText(expected), settings.GetViewerColumnWidths());
    viewer->SetClientSize(wxSize(620, 400));
    // Nothing should change here, so there is no condition to wait for; a fixed time gives a wrong
    // resize the chance to show itself.
    testing::RunEventsFor(100);
    EXPECT_EQ(expected, widths());
    // Writes out what is pending. The second Settings object below reads the file, which shows
    // that the widths were saved and not merely held in memory.
    viewer->FlushGeometry();
    Settings reread(dir.File("Settings.xml"), 1920, 1080, "DejaVu Sans", wallClock);
    EXPECT_EQ(ColumnWidthsText(expected), reread.GetViewerColumnWidths());

    testing::DestroyNow(viewer);
    viewer = nullptr;
    Open();
    ShowSampleSession();
    EXPECT_EQ(expected, widths());

    // The real time's heading says that pauses are not counted.
    wxWindow* heading = dynamic_cast<HistoryListCtrl&>(List()).HeaderWindow();
    ASSERT_NE(nullptr, heading);
    wxMouseEvent over(wxEVT_MOTION);
    // The first three widths plus 5 put the pointer 5 pixels into the fourth column, the real
    // time.
    over.m_x = expected[0] + expected[1] + expected[2] + 5;
    over.m_y = 5;
    over.SetEventObject(heading);
    heading->GetEventHandler()->ProcessEvent(over);
    EXPECT_EQ("How long the activity really ran: the time it stood paused is not counted.",
              heading->GetToolTipText().utf8_string());
    // Back over the first column, the tooltip must be empty again and not linger from the real
    // time's.
    over.m_x = 5;
    heading->GetEventHandler()->ProcessEvent(over);
    EXPECT_EQ("", heading->GetToolTipText().utf8_string());
}

// No border can be dragged from the keyboard: the rows' menu (Shift+F10)
// widens and narrows a column a step at a time, and fits them all to the
// window again; the widths are remembered as a drag's are.
TEST_F(SessionViewerTest, TheKeyboardResizesTheColumnsThroughTheRowsMenu) {
    Open();
    ShowSampleSession();
    const auto widths = [this] {
        std::vector<int> shown;
        for (int column = 0; column < List().GetColumnCount(); ++column) {
            shown.push_back(List().GetColumnWidth(column));
        }
        return shown;
    };
    // The simulator types into whichever window holds the X focus, so both that and the list's own
    // focus are needed before any key is sent.
    gdk_window_focus(gtk_widget_get_window(viewer->GetHandle()), GDK_CURRENT_TIME);
    List().SetFocus();
    ASSERT_TRUE(
        testing::RunEventsUntil([&] { return viewer->IsActive() && List().HasFocus(); }, 5000));
    wxUIActionSimulator simulator;
    // Shift+F10, then the keys of the entries, each once its menu shows.
    const auto menuKeys = [&](const std::string& keys) {
        // Set up before Shift+F10 is sent, because the menu appears while events are being run and
        // the keys have to follow it. Each key is synchronised with the server before the next, so
        // that a submenu's letter comes after the one that opens it.
        testing::WhenMenuShown answer([&simulator, keys] {
            for (const char key : keys) {
                simulator.Char(key);
                testing::SyncWithServer();
            }
        });
        List().SetFocus();
        simulator.Char(WXK_F10, wxMOD_SHIFT);
        // Done when the keys have been sent and no menu is left open; otherwise the next call
        // could type into the old menu.
        EXPECT_TRUE(testing::RunEventsUntil(
            [&] { return answer.Done() && testing::ShownMenu() == nullptr; }, 10000))
            << keys;
        testing::RunEventsFor(50);
    };
    const std::vector<int> shared = widths();
    const int step = viewer->FromDIP(24);

    menuKeys("wa");  // Wider Column › Activity
    std::vector<int> expected = shared;
    expected[0] += step;
    EXPECT_EQ(expected, widths());
    EXPECT_EQ(ColumnWidthsText(expected), settings.GetViewerColumnWidths());
    menuKeys("nr");  // Narrower Column › Real Time
    expected[3] -= step;
    EXPECT_EQ(expected, widths());
    EXPECT_EQ(ColumnWidthsText(expected), settings.GetViewerColumnWidths());
    // Never narrower than a step.
    for (int i = 0; i < 20; ++i) {
        // The width stops at exactly one step. With a step of 24, a column of 100 would go 76, 52,
        // 28 and then 24, not 4.
        viewer->ResizeColumn(2, -1);
    }
    expected[2] = step;
    EXPECT_EQ(expected, widths());
    viewer->FlushGeometry();
    EXPECT_EQ(ColumnWidthsText(expected),
              Settings(dir.File("Settings.xml"), 1920, 1080, "DejaVu Sans", wallClock)
                  .GetViewerColumnWidths());

    testing::DestroyNow(viewer);
    viewer = nullptr;
    Open();
    ShowSampleSession();
    EXPECT_EQ(expected, widths());

    // Fit Columns to Window: the columns share the window again, and no
    // width of the user's is kept.
    gdk_window_focus(gtk_widget_get_window(viewer->GetHandle()), GDK_CURRENT_TIME);
    List().SetFocus();
    ASSERT_TRUE(
        testing::RunEventsUntil([&] { return viewer->IsActive() && List().HasFocus(); }, 5000));
    menuKeys("f");
    // The window was reopened at the same size, so the shared widths must equal those measured at
    // the start.
    EXPECT_EQ(shared, widths());
    EXPECT_EQ("", settings.GetViewerColumnWidths());
}

TEST_F(SessionViewerTest, ItOpensAndShowsAgainWhereItStoodLast) {
    Open();
    EXPECT_EQ(wxPoint(40, 40), viewer->GetPosition());
    EXPECT_EQ(wxSize(500, 400), viewer->GetClientSize());
    viewer->SetPosition(wxPoint(90, 70));
    viewer->SetClientSize(wxSize(520, 380));
    // The X server applies a move later, so closing at once could record the old position.
    testing::RunEventsUntil([this] { return viewer->GetPosition() == wxPoint(90, 70); });
    viewer->Close();
    EXPECT_FALSE(viewer->IsShown());
    EXPECT_EQ(90, settings.GetSessionWindowPosX());
    EXPECT_EQ(380, settings.GetSessionWindowSizeY());

    // Shows the same window object again; it must come back where it stood and not at the place it
    // was created with.
    testing::ShowAndSettle(viewer);
    EXPECT_EQ(wxPoint(90, 70), viewer->GetPosition());
    EXPECT_EQ(wxSize(520, 380), viewer->GetClientSize());
}

TEST_F(SessionViewerTest, OnlyTheNormalPlacementIsRemembered) {
    Open();
    viewer->SetSize(120, 90, 560, 420);
    EXPECT_TRUE(testing::RunEventsUntil([&] { return viewer->GetSize() == wxSize(560, 420); }));
    testing::SyncWithServer();
    viewer->SaveGeometry();
    viewer->FlushGeometry();
    EXPECT_FALSE(settings.GetSessionWindowMaximized());
    EXPECT_EQ(560, settings.GetSessionWindowSizeX());
    EXPECT_EQ(420, settings.GetSessionWindowSizeY());

    // The test's X server has no window manager to maximize a window.
    viewer->SavePlacement(true, wxRect(0, 0, 1920, 1080));
    viewer->FlushGeometry();
    EXPECT_TRUE(settings.GetSessionWindowMaximized());
    EXPECT_EQ(560, settings.GetSessionWindowSizeX());
    Settings reread(dir.File("Settings.xml"), 1920, 1080, "DejaVu Sans", wallClock);
    EXPECT_TRUE(reread.GetSessionWindowMaximized());
    EXPECT_EQ(560, reread.GetSessionWindowSizeX());
    EXPECT_TRUE((WndSessionViewer::StyleFor(false) & wxMAXIMIZE_BOX) != 0);

    // A settings file that cannot be written is reported, once for many
    // moves that each settled.
    ASSERT_EQ(0, ::mkdir(dir.File("blocked").c_str(), 0700));
    Settings blocked(dir.File("blocked"), 1920, 1080, "DejaVu Sans", wallClock);
    testing::DestroyNow(viewer);
    viewer = new WndSessionViewer(nullptr, wxPoint(40, 40), wxSize(500, 400),
                                  WndSessionViewer::StyleFor(false), blocked, database,
                                  rig.messages, sessions.commands, frame);
    // Drops earlier messages, so that the count below covers just the three failing saves.
    rig.box.shown.clear();
    for (int move = 0; move < 3; ++move) {
        viewer->SaveGeometry();
        viewer->FlushGeometry();
    }
    ASSERT_EQ(1u, rig.box.shown.size());
    EXPECT_EQ("Unable to save application settings.", rig.box.shown[0].message);
}

}  // namespace
}  // namespace quillmark
