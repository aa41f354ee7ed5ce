#include "maintenance/WndBackup.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/textctrl.h>

#include "store/Database.h"
#include "tests/DialogRig.h"
#include "tests/FakeWallClock.h"
#include "tests/ModalProbe.h"
#include "tests/TempDir.h"

namespace quillmark {
namespace {

using testing::DialogRig;
using testing::PressButton;

class BackupDialogTest : public ::testing::Test {
protected:
    ~BackupDialogTest() override { testing::DestroyNow(dialog); }

    void Open(const std::string& databasePath, bool realChooser = false) {
        dialog = new WndBackup(
            nullptr, databasePath, rig.messages, wallClock,
            realChooser ? WndBackup::SavePathChooser()
                        : [this](wxWindow*, const std::string& name) {
                              suggested = name;
                              return chosen;
                          });
        testing::ShowAndSettle(dialog);
    }
    // What the boxes said, "caption: message" each.
    std::vector<std::string> Said() {
        std::vector<std::string> said;
        for (const auto& box : rig.box.shown) {
            said.push_back(box.caption + ": " + box.message);
        }
        rig.box.shown.clear();
        return said;
    }

    testing::TempDir dir;
    testing::FakeWallClock wallClock;
    std::string livePath = dir.File("Content.sdb");
    DialogRig rig;
    std::string chosen;
    std::string suggested;
    WndBackup* dialog = nullptr;
};

TEST_F(BackupDialogTest, SuggestsTodaysNameAndSavesASoundCopy) {
    Database live(livePath);
    ASSERT_TRUE(
        live.Execute("insert into tb_session (c_guid,c_tasklist_name,c_dt_started) "
                     "VALUES ('S1','Morning','2017-01-26 07:00:00');"));
    Open(livePath);
    EXPECT_EQ("Database Backup", dialog->GetTitle());
    testing::SaveScreenshot("backup-dialog");

    chosen = dir.File("copy");  // typed without the extension
    ASSERT_TRUE(wallClock.SetLocal("2026-03-07 23:59:59"));
    PressButton(dialog, WndBackup::ID_BACKUP_SAVE);
    EXPECT_EQ("Content-2026-03-07.sdb", suggested);  // the wall clock's local date
    EXPECT_EQ(std::vector<std::string>{"Backup Success: The database file has been saved!"},
              Said());
    Database copy(dir.File("copy.sdb"));
    std::string name;
    EXPECT_TRUE(copy.GetSessionListName("S1", name));
    EXPECT_EQ("Morning", name);
    EXPECT_TRUE(dialog->IsShown());  // the dialog stays open
    EXPECT_FALSE(rig.registry.HasModalDialog());
}

TEST_F(BackupDialogTest, EveryFailureIsReportedAndCancelSaysNothing) {
    Open(dir.File("missing.sdb"));
    chosen = dir.File("copy.sdb");
    PressButton(dialog, WndBackup::ID_BACKUP_SAVE);
    EXPECT_EQ(std::vector<std::string>{"Backup Error: The database file could not be found."},
              Said());
    testing::DestroyNow(dialog);

    Database live(livePath);
    Open(livePath);
    chosen = "";  // cancelled
    PressButton(dialog, WndBackup::ID_BACKUP_SAVE);
    EXPECT_TRUE(Said().empty());

    chosen = livePath;  // the live file itself, which exists: asked first
    rig.box.answers = {wxYES, wxOK};
    PressButton(dialog, WndBackup::ID_BACKUP_SAVE);
    EXPECT_EQ((std::vector<std::string>{"Replace File: The file \"Content.sdb\" already exists.  "
                                        "Would you like to replace it?",
                                        "Backup Error: The database file cannot be saved over "
                                        "itself.  Please choose another file for the copy."}),
              Said());

    chosen = dir.File("no-such-folder/copy");
    PressButton(dialog, WndBackup::ID_BACKUP_SAVE);
    ASSERT_EQ(1u, rig.box.shown.size());
    EXPECT_EQ(
        "File: " + dir.File("no-such-folder/copy.sdb") + "\nReason: No such file or directory",
        rig.box.shown[0].detail);
    EXPECT_EQ(std::vector<std::string>{"Backup Error: The database file could not be saved."},
              Said());
}

TEST_F(BackupDialogTest, AnExistingFileIsReplacedOnlyAfterAskingWhateverNameWasTyped) {
    Database live(livePath);
    ASSERT_TRUE(
        live.Execute("insert into tb_session (c_guid,c_tasklist_name,c_dt_started) "
                     "VALUES ('S1','Morning','2017-01-26 07:00:00');"));
    Open(livePath);
    const std::string existing = dir.File("mybackup.sdb");
    for (const char* typed : {"mybackup", "mybackup.sdb"}) {
        ASSERT_TRUE(testing::WriteBytes(existing, "an older backup, kept byte for byte"));
        chosen = dir.File(typed);
        rig.box.answers = {wxNO};
        PressButton(dialog, WndBackup::ID_BACKUP_SAVE);
        ASSERT_FALSE(rig.box.shown.empty()) << typed;
        EXPECT_EQ(wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, rig.box.shown[0].style)
            << "a stray Enter keeps the file";
        EXPECT_EQ(std::vector<std::string>{"Replace File: The file \"mybackup.sdb\" already "
                                           "exists.  Would you like to replace it?"},
                  Said())
            << typed;
        EXPECT_EQ("an older backup, kept byte for byte", testing::ReadBytes(existing)) << typed;

        rig.box.answers = {wxYES, wxOK};
        PressButton(dialog, WndBackup::ID_BACKUP_SAVE);
        EXPECT_EQ((std::vector<std::string>{"Replace File: The file \"mybackup.sdb\" already "
                                            "exists.  Would you like to replace it?",
                                            "Backup Success: The database file has been saved!"}),
                  Said())
            << typed;
        Database copy(existing);
        std::string name;
        EXPECT_TRUE(copy.GetSessionListName("S1", name)) << typed;
    }

    chosen = dir.File("fresh");  // nothing there: no question
    rig.box.answers = {wxOK};
    PressButton(dialog, WndBackup::ID_BACKUP_SAVE);
    EXPECT_EQ(std::vector<std::string>{"Backup Success: The database file has been saved!"},
              Said());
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
    EXPECT_EQ(0u, name.rfind("Content-", 0)) << name;
    EXPECT_FALSE(rig.registry.HasModalDialog());
    EXPECT_TRUE(Said().empty());
}

TEST(BackupNameTest, IsTheDateZeroPadded) {
    EXPECT_EQ("Content-2017-01-26.sdb", WndBackup::SuggestedName(2017, 1, 26));
    EXPECT_EQ("Content-2024-12-05.sdb", WndBackup::SuggestedName(2024, 12, 5));
}

}  // namespace
}  // namespace quillmark
