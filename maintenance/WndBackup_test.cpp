/*
 * Drives the backup dialog through its save button and checks the boxes it raises, the folder and
 * name its chooser is given, and the files left on disk. The fixture supplies a temporary folder,
 * a clock that can be set and a rig that records message boxes and answers them from a list. Some
 * tests script the chooser with a queue of paths; others let the real GTK chooser open and work it
 * from a ModalProbe while the button press is still waiting.
 */
#include "maintenance/WndBackup.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/textctrl.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "store/Database.h"
#include "store/Settings.h"
#include "tests/DialogRig.h"
#include "tests/FakeWallClock.h"
#include "tests/ModalProbe.h"
#include "tests/TempDir.h"

namespace quillmark {
namespace {

using testing::DialogRig;
using testing::PressButton;

// Serves one dialog at a time. A test fills `chosen` and `rig.box.answers` before pressing the
// button, because the press returns only when the whole save is over.
class BackupDialogTest : public ::testing::Test {
protected:
    // A destructor's body runs before the members are destroyed, so the dialog goes before the
    // messages, settings and clock it refers to.
    ~BackupDialogTest() override { testing::DestroyNow(dialog); }

    // `realChooser` passes an empty chooser, which makes the dialog fall back on the toolkit's
    // own. An earlier dialog must be destroyed first, since the pointer to it is overwritten here.
    void Open(const std::string& databasePath, bool realChooser = false) {
        dialog = new WndBackup(
            nullptr, databasePath, rig.messages, settings, wallClock,
            realChooser ? WndBackup::SavePathChooser()
                        : [this](wxWindow*, const std::string& folder, const std::string& name) {
                              // Recorded before the answer is looked up, so a cancelled call
                              // counts in `opened` too.
                              opened.emplace_back(folder, name);
                              if (chosen.empty()) {
                                  return std::string();  // cancelled
                              }
                              const std::string next = chosen.front();
                              chosen.pop_front();
                              return next;
                          });
        testing::ShowAndSettle(dialog);
    }
    // What the boxes said, "caption: message" each.
    std::vector<std::string> Said() {
        std::vector<std::string> said;
        for (const auto& box : rig.box.shown) {
            said.push_back(box.caption + ": " + box.message);
        }
        // Emptied so that the next call reports new boxes only. A test that wants a box's detail
        // or style has to read it before calling this.
        rig.box.shown.clear();
        return said;
    }

    // Declared ahead of livePath and settings, which are initialised from it; settings needs
    // wallClock as well. Members are built in the order of declaration, so moving these would use
    // an object before it exists.
    testing::TempDir dir;
    testing::FakeWallClock wallClock;
    std::string livePath = dir.File("Content.sdb");
    Settings settings{dir.File("Settings.xml"), 1280, 1024, "DejaVu Sans", wallClock};
    DialogRig rig;
    std::deque<std::string> chosen;  // the chooser's answers in turn; then a cancel
    std::vector<std::pair<std::string, std::string>> opened;  // (folder, name) of each
    WndBackup* dialog = nullptr;
};

TEST_F(BackupDialogTest, SuggestsTodaysNameAndSavesASoundCopy) {
    // Stays open during the save, so the copy is taken from a database in use.
    Database live(livePath);
    ASSERT_TRUE(
        live.Execute("insert into tb_session (c_guid,c_tasklist_name,c_dt_started) "
                     "VALUES ('S1','Morning','2017-01-26 07:00:00');"));
    Open(livePath);
    EXPECT_EQ("Database Backup", dialog->GetTitle());
    testing::SaveScreenshot("backup-dialog");

    chosen = {dir.File("copy")};  // typed without the extension
    // One second before local midnight: in a zone west of UTC, a date worked out in UTC would
    // already read 2026-03-08.
    ASSERT_TRUE(wallClock.SetLocal("2026-03-07 23:59:59"));
    PressButton(dialog, WndBackup::ID_BACKUP_SAVE);
    ASSERT_EQ(1u, opened.size());
    EXPECT_EQ("Content-2026-03-07.sdb", opened[0].second);  // the wall clock's local date
    EXPECT_EQ(std::vector<std::string>{"Backup Success: The database file has been saved!"},
              Said());
    // Opens the name with the extension added. Reading the row back shows that the copy works as a
    // database, not merely that a file appeared.
    Database copy(dir.File("copy.sdb"));
    std::string name;
    EXPECT_TRUE(copy.GetSessionListName("S1", name));
    EXPECT_EQ("Morning", name);
    EXPECT_TRUE(dialog->IsShown());  // the dialog stays open
    EXPECT_FALSE(rig.registry.HasModalDialog());
}

TEST_F(BackupDialogTest, EveryFailureIsReportedAndCancelSaysNothing) {
    Open(dir.File("missing.sdb"));
    // Not taken from the queue, as the missing database is reported before the chooser opens. The
    // queue is reset below so that the next press really is a cancel.
    chosen = {dir.File("copy.sdb")};
    PressButton(dialog, WndBackup::ID_BACKUP_SAVE);
    EXPECT_EQ(std::vector<std::string>{"Backup Error: The database file could not be found."},
              Said());
    // The fixture destroys only the dialog it points to at the end, so this one has to go before
    // Open replaces the pointer.
    testing::DestroyNow(dialog);

    // Puts a database file in place, so that the dialog gets past its first check from here on.
    Database live(livePath);
    Open(livePath);
    chosen = {};  // cancelled
    PressButton(dialog, WndBackup::ID_BACKUP_SAVE);
    EXPECT_TRUE(Said().empty());

    chosen = {livePath};  // the live file itself, which exists: asked first
    // "Yes" answers the replace question, OK the error that follows it.
    rig.box.answers = {wxYES, wxOK};
    PressButton(dialog, WndBackup::ID_BACKUP_SAVE);
    EXPECT_EQ((std::vector<std::string>{"Replace File: The file \"Content.sdb\" already exists.  "
                                        "Would you like to replace it?",
                                        "Backup Error: The database file cannot be saved over "
                                        "itself.  Please choose another file for the copy."}),
              Said());

    chosen = {dir.File("no-such-folder/copy")};
    PressButton(dialog, WndBackup::ID_BACKUP_SAVE);
    // Looked at before Said() empties the list. The detail names copy.sdb although "copy" was
    // typed.
    ASSERT_EQ(1u, rig.box.shown.size());
    EXPECT_EQ(
        "File: " + dir.File("no-such-folder/copy.sdb") + "\nReason: No such file or directory",
        rig.box.shown[0].detail);
    EXPECT_EQ(std::vector<std::string>{"Backup Error: The database file could not be saved."},
              Said());
    EXPECT_EQ("", settings.GetLastBackupFolder()) << "no folder is remembered for a failure";
}

TEST_F(BackupDialogTest, AnExistingFileIsReplacedOnlyAfterAskingWhateverNameWasTyped) {
    Database live(livePath);
    ASSERT_TRUE(
        live.Execute("insert into tb_session (c_guid,c_tasklist_name,c_dt_started) "
                     "VALUES ('S1','Morning','2017-01-26 07:00:00');"));
    Open(livePath);
    const std::string existing = dir.File("mybackup.sdb");
    // Both spellings must raise the same question. No file is called plain "mybackup", so a check
    // of the name as typed would miss the existing one.
    for (const char* typed : {"mybackup", "mybackup.sdb"}) {
        // Written anew for each spelling, because the round before ended with a database in its
        // place.
        ASSERT_TRUE(testing::WriteBytes(existing, "an older backup, kept byte for byte"));
        chosen = {dir.File(typed)};  // then, asked again, cancelled
        // Cleared so that the count below covers this press alone: one call for the typed name and
        // one after the "No".
        opened.clear();
        rig.box.answers = {wxNO};
        PressButton(dialog, WndBackup::ID_BACKUP_SAVE);
        // "No" goes back to the chooser, where the file is, with its name.
        ASSERT_EQ(2u, opened.size()) << typed;
        EXPECT_EQ(std::make_pair(dir.Path(), std::string("mybackup.sdb")), opened[1]) << typed;
        ASSERT_FALSE(rig.box.shown.empty()) << typed;
        EXPECT_EQ(wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, rig.box.shown[0].style)
            << "a stray Enter keeps the file";
        EXPECT_EQ(std::vector<std::string>{"Replace File: The file \"mybackup.sdb\" already "
                                           "exists.  Would you like to replace it?"},
                  Said())
            << typed;
        // The old bytes are intact, so nothing was written to the target before the question was
        // answered.
        EXPECT_EQ("an older backup, kept byte for byte", testing::ReadBytes(existing)) << typed;

        chosen = {dir.File(typed)};
        rig.box.answers = {wxYES, wxOK};
        PressButton(dialog, WndBackup::ID_BACKUP_SAVE);
        EXPECT_EQ((std::vector<std::string>{"Replace File: The file \"mybackup.sdb\" already "
                                            "exists.  Would you like to replace it?",
                                            "Backup Success: The database file has been saved!"}),
                  Said())
            << typed;
        // The old text was no database, so finding the session here proves that the file was
        // replaced.
        Database copy(existing);
        std::string name;
        EXPECT_TRUE(copy.GetSessionListName("S1", name)) << typed;
    }

    chosen = {dir.File("fresh")};  // nothing there: no question
    rig.box.answers = {wxOK};
    PressButton(dialog, WndBackup::ID_BACKUP_SAVE);
    EXPECT_EQ(std::vector<std::string>{"Backup Success: The database file has been saved!"},
              Said());
}

// The folder every backup's chooser opens in: the one last saved into, kept
// in the settings file, while it is there; else (no Documents folder named
// in this test's home) the home folder, never the working folder.
TEST_F(BackupDialogTest, TheChooserOpensWhereTheLastBackupWent) {
    Database live(livePath);
    const std::string home = std::getenv("HOME");
    // A folder apart from the settings file's, so that it can be removed at the end without taking
    // the settings with it.
    const std::string stick = dir.File("stick");
    ASSERT_EQ(0, ::mkdir(stick.c_str(), 0700));
    Open(livePath);
    // Presses save once with the given chooser answers and returns the folder the chooser first
    // opened in. The boxes are answered and dropped unread.
    const auto openedIn = [this](std::deque<std::string> answers) {
        chosen = std::move(answers);
        opened.clear();
        rig.box.answers = {wxOK, wxOK};
        PressButton(dialog, WndBackup::ID_BACKUP_SAVE);
        rig.box.shown.clear();
        // The marker matches no folder, so a chooser that was not asked cannot pass for one that
        // opened somewhere.
        return opened.empty() ? std::string("<not opened>") : opened[0].first;
    };
    EXPECT_EQ(home, openedIn({}));
    EXPECT_EQ(home, openedIn({dir.File("no-such-folder/copy")}));  // a failure
    // The result is where this call's chooser opened, before its save took effect: still the home
    // folder here, and the stick in the next call.
    EXPECT_EQ(home, openedIn({stick + "/copy"}));                 // saved there
    EXPECT_EQ(stick, openedIn({}));
    // A second Settings object reads the file afresh, so the value cannot come from the first
    // one's memory.
    EXPECT_EQ(stick, Settings(dir.File("Settings.xml"), 1280, 1024, "X", wallClock)
                         .GetLastBackupFolder())
        << "kept in the file";
    // rmdir removes empty folders only, so the copy goes first.
    ASSERT_EQ(0, std::remove((stick + "/copy.sdb").c_str()));
    ASSERT_EQ(0, ::rmdir(stick.c_str()));
    EXPECT_EQ(home, openedIn({}));  // gone: the next folder down
}

// The text selected in the shown chooser's name field.
std::string SelectedName(GtkWidget* widget) {
    // Entries that are not on screen are passed over, since a chooser may hold some that the user
    // cannot see.
    if (GTK_IS_ENTRY(widget) && gtk_widget_get_mapped(widget)) {
        gint start = 0;
        gint end = 0;
        if (gtk_editable_get_selection_bounds(GTK_EDITABLE(widget), &start, &end)) {
            // GTK returns a newly allocated copy, which is taken into a string and then freed.
            gchar* text = gtk_editable_get_chars(GTK_EDITABLE(widget), start, end);
            std::string selected = text;
            g_free(text);
            return selected;
        }
    }
    std::string found;
    if (GTK_IS_CONTAINER(widget)) {
        // The list belongs to the caller and is freed below, but the widgets in it do not. The
        // search goes depth first and stops at the first selected text.
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* child = children; child != nullptr && found.empty(); child = child->next) {
            found = SelectedName(GTK_WIDGET(child->data));
        }
        g_list_free(children);
    }
    return found;
}

// With the toolkit's own chooser: "No" to replacing opens it again in the
// same folder with the refused name, selected to be typed over.
TEST_F(BackupDialogTest, ANoToReplacingOpensTheChooserAgainWithTheNameSelected) {
    Database live(livePath);
    const std::string existing = dir.File("mybackup.sdb");
    ASSERT_TRUE(testing::WriteBytes(existing, "an older backup, kept byte for byte"));
    // Makes the first chooser open where mybackup.sdb lies, so that typing the bare name is enough
    // to hit it.
    settings.SetLastBackupFolder(dir.Path());
    Open(livePath, true);
    struct Shown {
        std::string folder;
        std::string name;
        std::string selected;
    };
    std::vector<Shown> shown;
    // Makes the action for one probe: note what the chooser shows, then either type a name and
    // accept, or cancel. A result of false means that it is too early and the chooser was left
    // alone.
    const auto answer = [&shown](bool accept) {
        return [&shown, accept] {
            GtkWidget* chooser = testing::ShownFileChooser();
            gchar* folder = chooser != nullptr ? gtk_file_chooser_get_current_folder(
                                                     GTK_FILE_CHOOSER(chooser))
                                               : nullptr;
            const std::string selected = chooser != nullptr ? SelectedName(chooser) : "";
            if (folder == nullptr || selected.empty()) {
                // g_free accepts null, so both reasons for leaving can share this path.
                g_free(folder);
                return false;  // not shown, or not yet ready
            }
            gchar* name = gtk_file_chooser_get_current_name(GTK_FILE_CHOOSER(chooser));
            shown.push_back({folder, name != nullptr ? name : "", selected});
            g_free(folder);
            g_free(name);
            if (accept) {
                // Typed without the extension, so the clash shows only once .sdb has been added.
                gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser), "mybackup");
            }
            // Ends the chooser's modal loop, so everything the test wants to know is read before
            // this.
            gtk_dialog_response(GTK_DIALOG(chooser),
                                accept ? GTK_RESPONSE_ACCEPT : GTK_RESPONSE_CANCEL);
            return true;
        };
    };
    // Set up ahead of the press, which does not return until both choosers have closed.
    testing::ModalProbe first(answer(true));
    std::unique_ptr<testing::ModalProbe> second;
    // Started only when the replace question appears. A second probe set up alongside the first
    // could act on the first chooser and cancel it.
    rig.box.onShow = [&] { second = std::make_unique<testing::ModalProbe>(answer(false)); };
    rig.box.answers = {wxNO};
    ASSERT_TRUE(wallClock.SetLocal("2026-03-07 08:00:00"));
    PressButton(dialog, WndBackup::ID_BACKUP_SAVE);
    ASSERT_TRUE(first.Done());
    // `second` stays null when the question was not asked, so it is tested before it is used.
    ASSERT_TRUE(second && second->Done());
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ(dir.Path(), shown[0].folder);
    EXPECT_EQ("Content-2026-03-07.sdb", shown[0].name);
    EXPECT_EQ(dir.Path(), shown[1].folder);
    EXPECT_EQ("mybackup.sdb", shown[1].name);
    // Only the part before the extension is selected, so typing over it keeps ".sdb".
    EXPECT_EQ("mybackup", shown[1].selected);
    EXPECT_EQ(std::vector<std::string>{"Replace File: The file \"mybackup.sdb\" already "
                                       "exists.  Would you like to replace it?"},
              Said());
    EXPECT_EQ("an older backup, kept byte for byte", testing::ReadBytes(existing));
    EXPECT_FALSE(rig.registry.HasModalDialog());
}

TEST_F(BackupDialogTest, TheFileChooserIsARegisteredModalDialog) {
    Database live(livePath);
    Open(livePath, true);
    int registered = 0;
    std::string name;
    testing::ModalProbe probe([&] {
        GtkWidget* chooser = testing::ShownFileChooser();
        if (chooser == nullptr) {
            return false;
        }
        // Counted while the chooser is up. The backup dialog was not shown modally, so the one
        // entry is the chooser's.
        registered = rig.registry.GetCount();
        gchar* current = gtk_file_chooser_get_current_name(GTK_FILE_CHOOSER(chooser));
        name = current != nullptr ? current : "";
        g_free(current);
        gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
        return true;
    });
    PressButton(dialog, WndBackup::ID_BACKUP_SAVE);
    ASSERT_TRUE(probe.Done());
    EXPECT_EQ(1, registered);
    // rfind with position 0 can match only at the start, which makes this a prefix check. The date
    // is left out because this test sets no clock.
    EXPECT_EQ(0u, name.rfind("Content-", 0)) << name;
    EXPECT_FALSE(rig.registry.HasModalDialog());
    EXPECT_TRUE(Said().empty());
}

// The samples pad a one-digit month and a one-digit day, and leave two-digit values as they are.
TEST(BackupNameTest, IsTheDateZeroPadded) {
    EXPECT_EQ("Content-2017-01-26.sdb", WndBackup::SuggestedName(2017, 1, 26));
    EXPECT_EQ("Content-2024-12-05.sdb", WndBackup::SuggestedName(2024, 12, 5));
}

}  // namespace
}  // namespace quillmark
