/*
 * Builds lists in a TaskListManager from stored rows, repairing them on the way. read_ holds an
 * entry for each list made, and lastByGuid_ and recovered_ hold positions in it. List rows must
 * come before the activities that name them, or those activities go to the recovered list. The
 * entries are raw pointers, so the manager must keep the lists alive while this reader is used.
 */
#include "model/StoredListsReader.h"

#include "model/ListRepair.h"
#include "model/TaskListManager.h"
#include "util/TextUtility.h"

namespace quillmark {

void StoredListsReader::AddList(const StoredListRow& row) {
    std::string name = row.name;
    const bool repaired = ListRepair::RepairListName(name);
    const auto list = lists_.AddStoredList(row.guid, name);
    // The size before the push is the new entry's position; a repeated GUID overwrites the earlier
    // one.
    lastByGuid_[row.guid] = read_.size();
    read_.push_back({list.get(), repaired});
}

void StoredListsReader::AddActivity(const StoredActivityRow& row) {
    const auto parent = lastByGuid_.find(row.parentGuid);
    std::size_t index = 0;
    if (parent != lastByGuid_.end()) {
        index = parent->second;
    } else {
        if (!recovered_) {
            recovered_ = read_.size();
            read_.push_back({lists_.AddList(ListRepair::kRecoveredList).get(), false});
        }
        index = *recovered_;
    }
    ReadList& read = read_[index];
    const auto knownType = ListRepair::ReadType(row.type);
    if (!knownType) {
        read.repaired = true;  // left out
        return;
    }
    recoveredCount_ += parent == lastByGuid_.end() ? 1 : 0;
    const auto activity = read.list->AddStoredActivity(*knownType, row.guid, row.name);
    activity->SetDuration(TextToInt(row.duration));
    activity->ParseSettings(row.settings);
    // The repair stands left of the || so that it still runs when the list is already marked.
    read.repaired = ListRepair::RepairActivity(*activity) || read.repaired;
}

void StoredListsReader::AddRows(const StoredLists& rows) {
    for (const StoredListRow& row : rows.lists) {
        AddList(row);
    }
    for (const StoredActivityRow& row : rows.activities) {
        AddActivity(row);
    }
}

std::vector<std::string> StoredListsReader::RepairedLists() const {
    std::vector<std::string> names;
    for (const ReadList& read : read_) {
        if (read.repaired) {
            names.push_back(read.list->GetName());
        }
    }
    return names;
}

}  // namespace quillmark
