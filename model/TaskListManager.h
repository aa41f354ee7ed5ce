#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "model/StoredLists.h"
#include "model/TaskList.h"

namespace quillmark {

// All activity lists, in the order the user sees them and in which they are
// stored. Filled once at start-up from the stored rows (StoredListsReader)
// and turned back into rows after every edit; it touches no file itself.
class TaskListManager {
public:
    int GetListCount() const { return static_cast<int>(lists_.size()); }
    // Empty pointer when the index is outside.
    std::shared_ptr<TaskList> GetList(int index) const;

    // Appends a new empty list.
    std::shared_ptr<TaskList> AddList(const std::string& name);
    // Appends an empty list read back with its stored GUID.
    std::shared_ptr<TaskList> AddStoredList(const std::string& guid, const std::string& name);
    // Appends a list made elsewhere (an imported one), as it is.
    void AppendList(const std::shared_ptr<TaskList>& list) { lists_.push_back(list); }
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

    // `name` when no list is named exactly so, else the first free of
    // "name (2)", "name (3)", ...; the name is cut (never inside a
    // character) so that the result holds at most `maxLength` characters.
    std::string FreeListName(const std::string& name, std::size_t maxLength) const;

    // Every list and activity as the rows that store them, in order.
    StoredLists ToStoredLists() const;

private:
    std::vector<std::shared_ptr<TaskList>> lists_;
};

}  // namespace quillmark
