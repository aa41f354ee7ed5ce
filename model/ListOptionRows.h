#pragma once

#include <vector>

#include "model/StoredListOptionRow.h"

namespace quillmark {

class TaskList;
class TaskListManager;

// The stored form of the lists' options, one row an option.

// The rows of `list`'s options, in the order of their names.
void AppendOptionRows(const TaskList& list, std::vector<StoredListOptionRow>& rows);

// Gives every list of `lists` the options of its rows; a list without rows
// has none. Of two rows of one list and name the first is kept; a row of an
// empty name or value (which no option has) is left out, and rows of a GUID
// no list has are ignored.
void ApplyOptionRows(const std::vector<StoredListOptionRow>& rows, TaskListManager& lists);

}  // namespace quillmark
