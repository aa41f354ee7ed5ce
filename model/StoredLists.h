#pragma once

#include <vector>

#include "model/StoredActivityRow.h"
#include "model/StoredListOptionRow.h"
#include "model/StoredListRow.h"
#include "model/StoredScheduleRow.h"

namespace quillmark {

// Every stored list and activity as rows, each table in the order it is
// written and read: the lists in the user's order, and the activities list
// by list, each list's in its order; so are the rules of the lists'
// schedules, which are kept beside the five tables as the lists' options
// are (those list by list, each list's by name).
struct StoredLists {
    std::vector<StoredListRow> lists;
    std::vector<StoredActivityRow> activities;
    std::vector<StoredScheduleRow> schedules;
    std::vector<StoredListOptionRow> options;
};

}  // namespace quillmark
