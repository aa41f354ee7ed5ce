/*
 * Opens the session selector over a database and settings file in a temporary folder and checks
 * what the user would see: rows, selection, status line, message boxes and exported files. A test
 * fills the store, opens the dialog through the fixture, then drives it with button presses, menu
 * events or simulated keys. Answers to message boxes are queued in `rig.box.answers` before the
 * command that asks, and the questions are read back from `rig.box.shown`; the file chooser is
 * replaced by a similar queue in most of the export tests. Popup menus and the toolkit's chooser
 * block their caller, so the code that answers them is set up before they are opened.
 */
#include "ui/WndSessionSelector.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <wx/progdlg.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <thread>
#include <utility>
#include <vector>

#include "model/StringRegistry.h"
#include "store/Database.h"
#include "store/Settings.h"
#include "tests/DialogRig.h"
#include "tests/FakeWallClock.h"
#include "tests/HistoryRows.h"
#include "tests/MenuShown.h"
#include "tests/ModalProbe.h"
#include "tests/TempDir.h"
#include "ui/ListAccessible.h"
#include "util/FileUtility.h"

namespace quillmark {
namespace {

using testing::DialogRig;
using testing::PressButton;

// A session of one visit per activity name, each 25 minutes after the last.
void SaveSession(Database& database, const std::string& guid, const std::string& list,
                 const std::string& started, const std::vector<std::string>& activities) {
    // Builds one "metrics" child per activity under a single root, with the session's guid and
    // list name repeated on each. Start and stop are both `started`, so every duration is zero,
    // which is why the rows in the export test end in 100,0,0.
    StringRegistry root("metrics_list", "");
    for (const auto& name : activities) {
        auto node = root.AddChild("metrics", "");
        node->AddValue("metrics_session_guid", guid);
        node->AddValue("metrics_tasklist_name", list);
        node->AddValue("metrics_activity_guid", "A-" + name);
        node->AddValue("metrics_activity_name", name);
        node->AddValue("metrics_started", started);
        node->AddValue("metrics_stopped", started);
        node->AddValue("metrics_completed", "100");
    }
    // A failed ASSERT leaves only this helper: the calling test is marked failed but runs on with
    // the session missing.
    ASSERT_TRUE(database.SaveSession(root));
}

// The fixture owns the dialog and all it refers to. A test saves its history, opens the dialog
// once and then works through the helpers, which look up controls in `selector` and so need an
// open dialog.
class SessionSelectorTest : public ::testing::Test {
protected:
    // Saved oldest first, so the newest-first list shows S4, S3, S2, S1 as rows 0 to 3. S1 and S3
    // share a list name, so that "Morning" matches exactly two sessions, and S4's name holds a
    // comma and quotes to exercise the quoting of the export.
    void SaveHistory() {
        SaveSession(database, "S1", "Morning Routine", "2019-03-04 07:00:00", {"Stretch", "Read"});
        SaveSession(database, "S2", "Evening Wind-down", "2019-03-20 21:30:00", {"Tidy"});
        SaveSession(database, "S3", "Morning Routine", "2019-05-01 07:05:00", {"Stretch"});
        SaveSession(database, "S4", "Deep Work, \"Focus\"", "2020-01-06 09:00:00",
                    {"Plan", "Write"});
    }

    // Overwrites `selector` without destroying the dialog it named, so a test that opens a second
    // one must call DestroyNow on the first.
    WndSessionSelector& Open(WndSessionSelector::ExportPathChooser chooser = nullptr) {
        selector =
            new WndSessionSelector(nullptr, database, rig.messages, settings, std::move(chooser));
        testing::ShowAndSettle(selector);
        return *selector;
    }
    // A chooser that answers `chosen` in turn, then cancels, and records
    // where it opened (folder, name) each time.
    WndSessionSelector& OpenWithChooser() {
        // The queue and the record are read when the chooser is called, not when the dialog is
        // opened, so a test can refill `chosen` before each export. An empty string is what the
        // dialog takes for a cancel.
        return Open([this](wxWindow*, const std::string& folder, const std::string& name) {
            opened.emplace_back(folder, name);
            if (chosen.empty()) {
                return std::string();
            }
            const std::string next = chosen.front();
            chosen.pop_front();
            return next;
        });
    }
    // The body runs before the members are destroyed, so the dialog goes while the database,
    // messages and settings it refers to still exist.
    ~SessionSelectorTest() override { testing::DestroyNow(selector); }

    // Looked up by id at each call, so the result follows `selector` to a reopened dialog. A
    // reference kept from before would dangle.
    wxListCtrl& List() {
        return *dynamic_cast<wxListCtrl*>(
            selector->FindWindow(WndSessionSelector::ID_SELECTOR_LIST));
    }
    // The row's date and list, as the compact history shows them.
    std::string Row(long row) {
        // Right only while Date and List are the first two columns shown. The compact history puts
        // both in one cell, which is read with Cell(row, 0).
        return List().GetItemText(row, 0).utf8_string() + " - " +
               List().GetItemText(row, 1).utf8_string();
    }
    std::string Cell(long row, int column) { return List().GetItemText(row, column).utf8_string(); }
    // Starting at -1 searches from the first row. The result is -1 when no row is selected.
    long Selected() { return List().GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); }
    void Select(long row) {
        List().SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    // The status line has no id among those of the dialog, so it is told from other static texts
    // by its accessible name. Only direct children of the dialog are searched.
    wxStaticText* StatusLine() {
        for (wxWindow* child : selector->GetChildren()) {
            auto* text = dynamic_cast<wxStaticText*>(child);
            if (text != nullptr && gtk_widget_get_accessible(text->GetHandle()) != nullptr &&
                std::string(atk_object_get_name(gtk_widget_get_accessible(text->GetHandle()))) ==
                    "Status") {
                return text;
            }
        }
        return nullptr;
    }
    std::string Status() {
        wxStaticText* line = StatusLine();
        return line != nullptr ? line->GetLabelText().utf8_string() : "<none>";
    }
    void Filter(const std::string& text) {
        for (wxWindow* child : selector->GetChildren()) {
            auto* field = dynamic_cast<wxTextCtrl*>(child);
            // The filter field is taken to be the writable text field. ChangeValue sends no text
            // event, so the filter takes effect through the button pressed below and not while the
            // text is set.
            if (field != nullptr && !field->HasFlag(wxTE_READONLY)) {
                field->ChangeValue(wxString::FromUTF8(text));
            }
        }
        PressButton(selector, WndSessionSelector::ID_SELECTOR_FILTER);
    }
    void Menu(int id) {
        // Hands the command straight to the dialog, with no menu opened. ProcessEvent returns once
        // the handler is done, so any message box has been answered by then and its answer must be
        // queued beforehand.
        wxCommandEvent event(wxEVT_MENU, id);
        selector->GetEventHandler()->ProcessEvent(event);
    }

    // Members are built in this order and destroyed in reverse. The folder must come before the
    // database and settings whose files lie in it, and the clock before the settings that take it.
    testing::TempDir dir;
    Database database{dir.File("Content.sdb")};
    testing::FakeWallClock wallClock;
    Settings settings{dir.File("Settings.xml"), 1280, 1024, "DejaVu Sans", wallClock};
    DialogRig rig;
    std::deque<std::string> chosen;  // the chooser's answers in turn; then a cancel
    std::vector<std::pair<std::string, std::string>> opened;  // (folder, name) of each
    WndSessionSelector* selector = nullptr;
};

TEST_F(SessionSelectorTest, AnEmptyHistoryOffersNothingToView) {
    Open();
    EXPECT_EQ("Session Selector", selector->GetTitle());
    EXPECT_EQ(0, List().GetItemCount());
    EXPECT_EQ("Session history: 0 results found.", Status());
    // With no row there is nothing to view or to export, so both buttons must be off.
    EXPECT_FALSE(selector->FindWindow(WndSessionSelector::ID_SELECTOR_VIEW)->IsEnabled());
    EXPECT_FALSE(selector->FindWindow(WndSessionSelector::ID_SELECTOR_EXPORT)->IsEnabled());
}

TEST_F(SessionSelectorTest, ListsNewestFirstAndPicksTheSessionViewed) {
    SaveHistory();
    Open();
    ASSERT_EQ(4, List().GetItemCount());
    EXPECT_EQ("2020-01-06 09:00:00 - Deep Work, \"Focus\"", Row(0));
    EXPECT_EQ("Session history: 4 results found.", Status());
    EXPECT_EQ(0, Selected());
    testing::SaveScreenshot("session-selector");

    // The parts between commas must all match, whatever their case: "2019" leaves S1, S2 and S3,
    // and "morning" then leaves S3 and S1. Matching either part would list three.
    Filter("2019, morning");
    ASSERT_EQ(2, List().GetItemCount());
    EXPECT_EQ("2019-05-01 07:05:00 - Morning Routine", Row(0));
    EXPECT_EQ("Session history: 2 results found.", Status());

    // Row 1 of the filtered list is S1. The activated event is what a double click or Enter on a
    // row sends, and it must both close the dialog with wxID_OK and leave the guid to be read.
    Select(1);
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, WndSessionSelector::ID_SELECTOR_LIST);
    activated.SetEventObject(&List());
    List().GetEventHandler()->ProcessEvent(activated);
    EXPECT_EQ(wxID_OK, selector->GetReturnCode());
    EXPECT_EQ("S1", selector->GetSelectedSessionGuid());
}

TEST_F(SessionSelectorTest, DeletingSelectsTheRowAboveAndAnsweringNoKeepsAll) {
    SaveHistory();
    Open();
    // Row 2 is S2. After the "yes" below, S3 above it is selected at row 1 and S1 moves up to row
    // 2.
    Select(2);
    rig.box.answers = {wxNO};
    Menu(WndSessionSelector::ID_SELECTOR_DELETE_SELECTED);
    EXPECT_EQ(4, List().GetItemCount());
    EXPECT_EQ("Removal Confirmation", rig.box.shown.at(0).caption);
    EXPECT_EQ("Are you sure you'd like to permanently remove this saved session data?",
              rig.box.shown.at(0).message);
    // No is the default button, so a stray Enter deletes nothing.
    EXPECT_EQ(wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, rig.box.shown.at(0).style);

    rig.box.answers = {wxYES};
    Menu(WndSessionSelector::ID_SELECTOR_DELETE_SELECTED);
    ASSERT_EQ(3, List().GetItemCount());
    EXPECT_EQ(1, Selected());
    EXPECT_EQ("2019-05-01 07:05:00 - Morning Routine", Row(1));
    EXPECT_EQ("2019-03-04 07:00:00 - Morning Routine", Row(2));

    // The only match of a filter: every session is listed again.
    Filter("2019-05");
    // S3 alone matches. Deleting it would leave the filtered list empty, so the two sessions left,
    // S4 and S1, are shown and counted instead.
    rig.box.answers = {wxYES};
    Menu(WndSessionSelector::ID_SELECTOR_DELETE_SELECTED);
    EXPECT_EQ(2, List().GetItemCount());
    EXPECT_EQ("Session history: 2 results found.", Status());
}

TEST_F(SessionSelectorTest, TheKeyboardOpensTheMenuAtTheSelectedRowAndDeleteAsksFirst) {
    SaveHistory();
    Open();
    // Simulated keys go to whichever window has the keyboard, so the test asks for the focus and
    // waits until the dialog is active before it sends one.
    gdk_window_focus(gtk_widget_get_window(selector->GetHandle()), GDK_CURRENT_TIME);
    List().SetFocus();
    ASSERT_TRUE(testing::RunEventsUntil([&] { return selector->IsActive(); }, 5000));
    Select(2);
    wxUIActionSimulator simulator;

    // Shift+F10 (and the Menu key alike), then the submenu's mnemonics:
    // "Delete Session Data", "Selected Session".
    wxRect row;
    // The row's place is taken in screen coordinates, as the menu's origin is, so that the two can
    // be compared later.
    ASSERT_TRUE(List().GetItemRect(2, row));
    const wxPoint rowOnScreen = List().ClientToScreen(row.GetPosition());
    wxPoint menuAt;
    // The menu holds up its caller until it closes, so its keys must come from a probe set up
    // before Shift+F10 is sent. Returning false means the menu is not there yet; returning true
    // ends the probe.
    testing::ModalProbe answerMenu([&] {
        GtkWidget* menu = testing::ShownMenu();
        if (menu == nullptr) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return false;
        }
        gdk_window_get_origin(gtk_widget_get_window(menu), &menuAt.x, &menuAt.y);
        simulator.Char('d');
        // The second key belongs to the submenu, so the first must have been dealt with before it
        // is sent.
        testing::SyncWithServer();
        simulator.Char('s');
        return true;
    });
    rig.box.answers = {wxYES};
    simulator.Char(WXK_F10, wxMOD_SHIFT);
    ASSERT_TRUE(testing::RunEventsUntil([&] { return !rig.box.shown.empty(); }, 10000));
    EXPECT_TRUE(answerMenu.Done());
    // The menu should open at the row's lower edge, give or take one row's height.
    EXPECT_NEAR(rowOnScreen.y + row.height, menuAt.y, row.height) << "at the row, not the pointer";
    EXPECT_EQ("Removal Confirmation", rig.box.shown.at(0).caption);
    ASSERT_TRUE(testing::RunEventsUntil([&] { return List().GetItemCount() == 3; }));
    EXPECT_EQ(1, Selected());

    // The Delete key asks the same question; No keeps the session.
    rig.box.answers = {wxNO, wxYES};
    for (int answer = 0; answer < 2; ++answer) {
        List().SetFocus();
        simulator.Char(WXK_DELETE);
        // One box has been shown already, so the first Delete brings the count to 2 and the second
        // to 3. The first is answered with No and the second with Yes, which removes row 1 and
        // leaves row 0 selected.
        ASSERT_TRUE(testing::RunEventsUntil(
            [&] { return rig.box.shown.size() == 2u + static_cast<size_t>(answer); }, 5000));
    }
    EXPECT_EQ("Are you sure you'd like to permanently remove this saved session data?",
              rig.box.shown.back().message);
    EXPECT_TRUE(testing::RunEventsUntil([&] { return List().GetItemCount() == 2; }));
    EXPECT_EQ(0, Selected());
}

TEST_F(SessionSelectorTest, ARefusedDeletionIsReportedAndTheSessionStaysListed) {
    SaveHistory();
    // The trigger aborts the deletion inside the database, and only for S3, so the dialog meets a
    // real refusal by the store.
    ASSERT_TRUE(
        database.Execute("create trigger refuse before delete on tb_session_metrics when "
                         "old.c_guid_session='S3' begin select raise(abort, 'refused'); end;"));
    Open();
    Select(1);
    // Row 1 is S3. The first answer confirms the deletion and the second closes the error box that
    // follows.
    rig.box.answers = {wxYES, wxOK};
    Menu(WndSessionSelector::ID_SELECTOR_DELETE_SELECTED);
    ASSERT_EQ(2u, rig.box.shown.size());
    EXPECT_EQ("Application Error", rig.box.shown[1].caption);
    EXPECT_EQ("Unable to delete session data.  The session history was left as it was.",
              rig.box.shown[1].message);
    EXPECT_EQ(4, List().GetItemCount());
    EXPECT_EQ("2019-05-01 07:05:00 - Morning Routine", Row(1));
    EXPECT_EQ(1, Selected());
    // The question and the error box must both have left the registry of modal dialogs.
    EXPECT_FALSE(rig.registry.HasModalDialog());
}

TEST_F(SessionSelectorTest, DeletingAllListedRemovesOnlyTheFilteredSessions) {
    SaveHistory();
    Open();
    Filter("Morning");
    rig.box.answers = {wxYES};
    Menu(WndSessionSelector::ID_SELECTOR_DELETE_ALL);
    EXPECT_EQ("Are you sure you'd like to permanently remove ALL (2) listed session results?",
              rig.box.shown.at(0).message);
    EXPECT_EQ(wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, rig.box.shown.at(0).style);
    // The filter's two matches, S3 and S1, are gone. With no match left the list goes back to the
    // remaining sessions, S4 and S2.
    ASSERT_EQ(2, List().GetItemCount());
    EXPECT_EQ("2020-01-06 09:00:00 - Deep Work, \"Focus\"", Row(0));
    EXPECT_EQ("2019-03-20 21:30:00 - Evening Wind-down", Row(1));
}

// The export says where it went in the status line, with no box; the
// next filter shows the count of results again.
TEST_F(SessionSelectorTest, ExportsTheListedSessionsToTheChosenFileAndSaysSo) {
    SaveHistory();
    OpenWithChooser();
    Filter("2020");
    // Typed without an extension; the file is expected as history.csv.
    chosen = {dir.File("history")};
    PressButton(selector, WndSessionSelector::ID_SELECTOR_EXPORT);
    // One line per activity, with the session's values repeated. Lines end in CR LF, a field
    // holding a comma or quotes is quoted, and quotes inside it are doubled.
    EXPECT_EQ(
        "session_started,list,activity,started,stopped,percent_completed,duration_seconds,"
        "session_duration_seconds\r\n"
        "2020-01-06 09:00:00,\"Deep Work, \"\"Focus\"\"\",Plan,2020-01-06 09:00:00,"
        "2020-01-06 09:00:00,100,0,0\r\n"
        "2020-01-06 09:00:00,\"Deep Work, \"\"Focus\"\"\",Write,2020-01-06 09:00:00,"
        "2020-01-06 09:00:00,100,0,0\r\n",
        testing::ReadBytes(dir.File("history.csv")));
    // Neither a confirmation nor an error box may appear: the file did not exist before and
    // success is told in the status line.
    EXPECT_TRUE(rig.box.shown.empty());
    EXPECT_EQ("Exported 1 session to history.csv", Status());
    ASSERT_EQ(1u, opened.size());
    EXPECT_EQ("Session History.csv", opened[0].second);
    testing::SaveScreenshot("session-selector-exported");

    Filter("");
    // The ampersand would be taken for a mnemonic mark in a label, so it is read back whole only
    // if the dialog escapes it.
    chosen = {dir.File("all & more.csv")};
    PressButton(selector, WndSessionSelector::ID_SELECTOR_EXPORT);
    EXPECT_EQ("Exported 4 sessions to all & more.csv", Status());
    Filter("Morning");
    EXPECT_EQ("Session history: 2 results found.", Status());

    // A long name ends in an ellipsis: the window keeps its size and the
    // buttons beside the status their place (the whole text is read).
    const wxSize size = selector->GetSize();
    // The name has 154 characters, which is too wide for the status line yet within the 255 bytes
    // that common Linux file systems allow.
    const std::string longName = std::string(150, 'n') + ".csv";
    chosen = {dir.File(longName)};
    PressButton(selector, WndSessionSelector::ID_SELECTOR_EXPORT);
    EXPECT_EQ("Exported 2 sessions to " + longName, Status());
    // A label asking for too much room would move the buttons only when the sizers run again, so a
    // layout is forced and given time before anything is measured.
    selector->Layout();
    testing::RunEventsFor(200);
    EXPECT_EQ(size, selector->GetSize());
    const wxRect view = selector->FindWindow(WndSessionSelector::ID_SELECTOR_VIEW)->GetRect();
    EXPECT_LE(view.GetRight(), selector->GetClientSize().x);
    EXPECT_LE(StatusLine()->GetRect().GetRight(),
              selector->FindWindow(WndSessionSelector::ID_SELECTOR_EXPORT)->GetRect().GetLeft());
}

// The folder every export's chooser opens in: the one last exported into,
// kept in the settings file, while it is there; else (no Documents folder
// named in this test's home) the home folder, never the working folder.
TEST_F(SessionSelectorTest, TheChooserOpensWhereTheLastExportWent) {
    SaveHistory();
    const std::string home = std::getenv("HOME");
    const std::string sheets = dir.File("sheets");
    ASSERT_EQ(0, ::mkdir(sheets.c_str(), 0700));
    OpenWithChooser();
    // Runs one export with the given chooser answers and returns the folder in which the chooser
    // first opened. That folder depends on the exports before, so the effect of one call shows in
    // the next: exporting into `sheets` still returns the home folder, and only the following call
    // returns `sheets`. The queued wxOK closes the error box of the export that fails.
    const auto openedIn = [this](std::deque<std::string> answers) {
        chosen = std::move(answers);
        opened.clear();
        rig.box.answers = {wxOK};
        PressButton(selector, WndSessionSelector::ID_SELECTOR_EXPORT);
        rig.box.shown.clear();
        return opened.empty() ? std::string("<not opened>") : opened[0].first;
    };
    EXPECT_EQ(home, openedIn({}));
    EXPECT_EQ(home, openedIn({dir.File("no-such-folder/history")}));  // a failure
    EXPECT_EQ(home, openedIn({sheets + "/history"}));                 // exported there
    EXPECT_EQ(sheets, openedIn({}));
    // A second Settings object reads the file anew, so this holds only if the folder was written
    // to disk and not just kept in memory.
    EXPECT_EQ(sheets,
              Settings(dir.File("Settings.xml"), 1280, 1024, "X", wallClock).GetLastExportFolder())
        << "kept in the file";
    EXPECT_EQ("", settings.GetLastBackupFolder()) << "the backup's folder is its own";
    // The exported file has to go first, as rmdir refuses a folder that is not empty.
    ASSERT_EQ(0, std::remove((sheets + "/history.csv").c_str()));
    ASSERT_EQ(0, ::rmdir(sheets.c_str()));
    EXPECT_EQ(home, openedIn({}));  // gone: the next folder down
}

TEST_F(SessionSelectorTest, AnExistingFileIsReplacedOnlyAfterAskingWhateverNameWasTyped) {
    SaveHistory();
    OpenWithChooser();
    Filter("2020");
    const std::string existing = dir.File("history.csv");
    const std::string question =
        "The file \"history.csv\" already exists.  Would you like to replace it?";
    // (the name typed, another typed after a "no")
    const std::pair<std::string, std::string> names[] = {{"history", "other"},
                                                         {"history.csv", "another.csv"}};
    // Both typed names lead to history.csv, so the question must be asked about the final name.
    // Each pass uses its own second name; sharing one would make the second pass find the first
    // one's file and ask again.
    for (const auto& [name, other] : names) {
        // Written anew in each pass, because the "yes" at the end of the pass before has replaced
        // it.
        ASSERT_TRUE(testing::WriteBytes(existing, "a sheet of the user's, kept byte for byte"));
        // "No" goes back to the chooser, where the file is, with its name;
        // a cancel there ends the export.
        chosen = {dir.File(name)};
        opened.clear();
        rig.box.answers = {wxNO};
        PressButton(selector, WndSessionSelector::ID_SELECTOR_EXPORT);
        ASSERT_EQ(1u, rig.box.shown.size()) << name;
        EXPECT_EQ("Replace File", rig.box.shown[0].caption);
        EXPECT_EQ(question, rig.box.shown[0].message);
        EXPECT_EQ(wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, rig.box.shown[0].style)
            << "a stray Enter keeps the file";
        // The chooser opened twice: once for the export and once after the "no", when the empty
        // queue cancelled it.
        ASSERT_EQ(2u, opened.size()) << name;
        // The folder and the suggested name are those of the refused file, with its extension even
        // when "history" was typed.
        EXPECT_EQ(std::make_pair(dir.Path(), std::string("history.csv")), opened[1]) << name;
        EXPECT_EQ("a sheet of the user's, kept byte for byte", testing::ReadBytes(existing))
            << name;
        EXPECT_EQ("Session history: 1 result found.", Status()) << "nothing was exported";

        // "No", then another name: exported there, the first file kept.
        rig.box.shown.clear();
        // The first name meets the existing file and is refused; the second is free, so only one
        // question is asked.
        chosen = {dir.File(name), dir.File(other)};
        rig.box.answers = {wxNO};
        PressButton(selector, WndSessionSelector::ID_SELECTOR_EXPORT);
        EXPECT_EQ(1u, rig.box.shown.size()) << name;
        EXPECT_EQ("a sheet of the user's, kept byte for byte", testing::ReadBytes(existing));
        // Adds the extension only where it is missing: "other" becomes "other.csv", and
        // "another.csv" stays as it is.
        const std::string otherFile = WithExtension(other, ".csv");
        // With a start position of 0, rfind can match only at the beginning, so 0 means that the
        // file starts with the heading line.
        EXPECT_EQ(0u, testing::ReadBytes(dir.File(otherFile)).rfind("session_started,", 0));
        EXPECT_EQ("Exported 1 session to " + otherFile, Status());

        rig.box.shown.clear();
        chosen = {dir.File(name)};
        rig.box.answers = {wxYES};
        PressButton(selector, WndSessionSelector::ID_SELECTOR_EXPORT);
        ASSERT_EQ(1u, rig.box.shown.size()) << name;  // the question, and no error after it
        EXPECT_EQ(question, rig.box.shown[0].message);
        EXPECT_EQ(0u, testing::ReadBytes(existing).rfind("session_started,", 0)) << name;
        rig.box.shown.clear();
        // Filtering again replaces the "Exported" text in the status line with the count of
        // results, which the next pass expects to find.
        Filter("2020");
    }
}

TEST_F(SessionSelectorTest, AFailedExportSaysWhichFileAndWhy) {
    SaveHistory();
    OpenWithChooser();
    // The folder does not exist, so writing fails. The detail must name the file with its
    // extension added, followed by the system's reason.
    chosen = {dir.File("no-folder/history")};
    PressButton(selector, WndSessionSelector::ID_SELECTOR_EXPORT);
    ASSERT_EQ(1u, rig.box.shown.size());
    EXPECT_EQ("Application Error", rig.box.shown[0].caption);
    EXPECT_EQ("Unable to export the session history.", rig.box.shown[0].message);
    EXPECT_EQ("File: " + dir.File("no-folder/history.csv") + "\nReason: No such file or directory",
              rig.box.shown[0].detail);
    // A failed export leaves the status line as it was.
    EXPECT_EQ("Session history: 4 results found.", Status());
}

TEST_F(SessionSelectorTest, TheExportFileChooserIsARegisteredModalDialog) {
    SaveHistory();
    settings.SetLastExportFolder(dir.Path());
    // Opened without a chooser of the test's own, so that the toolkit's real file dialog is shown.
    Open();
    int registered = -1;
    std::string folder;
    // Set up before the button is pressed, since the press does not return until the file dialog
    // has been closed. The probe closes it with a cancel, without which the test would hang there.
    testing::ModalProbe probe([&] {
        GtkWidget* chooser = testing::ShownFileChooser();
        if (chooser == nullptr) {
            return false;
        }
        // GTK returns a newly allocated string, so it is copied and then freed.
        gchar* current = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(chooser));
        if (current == nullptr) {
            return false;  // not yet ready
        }
        folder = current;
        g_free(current);
        // Counted while the file dialog is still up; after the response the entry would be gone.
        registered = rig.registry.GetCount();
        gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
        return true;
    });
    PressButton(selector, WndSessionSelector::ID_SELECTOR_EXPORT);
    ASSERT_TRUE(probe.Done());
    EXPECT_EQ(1, registered);
    EXPECT_EQ(dir.Path(), folder) << "the folder last exported into";
    EXPECT_FALSE(rig.registry.HasModalDialog());
    EXPECT_TRUE(rig.box.shown.empty());
}

TEST_F(SessionSelectorTest, TheProgressWindowOfALongDeletionIsRegisteredWhileShown) {
    std::vector<testing::HistorySession> sessions;
    for (int i = 0; i < 2100; ++i) {  // enough for the progress window
        sessions.push_back({"G" + std::to_string(i), "Morning", "2021-01-01 07:00:00", {}});
    }
    // Written straight into the file the fixture's database has open, and before the dialog lists
    // it.
    ASSERT_TRUE(testing::WriteHistory(dir.File("Content.sdb"), sessions));
    Open();
    // The window shows and goes within one handler, with no event loop of
    // the test's turning in between: watch the registry's entries instead.
    std::vector<std::pair<int, bool>> entries;  // (count, a progress window shown)
    // Called at each change of the registry, so one entry is recorded when a modal window is added
    // and one when it is removed. The flag tells the progress window from the message box.
    const int handler = rig.registry.AddChangeHandler([&] {
        bool shown = false;
        for (wxWindow* window : wxTopLevelWindows) {
            shown =
                shown || (dynamic_cast<wxProgressDialog*>(window) != nullptr && window->IsShown());
        }
        entries.emplace_back(rig.registry.GetCount(), shown);
    });
    rig.box.answers = {wxYES};
    Menu(WndSessionSelector::ID_SELECTOR_DELETE_ALL);
    // The handler refers to locals of this test while the registry lives on in the fixture, so it
    // has to be removed before the test ends.
    rig.registry.RemoveChangeHandler(handler);
    // The question's box, then the progress window while it is up.
    EXPECT_EQ((std::vector<std::pair<int, bool>>{{1, false}, {0, false}, {1, true}, {0, true}}),
              entries);
    EXPECT_FALSE(rig.registry.HasModalDialog());
    EXPECT_EQ("Session history: 0 results found.", Status());
}

// Sessions of different lengths and results, for the columns.
void SaveTimedHistory(const std::string& path) {
    // By length: LONG 95 min (90 + 5), MID 40 min, SHORT 45 s. By completion: SHORT 100, LONG 60
    // (the mean of 100 and 20), MID 50. By date, newest first: MID, SHORT, LONG. The three orders
    // differ, so a test can tell which sort is in force.
    ASSERT_TRUE(testing::WriteHistory(
        path, {{"LONG",
                "Evening",
                "2019-03-01 18:00:00",
                {{"Read", "2019-03-01 18:00:00", "2019-03-01 19:30:00", "100"},
                 {"Tidy", "2019-03-01 19:30:00", "2019-03-01 19:35:00", "20"}}},
               {"SHORT",
                "Morning",
                "2019-03-02 07:00:00",
                {{"Stretch", "2019-03-02 07:00:00", "2019-03-02 07:00:45", "100"}}},
               {"MID",
                "Deep Work",
                "2019-03-03 09:00:00",
                {{"Plan", "2019-03-03 09:00:00", "2019-03-03 09:40:00", "50"}}}}));
}

// Returns the headings of the columns now shown, from left to right. The mask has to ask for the
// text, or GetColumn does not fill it in.
std::vector<std::string> Headings(wxListCtrl& list) {
    std::vector<std::string> headings;
    for (int column = 0; column < list.GetColumnCount(); ++column) {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        list.GetColumn(column, item);
        headings.push_back(item.GetText().utf8_string());
    }
    return headings;
}

TEST_F(SessionSelectorTest, ColumnsShowEachSessionsSumsAndAreReadInOrder) {
    SaveTimedHistory(dir.File("Content.sdb"));
    Open();
    EXPECT_EQ((std::vector<std::string>{"Date", "List", "Duration", "Activities", "Completion"}),
              Headings(List()));
    ASSERT_EQ(3, List().GetItemCount());
    // A screen reader reads every cell of a row, in order.
    EXPECT_EQ("2019-03-03 09:00:00, Deep Work, 40 min, 0 of 1, 50.00%",
              ListAccessible::RowName(List(), 0));
    EXPECT_EQ("2019-03-01 18:00:00, Evening, 1 h 35 min, 1 of 2, 60.00%",
              ListAccessible::RowName(List(), 2));
    // The widths share the list; the numbers stand flush right.
    int total = 0;
    for (int column = 0; column < List().GetColumnCount(); ++column) {
        total += List().GetColumnWidth(column);
    }
    EXPECT_NEAR(selector->GetSize().x - 32, total, 1);
    wxListItem duration;
    duration.SetMask(wxLIST_MASK_FORMAT);
    List().GetColumn(2, duration);
    EXPECT_EQ(wxLIST_FORMAT_RIGHT, duration.GetAlign());
    testing::SaveScreenshot("session-selector-columns");
}

TEST_F(SessionSelectorTest, TheKeyboardAndTheHeadingsSortAndChooseTheColumnsWhichAreRemembered) {
    SaveTimedHistory(dir.File("Content.sdb"));
    Open();
    gdk_window_focus(gtk_widget_get_window(selector->GetHandle()), GDK_CURRENT_TIME);
    List().SetFocus();
    ASSERT_TRUE(testing::RunEventsUntil([&] { return selector->IsActive(); }, 5000));
    Select(1);  // Morning
    wxUIActionSimulator simulator;
    // Shift+F10, then "Sort By", then the entry's mnemonic.
    const auto menuKeys = [&](char submenu, char entry) {
        // Armed before Shift+F10 is sent, because the menu blocks until it is closed. The two
        // letters are captured by value and sent one after the other, the second once the submenu
        // can take it.
        testing::WhenMenuShown answer([&, submenu, entry] {
            simulator.Char(submenu);
            testing::SyncWithServer();
            simulator.Char(entry);
        });
        List().SetFocus();
        simulator.Char(WXK_F10, wxMOD_SHIFT);
        // Waits for the menu to be gone as well, so that the next call cannot take the old one for
        // its own.
        EXPECT_TRUE(testing::RunEventsUntil(
            [&] { return answer.Done() && testing::ShownMenu() == nullptr; }, 10000))
            << submenu << entry;
        testing::RunEventsFor(50);
    };
    // Joins the second column of all rows from the top, so it gives list names only while List is
    // the second column shown.
    const auto order = [&] {
        std::string rows;
        for (long row = 0; row < List().GetItemCount(); ++row) {
            rows += (rows.empty() ? "" : " ") + Cell(row, 1);
        }
        return rows;
    };
    ASSERT_EQ("Deep Work Morning Evening", order());

    menuKeys('b', 'u');  // Duration: the longest first
    EXPECT_EQ("Evening Deep Work Morning", order());
    // "Morning" moved from row 1 to row 2, so the selection has followed the session and not the
    // row number.
    EXPECT_EQ("Morning", Cell(Selected(), 1)) << "the selected session stays selected";
    menuKeys('b', 'u');  // again: the other way round
    EXPECT_EQ("Morning Deep Work Evening", order());
    menuKeys('b', 'p');  // Completion
    // The most complete comes first: 100, then 60, then 50.
    EXPECT_EQ("Morning Evening Deep Work", order());

    // A click on a heading sorts by its column; names from A first.
    wxListEvent click(wxEVT_LIST_COL_CLICK, List().GetId());
    click.SetEventObject(&List());
    // Column 1 is List.
    click.m_col = 1;
    List().GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ("Deep Work Evening Morning", order());

    // The columns' menu: the compact history, its one column as stored.
    menuKeys('o', 'c');
    EXPECT_EQ((std::vector<std::string>{"Session Date"}), Headings(List()));
    // Deep Work is on top by name, as the sort chosen from the heading still holds.
    EXPECT_EQ("2019-03-03 09:00:00 - Deep Work", Cell(0, 0));
    EXPECT_EQ("compact", settings.GetHistoryColumns());

    // Remembered: the next selector opens compact, and a column chosen
    // brings the columns back.
    testing::DestroyNow(selector);
    // Cleared so that the fixture never holds a dialog already destroyed, should the test stop
    // before Open assigns the new one.
    selector = nullptr;
    Open();
    EXPECT_EQ((std::vector<std::string>{"Session Date"}), Headings(List()));
    // A place counted from 0, giving id 14123. Chosen from the compact history it brings back all
    // five columns and does not switch Activities off.
    Menu(WndSessionSelector::ID_SELECTOR_COLUMN_FIRST + 3);  // Activities
    EXPECT_EQ((std::vector<std::string>{"Date", "List", "Duration", "Activities", "Completion"}),
              Headings(List()));
    Menu(WndSessionSelector::ID_SELECTOR_COLUMN_FIRST + 1);  // List off
    EXPECT_EQ((std::vector<std::string>{"Date", "Duration", "Activities", "Completion"}),
              Headings(List()));
    // Cells are counted over the columns shown: with List hidden, Duration moves from place 2 to
    // place 1.
    EXPECT_EQ("40 min", Cell(0, 1));
    EXPECT_EQ("date,duration,activities,completion", settings.GetHistoryColumns());
    // Reads the saved file with a new object, to show that the choice would outlast the program.
    Settings reread(dir.File("Settings.xml"), 1280, 1024, "DejaVu Sans", wallClock);
    EXPECT_EQ("date,duration,activities,completion", reread.GetHistoryColumns());
}

TEST_F(SessionSelectorTest, TheSortIsRememberedForTheNextOpen) {
    SaveTimedHistory(dir.File("Content.sdb"));
    const auto order = [&] {
        std::string rows;
        for (long row = 0; row < List().GetItemCount(); ++row) {
            rows += (rows.empty() ? "" : " ") + Cell(row, 1);
        }
        return rows;
    };
    // Destroys the dialog and opens another over the same settings, so that whatever carries over
    // must have come through them.
    const auto reopen = [&] {
        testing::DestroyNow(selector);
        selector = nullptr;
        Open();
    };
    Open();
    Menu(WndSessionSelector::ID_SELECTOR_SORT_FIRST + 2);  // Duration: the longest first
    Menu(WndSessionSelector::ID_SELECTOR_SORT_FIRST + 2);  // again: the shortest
    ASSERT_EQ("Morning Deep Work Evening", order());
    // Stored as the column's name and the direction, which is ascending after the second choice
    // turned longest-first round.
    EXPECT_EQ("duration,ascending", settings.GetHistorySort());
    Settings reread(dir.File("Settings.xml"), 1280, 1024, "DejaVu Sans", wallClock);
    EXPECT_EQ("duration,ascending", reread.GetHistorySort());

    reopen();
    EXPECT_EQ("Morning Deep Work Evening", order());
    // The heading must show the restored sort too: column 2 is Duration, with the mark for
    // ascending.
    EXPECT_EQ(2, List().GetSortIndicator());
    EXPECT_TRUE(List().IsAscendingSortIndicator());
    // The next click on the heading goes on from there: the longest first.
    Menu(WndSessionSelector::ID_SELECTOR_SORT_FIRST + 2);
    EXPECT_EQ("Evening Deep Work Morning", order());

    // Kept through the compact history, which shows no heading to mark.
    Menu(WndSessionSelector::ID_SELECTOR_SORT_FIRST + 1);  // List: from A
    Menu(WndSessionSelector::ID_SELECTOR_COMPACT);
    reopen();
    // In the compact history the date and name share cell 0. The order is by name, although the
    // Evening session is older than the Morning one that follows it.
    EXPECT_EQ("2019-03-03 09:00:00 - Deep Work", Cell(0, 0));
    EXPECT_EQ("2019-03-01 18:00:00 - Evening", Cell(1, 0));
    EXPECT_EQ("list,ascending", settings.GetHistorySort());

    // A text of no sort of ours lists the newest first.
    settings.SetHistorySort("colour,ascending");
    // A second choice of the compact history switches it off again, so that `order` finds the
    // names in column 1 and there is a heading to mark.
    Menu(WndSessionSelector::ID_SELECTOR_COMPACT);
    reopen();
    EXPECT_EQ("Deep Work Morning Evening", order());
    // The fallback is marked as well: column 0 is Date, descending.
    EXPECT_EQ(0, List().GetSortIndicator());
    EXPECT_FALSE(List().IsAscendingSortIndicator());
}

}  // namespace
}  // namespace quillmark
