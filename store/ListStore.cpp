#include "store/ListStore.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <utility>
#include <vector>

#include "model/ListOptionRows.h"
#include "model/ListRepair.h"
#include "model/ScheduleRows.h"
#include "model/StoredListsReader.h"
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

// Defined here because destroying reader_ needs the complete StoredListsReader, which the header
// only declares.
ListStore::~ListStore() = default;

bool ListStore::Load() { return LoadFirst("") && LoadRest(); }

bool ListStore::LoadFirst(const std::string& lastSelectedGuid) {
    lists_.ClearLists();
    reader_ = std::make_unique<StoredListsReader>(lists_);
    bool read = database_.ReadListRows(*reader_);
    firstGuid_.clear();
    restRead_ = false;
    std::vector<StoredScheduleRow> schedules;
    read = read && database_.ReadSchedules(schedules);
    ApplyScheduleRows(schedules, lists_);
    std::vector<StoredListOptionRow> options;
    read = read && database_.ReadListOptions(options);
    ApplyOptionRows(options, lists_);
    // The activities whose list is gone come now too: the list they are
    // gathered into is there before any window shows the lists.
    if (read && lists_.GetListCount() > 0) {
        firstGuid_ = lists_.GetList(lists_.FirstShownIndex(lastSelectedGuid))->GetGuid();
        read = database_.ReadActivityRows(*reader_, Database::Activities::OnlyOf, firstGuid_);
    } else if (read) {
        // No list: every activity is one whose list is gone.
        read = database_.ReadActivityRows(*reader_, Database::Activities::All, "");
        restRead_ = true;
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
    const bool read =
        restRead_ ||
        database_.ReadActivityRows(*reader_, Database::Activities::AllBut, firstGuid_);
    const std::vector<std::string> repaired = reader_->RepairedLists();
    const int recovered = reader_->RecoveredCount();
    reader_.reset();
    if (!read) {
        // The lists stay as far as they were read: the first save keeps a
        // copy of the file before it writes them.
        FailLoad();
        return false;
    }
    if (!repaired.empty() || recovered > 0) {
        // The next save would overwrite the rows as stored: keep them first.
        loadFailed_ = true;
        std::string message = recovered > 0 ? RecoveredActivitiesMessage(recovered) : "";
        if (!repaired.empty()) {
            message += (message.empty() ? "" : "\n\n") + RepairedListsMessage(repaired);
        }
        lastErrorDetail_.clear();
        showError_(message);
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
        // The first name opens with a quote alone, the others with a comma before it: A and B give
        // "A", "B".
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

std::string ListStore::RecoveredActivitiesMessage(int count) {
    // The list is named as the lists' chooser shows it, as stored; a
    // translation follows it.
    std::string name = std::string("\"") + ListRepair::kRecoveredList + "\"";
    if (const std::string translated = Tr(ListRepair::kRecoveredList);
        translated != ListRepair::kRecoveredList) {
        name += " (" + translated + ")";
    }
    // TRANSLATORS: %d is a number of activities; %s is the quoted name of the
    // new list, as stored in English, with its translation in brackets.
    return FormatText(TrPlural("%d activity whose list no longer exists was kept in a new list, "
                               "%s. The database keeps it as it was until your lists are next "
                               "saved; a copy of it is kept beside it then.",
                               "%d activities whose list no longer exists were kept in a new "
                               "list, %s. The database keeps them as they were until your lists "
                               "are next saved; a copy of it is kept beside it then.",
                               static_cast<unsigned long>(count)),
                      count, name);
}

std::string ListStore::MadeAgainMessage() {
    return Tr("The application database was gone and has been made again. Your lists are saved "
              "in it; the session history it held is not.");
}

void ListStore::DatabaseMadeAgain() {
    // Nothing of the file read at start is left to keep or to overwrite.
    loadFailed_ = false;
    madeAgainPending_ = true;
    if (!saving_) {
        Save();  // the lists on screen are all there is of them now
    }
}

bool ListStore::Save() {
    saving_ = true;
    const bool saved = SaveLists();
    saving_ = false;
    if (madeAgainPending_) {
        madeAgainPending_ = false;
        if (saved) {
            lastErrorDetail_ = FileFailureDetail(databasePath_, "");
            showError_(MadeAgainMessage());
        }
    }
    if (saved_) {
        saved_();
    }
    return saved;
}

bool ListStore::SaveLists() {
    // What is not read yet would be dropped by writing the lists whole.
    LoadRest();
    const StoredLists rows = lists_.ToStoredLists();
    // What could not be read would be overwritten by what could: keep it.
    // (A file gone from its path is made again by the save; nothing is left to keep.)
    if (loadFailed_ && damagedCopyPath_.empty() && FileExists(databasePath_) &&
        !KeepDamagedDatabase()) {
        lastErrorDetail_ = FileFailureDetail(databasePath_, std::strerror(errno));
        showError_(Tr("Unable to save application database."));
        return false;
    }
    bool saved = false;
    try {
        saved = database_.SaveLists(rows);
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
