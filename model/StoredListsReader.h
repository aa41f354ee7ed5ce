#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <optional>
#include <vector>

#include "model/StoredLists.h"

namespace quillmark {

class TaskList;
class TaskListManager;

// The one reader of stored lists: builds them straight from the stored rows
// as the database hands them over (Database::ReadLists), every list row in
// stored order, then every activity row in stored order. Nothing is parsed
// twice and no intermediate form is made, so the start-up does not grow with
// the lists beyond reading them.
//
// An activity belongs to the last list read with exactly its parent GUID.
// The rows whose list is gone are gathered, in the order they arrive, into
// one new list named ListRepair::kRecoveredList at the end (stored under
// that English name, as a list the user named), so the next save keeps them.
// ListRepair's rules apply as each row arrives, and the lists they touched
// are remembered.
class StoredListsReader {
public:
    // Appends to `lists`, which the caller has cleared.
    explicit StoredListsReader(TaskListManager& lists) : lists_(lists) {}

    void AddList(const StoredListRow& row);
    void AddActivity(const StoredActivityRow& row);
    // Every list row, then every activity row, as the database would hand
    // them over.
    void AddRows(const StoredLists& rows);

    // The name of every list in which a rule changed or left out something,
    // in list order.
    std::vector<std::string> RepairedLists() const;
    // How many activities whose list is gone went into the recovered list
    // (one left out for its type makes the list, but counts among the
    // repairs of that list, not here).
    int RecoveredCount() const { return recoveredCount_; }

private:
    struct ReadList {
        TaskList* list;
        bool repaired;
    };

    TaskListManager& lists_;
    std::vector<ReadList> read_;
    std::unordered_map<std::string, std::size_t> lastByGuid_;
    // Where in read_ the list of the rows without a list is, once one came.
    std::optional<std::size_t> recovered_;
    int recoveredCount_ = 0;
};

}  // namespace quillmark
