#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/TaskList.h"

namespace quillmark {

class StringRegistry;

// All activity lists, in the order the user sees them and in which they are
// stored. Filled once at start-up from the database's list tree and turned
// back into a tree after every edit; it touches no file itself.
class TaskListManager {
public:
    int GetListCount() const { return static_cast<int>(lists_.size()); }
    // Empty pointer when the index is outside.
    std::shared_ptr<TaskList> GetList(int index) const;

    // Appends a new empty list.
    std::shared_ptr<TaskList> AddList(const std::string& name);
    // Appends an empty list read back with its stored GUID.
    std::shared_ptr<TaskList> AddStoredList(const std::string& guid, const std::string& name);
    // Outside the range: nothing changes.
    void RemoveList(int index);
    // Appends a Duplicate of the list at `index` at the end and returns it;
    // an empty pointer, and no change, when the index is outside.
    std::shared_ptr<TaskList> DuplicateList(int index);
    // Index of the first list whose GUID equals `guid` ignoring case, or -1.
    int FindListIndex(const std::string& guid) const;
    // The list the main window shows at start: the one last selected, or
    // the last list when that is gone (-1 without lists).
    int FirstShownIndex(const std::string& lastSelectedGuid) const;
    void ClearLists() { lists_.clear(); }

    // Names `root` "list_index" and appends one "activity_list" child per
    // list, in order.
    bool WriteToRegistry(StringRegistry& root) const;
    // Appends the lists of a "list_index" tree (the name is compared exactly).
    // False for another root name or at the first list that fails to read;
    // lists appended before then stay. Callers clear the lists first.
    // `repairedLists`, when given, gets the name of every list read in which
    // ListRepair's rules changed or left out something, in list order.
    bool ReadFromRegistry(const StringRegistry& root,
                          std::vector<std::string>* repairedLists = nullptr);

private:
    std::vector<std::shared_ptr<TaskList>> lists_;
};

}  // namespace quillmark
