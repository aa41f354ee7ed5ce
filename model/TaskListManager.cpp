/*
 * Keeps the lists in one vector whose order is also the order of the stored rows. Lookups by GUID
 * give an index, which is what the other operations take; it shifts when a list before it is
 * removed. ToStoredLists flattens the lists into separate row collections. FreeListName only
 * suggests a name, since adding a list checks none.
 */
#include "model/TaskListManager.h"

#include "model/ListOptionRows.h"
#include "model/ScheduleRows.h"
#include "util/TextUtility.h"

namespace quillmark {

std::shared_ptr<TaskList> TaskListManager::GetList(int index) const {
    if (index < 0 || index >= GetListCount()) {
        return nullptr;
    }
    return lists_[static_cast<std::size_t>(index)];
}

std::shared_ptr<TaskList> TaskListManager::AddList(const std::string& name) {
    auto list = std::make_shared<TaskList>(name);
    lists_.push_back(list);
    return list;
}

std::shared_ptr<TaskList> TaskListManager::AddStoredList(const std::string& guid,
                                                        const std::string& name) {
    lists_.push_back(std::make_shared<TaskList>(name, guid));
    return lists_.back();
}

void TaskListManager::RemoveList(int index) {
    if (index >= 0 && index < GetListCount()) {
        lists_.erase(lists_.begin() + index);
    }
}

std::shared_ptr<TaskList> TaskListManager::DuplicateList(int index) {
    const auto source = GetList(index);
    if (!source) {
        return nullptr;
    }
    auto copy = source->Duplicate();
    lists_.push_back(copy);
    return copy;
}

int TaskListManager::FindListIndex(const std::string& guid) const {
    for (int i = 0; i < GetListCount(); ++i) {
        if (CompareIgnoreCase(lists_[static_cast<std::size_t>(i)]->GetGuid(), guid) == 0) {
            return i;
        }
    }
    return -1;
}

int TaskListManager::FirstShownIndex(const std::string& lastSelectedGuid) const {
    const int found = lastSelectedGuid.empty() ? -1 : FindListIndex(lastSelectedGuid);
    // Without lists the count less one is -1, the same value that means not found.
    return found != -1 ? found : GetListCount() - 1;
}

StoredLists TaskListManager::ToStoredLists() const {
    StoredLists rows;
    for (const auto& list : lists_) {
        rows.lists.push_back(list->ToStoredRow());
        for (int i = 0; i < list->GetActivityCount(); ++i) {
            rows.activities.push_back(list->GetActivity(i)->ToStoredRow());
        }
        // Unlike an activity, a rule is passed together with the list's GUID, which ties its row
        // to the list.
        for (const auto& rule : list->GetSchedule()) {
            rows.schedules.push_back(ToStoredRow(list->GetGuid(), rule));
        }
        AppendOptionRows(*list, rows.options);
    }
    return rows;
}

std::string TaskListManager::FreeListName(const std::string& name, std::size_t maxLength) const {
    const auto taken = [this](const std::string& candidate) {
        for (const auto& list : lists_) {
            if (list->GetName() == candidate) {
                return true;
            }
        }
        return false;
    };
    std::string candidate = CutToCodePoints(name, maxLength);
    // Each try cuts the original name anew, so suffixes do not pile up. The suffix is plain ASCII,
    // so its size is its character count: "Morning" with a limit of 9 leaves 9 - 4 = 5 characters,
    // giving "Morni (2)".
    for (int number = 2; taken(candidate); ++number) {
        const std::string suffix = " (" + std::to_string(number) + ")";
        candidate =
            CutToCodePoints(name, maxLength > suffix.size() ? maxLength - suffix.size() : 0) +
            suffix;
    }
    return candidate;
}

}  // namespace quillmark
