#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quillmark {

class Database;
class TaskListManager;

// Moves the activity lists between memory and the content database as one
// tree: loaded once at start-up, written whole after every edit. When loading
// failed, the lists in memory are only what could be read, so before the
// first save of that run the database file is copied aside
// ("Content.sdb.damaged-YYYYMMDD-HHMMSS", local time) and the user's stored
// lists survive in the copy.
class ListStore {
public:
    // Shows an "Application Error" box with a message.
    using ShowErrorFunction = std::function<void(const std::string& message)>;

    // Nothing is owned. `databasePath` is the file `database` was opened on.
    ListStore(Database& database, const std::string& databasePath, TaskListManager& lists,
              ShowErrorFunction showError);

    // Replaces the lists in memory by the stored ones; false, after telling
    // the user, when they could not all be read. Stored rows that break the
    // model's rules are repaired or left out in memory (ListRepair); the user
    // is told once which lists that touched, and the first save keeps a copy
    // of the database as for a failed load.
    bool Load();
    // Writes every list; false, after telling the user, when it failed.
    bool Save();

    // Which file and why, for the message last shown (FileFailureDetail);
    // empty when the failure was not the file's (the lists themselves).
    // Set before the message is shown, so the ShowErrorFunction may ask.
    const std::string& GetLastErrorDetail() const { return lastErrorDetail_; }

    // Where the damaged file was copied; empty while no copy was made.
    const std::string& GetDamagedCopyPath() const { return damagedCopyPath_; }

    // What the user is told when the lists named were repaired at loading.
    static std::string RepairedListsMessage(const std::vector<std::string>& lists);

private:
    bool KeepDamagedDatabase();

    Database& database_;
    std::string databasePath_;
    TaskListManager& lists_;
    ShowErrorFunction showError_;
    bool loadFailed_ = false;
    std::string damagedCopyPath_;
    std::string lastErrorDetail_;
};

}  // namespace quillmark
