/*
 * Builds the dialog that shows where the database file is, and copies that file to a place the
 * user picks. The save button runs SaveDatabaseFile, which checks the source, lets
 * ChooseSaveTarget run the path chooser and the replace question, copies with BackupDatabase and
 * reports the result in a message box. A successful copy hands its folder to RememberFolder, which
 * puts it in the settings as the start folder for the next save. Saving does not close the dialog,
 * so several copies can be made in turn.
 */
#include "maintenance/WndBackup.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdio>

#include "display/Artwork.h"
#include "store/DatabaseBackup.h"
#include "store/Settings.h"
#include "toolkit/Messages.h"
#include "util/DateTimeUtility.h"
#include "util/FileUtility.h"
#include "util/SaveTarget.h"
#include "util/Translation.h"
#include "util/WallClock.h"

namespace quillmark {

namespace {

// Kept untranslated, because a constant is fixed before the language is known; Tr(kError) looks
// the translation up at each use.
constexpr const char* kError = TrLater("Backup Error");

}  // namespace

WndBackup::WndBackup(wxWindow* parent, const std::string& databasePath, Messages& messages,
                     Settings& settings, const WallClock& wallClock,
                     SavePathChooser chooseSavePath)
    : wxDialog(parent, wxID_ANY, _("Database Backup"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxCLOSE_BOX | wxMINIMIZE_BOX | wxCLIP_CHILDREN | wxBORDER_SUNKEN),
      databasePath_(databasePath),
      messages_(messages),
      settings_(settings),
      wallClock_(wallClock),
      chooseSavePath_(std::move(chooseSavePath)) {
    // An empty std::function tests false, so the default nullptr argument ends up here.
    if (!chooseSavePath_) {
        chooseSavePath_ = [this](wxWindow* owner, const std::string& folder,
                                 const std::string& name) {
            // No overwrite prompt of the dialog's own: it sees the name as
            // typed, before the extension is added (see SaveTarget).
            wxFileDialog dialog(owner, _("Save Database File"), wxString::FromUTF8(folder),
                                wxString::FromUTF8(name), _("SDB files (*.sdb)|*.sdb"),
                                wxFD_SAVE);
            // Shown through the registry so that the chooser counts as an open modal dialog while
            // it is up.
            if (messages_.GetRegistry().ShowModal(dialog) != wxID_OK) {
                return std::string();
            }
            return dialog.GetPath().utf8_string();
        };
    }
    SetIcons(GetAppIcons());

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    // Controls inside a wxStaticBoxSizer take the static box as their parent, not the dialog.
    box->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY,
                              _("Whether you'd like to move your stored data to another "
                              "installation, or simply make periodic\n"
                              "backups to ensure you don't lose it, Quillmark makes it easy by "
                              "storing all of the important data\n"
                              "in a single sqlite database file which is currently located "
                              "here:")),
             0, wxALL | wxEXPAND, 4);
    box->Add(new wxTextCtrl(box->GetStaticBox(), wxID_ANY, wxString::FromUTF8(databasePath_),
                            wxDefaultPosition, wxDefaultSize, wxTE_READONLY),
             0, wxALL | wxEXPAND, 4);
    box->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY,
                              _("You can copy the file between installations to save and restore "
                              "activity lists and session data.\n"
                              "If you'd like to save a backup copy of the database now, press "
                              "the button below...")),
             0, wxALL | wxEXPAND, 4);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* save = new wxButton(this, ID_BACKUP_SAVE, _("&Save Database File"));
    buttons->Add(save, 0, wxALL, 2);
    // With wxID_CANCEL, wxDialog closes itself on this button and on Escape, so no handler is
    // bound for it.
    buttons->Add(new wxButton(this, wxID_CANCEL, _("&Close")), 0, wxALL, 2);

    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(box, 0, wxALL | wxEXPAND, 4);
    main->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 8);
    // Fits the window to its contents and makes that its smallest size, so it has to follow the
    // last Add.
    SetSizerAndFit(main);
    save->SetDefault();
    save->SetFocus();
    Centre(wxBOTH);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { SaveDatabaseFile(); }, ID_BACKUP_SAVE);
}

std::string WndBackup::SuggestedName(int year, int month, int day) {
    // Room for ten characters and the terminator; snprintf cuts a longer date short instead of
    // writing past the end.
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
    return std::string("Content-") + date + ".sdb";
}

void WndBackup::SaveDatabaseFile() {
    // Checked before the chooser opens, so the user is not asked for a name that could not be
    // used.
    if (!FileExists(databasePath_)) {
        messages_.ShowError(Tr(kError), Tr("The database file could not be found."),
                            FileFailureDetail(databasePath_, Tr("No such file")), this);
        return;
    }
    // The clock counts milliseconds and the conversion takes seconds. The local date is wanted, as
    // that is the day the user sees.
    DateTimeFields today;
    LocalDateTimeAt(UnixSecondsOf(wallClock_.UnixMilliseconds()), today);
    // The extension is added before the check for an existing file, so "copy" is looked up and
    // saved as copy.sdb. A "No" to replacing runs the chooser again, so the first lambda may be
    // called more than once.
    const SaveTarget target = ChooseSaveTarget(
        folders_.StartFolder(settings_.GetLastBackupFolder()),
        SuggestedName(today.year, today.month, today.day), ".sdb",
        [this](const std::string& folder, const std::string& name) {
            return chooseSavePath_(this, folder, name);
        },
        [this](const SaveTarget& existing) {
            return messages_.AskYesNoDefaultNo(Tr(kReplaceCaption), ReplaceQuestion(existing),
                                               this);
        });
    // A cancel ends here without a message.
    if (target.path.empty()) {
        return;
    }
    std::string reason;
    switch (BackupDatabase(databasePath_, target.path, &reason)) {
        case BackupResult::Saved:
            // Comes before the success message, so a complaint about unsaved settings is shown
            // first.
            RememberFolder(FolderOf(target.path));
            messages_.ShowWarning(Tr("Backup Success"), Tr("The database file has been saved!"), this);
            break;
        // Reached even after a "Yes" to replacing: the live file exists, so the question comes
        // first and the refusal after it.
        case BackupResult::SameFile:
            messages_.ShowError(Tr(kError),
                                Tr("The database file cannot be saved over itself.  Please choose "
                                   "another file for the copy."),
                                this);
            break;
        // The file was there at the first check but went away while the user was choosing.
        case BackupResult::SourceMissing:
            messages_.ShowError(Tr(kError), Tr("The database file could not be found."),
                                FileFailureDetail(databasePath_, Tr("No such file")), this);
            break;
        case BackupResult::Failed:
            // The detail names the target, with its extension added, because that is the path the
            // user can change.
            messages_.ShowError(Tr(kError), Tr("The database file could not be saved."),
                                FileFailureDetail(target.path, reason), this);
            break;
    }
}

void WndBackup::RememberFolder(const std::string& folder) {
    // Saving to the same place again leaves the settings file unwritten.
    if (folder == settings_.GetLastBackupFolder()) {
        return;
    }
    settings_.SetLastBackupFolder(folder);
    // Saved on the program's own account, as a window's place is: a folder
    // that refuses the settings is told of once.
    if (settings_.SaveFailsAnew()) {
        messages_.ShowError(Tr("Application Error"), Tr("Unable to save application settings."),
                            settings_.GetLastErrorDetail(), this);
    }
}

}  // namespace quillmark
