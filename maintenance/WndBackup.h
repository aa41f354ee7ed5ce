#pragma once

#include <wx/dialog.h>

#include <functional>
#include <string>

namespace quillmark {

class Messages;
class WallClock;

// Tells the user where the content database lives and saves a copy of it
// under a name and folder the user picks.
class WndBackup : public wxDialog {
public:
    enum Id {
        ID_BACKUP_SAVE = 15399,
    };

    // Asks where to save, suggesting `name`; empty when the user cancelled.
    using SavePathChooser = std::function<std::string(wxWindow* parent, const std::string& name)>;

    // Messages and the wall clock (which dates the suggested name) are not
    // owned and must outlive the dialog. Without a chooser the toolkit's file
    // dialog asks.
    WndBackup(wxWindow* parent, const std::string& databasePath, Messages& messages,
              const WallClock& wallClock, SavePathChooser chooseSavePath = nullptr);

    // "Content-YYYY-MM-DD.sdb" for the given date.
    static std::string SuggestedName(int year, int month, int day);

    void SaveDatabaseFile();

private:
    std::string databasePath_;
    Messages& messages_;
    const WallClock& wallClock_;
    SavePathChooser chooseSavePath_;
};

}  // namespace quillmark
