#pragma once

#include <functional>
#include <utility>
#include <memory>
#include <string>
#include <vector>

namespace quillmark {

class Database;
class StoredListsReader;
class TaskListManager;
class WallClock;

// Moves the activity lists between memory and the content database as rows:
// loaded once at start-up, written whole after every edit. When loading
// failed, the lists in memory are only what could be read, so before the
// first save of that run the database file is copied aside
// ("Content.sdb.damaged-YYYYMMDD-HHMMSS", local time) and the user's stored
// lists survive in the copy. Activities whose list is gone are kept in a
// list of their own (StoredListsReader) and count as damaged rows.
class ListStore {
public:
    // Shows an "Application Error" box with a message.
    using ShowErrorFunction = std::function<void(const std::string& message)>;

    // Nothing is owned. `databasePath` is the file `database` was opened on;
    // `wallClock` dates the copy of a damaged file.
    ListStore(Database& database, const std::string& databasePath, TaskListManager& lists,
              const WallClock& wallClock, ShowErrorFunction showError);
    ~ListStore();

    // Replaces the lists in memory by the stored ones; false, after telling
    // the user, when they could not all be read. Stored rows that break the
    // model's rules are repaired or left out in memory (ListRepair); the user
    // is told once which lists that touched, and the first save keeps a copy
    // of the database as for a failed load.
    bool Load();
    // Load in two goes, for a start-up that does not grow with the lists:
    // LoadFirst reads every list but only the activities of the list shown
    // first (TaskListManager::FirstShownIndex of `lastSelectedGuid`) and
    // those whose list is gone, so the list they go to is there at once;
    // LoadRest reads the other activities, once (true at once when nothing
    // is left). Save reads the rest first, so it never drops what is not
    // read yet. When LoadRest fails, the lists stay as far as they were read
    // and the first save keeps a copy of the file, as for a failed load.
    bool LoadFirst(const std::string& lastSelectedGuid);
    bool LoadRest();
    // Writes every list; false, after telling the user, when it failed.
    bool Save();
    // Called after every save, stored or not: the lists in memory changed,
    // and what follows them (the next reminder) looks again.
    void SetSavedHandler(std::function<void()> saved) { saved_ = std::move(saved); }
    // For Database::SetMadeAgainHandler: the file was deleted while the
    // program ran and is made again, empty. The lists are saved into it
    // (by the save under way, if one is) and the user is told once.
    void DatabaseMadeAgain();

    // Which file and why, for the message last shown (FileFailureDetail);
    // empty when the failure was not the file's (the lists themselves).
    // Set before the message is shown, so the ShowErrorFunction may ask.
    const std::string& GetLastErrorDetail() const { return lastErrorDetail_; }

    // Where the damaged file was copied; empty while no copy was made.
    const std::string& GetDamagedCopyPath() const { return damagedCopyPath_; }

    // What the user is told when the lists named were repaired at loading.
    static std::string RepairedListsMessage(const std::vector<std::string>& lists);
    // What the user is told when `count` activities whose list is gone were
    // gathered into the recovered list at loading.
    static std::string RecoveredActivitiesMessage(int count);
    // What the user is told when the database was made again.
    static std::string MadeAgainMessage();

private:
    bool SaveLists();
    bool KeepDamagedDatabase();
    // Marks the load failed and tells the user.
    void FailLoad();

    Database& database_;
    std::string databasePath_;
    TaskListManager& lists_;
    const WallClock& wallClock_;
    ShowErrorFunction showError_;
    std::function<void()> saved_;
    bool loadFailed_ = false;
    // Between LoadFirst and LoadRest: the reader that goes on, and the GUID
    // whose activities are read already.
    std::unique_ptr<StoredListsReader> reader_;
    std::string firstGuid_;
    // Every activity row was read by LoadFirst (there was no list).
    bool restRead_ = false;
    bool saving_ = false;
    // The database was made again; told once the lists are in it.
    bool madeAgainPending_ = false;
    std::string damagedCopyPath_;
    std::string lastErrorDetail_;
};

}  // namespace quillmark
