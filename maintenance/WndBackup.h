#pragma once

#include <wx/dialog.h>

#include <functional>
#include <string>

#include "toolkit/DesktopFolders.h"

namespace quillmark {

class Messages;
class Settings;
class WallClock;

// Tells the user where the content database lives and saves a copy of it
// under a name and folder the user picks.
class WndBackup : public wxDialog {
public:
    enum Id {
        ID_BACKUP_SAVE = 15399,
    };

    // Asks where to save, opening in `folder` and suggesting `name`; empty
    // when the user cancelled.
    using SavePathChooser = std::function<std::string(
        wxWindow* parent, const std::string& folder, const std::string& name)>;

    // Messages, the settings (which remember the folder saved into) and the
    // wall clock (which dates the suggested name) are not owned and must
    // outlive the dialog. Without a chooser the toolkit's file dialog asks.
    // The chooser opens in the folder last saved into, else in the
    // desktop's Documents or home folder.
    WndBackup(wxWindow* parent, const std::string& databasePath, Messages& messages,
              Settings& settings, const WallClock& wallClock,
              SavePathChooser chooseSavePath = nullptr);

    // "Content-YYYY-MM-DD.sdb" for the given date.
    static std::string SuggestedName(int year, int month, int day);

    void SaveDatabaseFile();

private:
    // Keeps `folder` as the one the next backup opens in.
    void RememberFolder(const std::string& folder);

    std::string databasePath_;
    Messages& messages_;
    Settings& settings_;
    const WallClock& wallClock_;
    DesktopFolders folders_;
    SavePathChooser chooseSavePath_;
};

}  // namespace quillmark
