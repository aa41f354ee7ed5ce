#include "store/ListStore.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <utility>
#include <vector>

#include "model/StoredListsReader.h"
#include "model/StringRegistry.h"
#include "model/TaskListManager.h"
#include "store/DamagedDatabaseCopy.h"
#include "store/Database.h"
#include "util/DetailedError.h"
#include "util/FileUtility.h"
#include "util/Translation.h"

namespace quillmark {

ListStore::ListStore(Database& database, const std::string& databasePath, TaskListManager& lists,
                     const WallClock& wallClock, ShowErrorFunction showError)
    : database_(database),
      databasePath_(databasePath),
      lists_(lists),
      wallClock_(wallClock),
      showError_(std::move(showError)) {}

ListStore::~ListStore() = default;

bool ListStore::Load() { return LoadFirst("") && LoadRest(); }

bool ListStore::LoadFirst(const std::string& lastSelectedGuid) {
    lists_.ClearLists();
    reader_ = std::make_unique<StoredListsReader>(lists_);
    bool read = database_.ReadListRows(*reader_);
    firstGuid_.clear();
    if (read && lists_.GetListCount() > 0) {
        firstGuid_ = lists_.GetList(lists_.FirstShownIndex(lastSelectedGuid))->GetGuid();
        read = database_.ReadActivityRows(*reader_, Database::Activities::OnlyOf, firstGuid_);
    }
    if (!read) {
        reader_.reset();
        lists_.ClearLists();
        FailLoad();
        return false;
    }
    return true;
}

bool ListStore::LoadRest() {
    if (!reader_) {
        return true;
    }
    const bool read = firstGuid_.empty()
                          ? database_.ReadActivityRows(*reader_, Database::Activities::All, "")
                          : database_.ReadActivityRows(*reader_, Database::Activities::AllBut,
                                                       firstGuid_);
    const std::vector<std::string> repaired = reader_->RepairedLists();
    reader_.reset();
    if (!read) {
        // The lists stay as far as they were read: the first save keeps a
        // copy of the file before it writes them.
        FailLoad();
        return false;
    }
    if (!repaired.empty()) {
        // The next save would overwrite the rows as stored: keep them first.
        loadFailed_ = true;
        showError_(RepairedListsMessage(repaired));
    }
    return true;
}

void ListStore::FailLoad() {
    loadFailed_ = true;
    lastErrorDetail_ = database_.GetLastErrorDetail();
    showError_(Tr("Unable to load application database."));
}

std::string ListStore::RepairedListsMessage(const std::vector<std::string>& lists) {
    std::string names;
    for (const auto& name : lists) {
        names += (names.empty() ? "\"" : ", \"") + name + "\"";
    }
    // TRANSLATORS: %s is one quoted list name, or several separated by commas.
    return FormatText(TrPlural("Damaged activities were repaired or left out in the list %s. The "
                               "database keeps them as they were until you next change your "
                               "lists; a copy of it is kept beside it then.",
                               "Damaged activities were repaired or left out in the lists %s. The "
                               "database keeps them as they were until you next change your "
                               "lists; a copy of it is kept beside it then.",
                               lists.size()),
                      names);
}

bool ListStore::Save() {
    // What is not read yet would be dropped by writing the lists whole.
    LoadRest();
    StringRegistry tree("", "");
    if (!lists_.WriteToRegistry(tree)) {
        lastErrorDetail_.clear();
        showError_(Tr("Unable to save application data."));
        return false;
    }
    // What could not be read would be overwritten by what could: keep it.
    if (loadFailed_ && damagedCopyPath_.empty() && !KeepDamagedDatabase()) {
        lastErrorDetail_ = FileFailureDetail(databasePath_, std::strerror(errno));
        showError_(Tr("Unable to save application database."));
        return false;
    }
    bool saved = false;
    try {
        saved = database_.SaveLists(tree);
        if (!saved) {
            lastErrorDetail_ = database_.GetLastErrorDetail();
        }
    } catch (const std::exception& error) {
        saved = false;
        lastErrorDetail_ = DetailOf(error);
    }
    if (!saved) {
        showError_(Tr("Unable to save application database."));
    }
    return saved;
}

bool ListStore::KeepDamagedDatabase() {
    damagedCopyPath_ = quillmark::KeepDamagedDatabase(databasePath_, wallClock_);
    return !damagedCopyPath_.empty();
}

}  // namespace quillmark
