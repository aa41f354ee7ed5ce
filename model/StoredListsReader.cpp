#include "model/StoredListsReader.h"

#include "model/ListRepair.h"
#include "model/TaskListManager.h"
#include "util/TextUtility.h"

namespace quillmark {

void StoredListsReader::AddList(const std::string& guid, const std::string& name) {
    std::string repairedName = name;
    const bool repaired = ListRepair::RepairListName(repairedName);
    const auto list = lists_.AddStoredList(guid, repairedName);
    lastByGuid_[guid] = read_.size();
    read_.push_back({list.get(), repaired});
}

void StoredListsReader::AddActivity(const std::string& type, const std::string& guid,
                                    const std::string& parentGuid, const std::string& name,
                                    const std::string& duration, const std::string& settings) {
    const auto parent = lastByGuid_.find(parentGuid);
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
    const auto knownType = ListRepair::ReadType(type);
    if (!knownType) {
        read.repaired = true;  // left out
        return;
    }
    recoveredCount_ += parent == lastByGuid_.end() ? 1 : 0;
    const auto activity = read.list->AddStoredActivity(*knownType, guid, name);
    activity->SetDuration(TextToInt(duration));
    activity->ParseSettings(settings);
    read.repaired = ListRepair::RepairActivity(*activity) || read.repaired;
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
