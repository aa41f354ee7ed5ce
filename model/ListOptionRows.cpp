/*
 * Turns a list's options into rows carrying its GUID, and groups such rows by GUID to set them
 * back on the lists.
 */
#include "model/ListOptionRows.h"

#include <unordered_map>

#include "model/TaskList.h"
#include "model/TaskListManager.h"

namespace quillmark {

void AppendOptionRows(const TaskList& list, std::vector<StoredListOptionRow>& rows) {
    for (const auto& [name, value] : list.GetOptions()) {
        rows.push_back({list.GetGuid(), name, value});
    }
}

void ApplyOptionRows(const std::vector<StoredListOptionRow>& rows, TaskListManager& lists) {
    std::unordered_map<std::string, TaskList::Options> byGuid;
    for (const auto& row : rows) {
        if (!row.name.empty() && !row.value.empty()) {
            // emplace leaves a name already present alone, so the first of two rows wins.
            byGuid[row.listGuid].emplace(row.name, row.value);
        }
    }
    for (int index = 0; index < lists.GetListCount(); ++index) {
        const auto list = lists.GetList(index);
        const auto found = byGuid.find(list->GetGuid());
        // Called even when no rows were found, so options the list held before are cleared.
        list->SetOptions(found == byGuid.end() ? TaskList::Options{} : found->second);
    }
}

}  // namespace quillmark
