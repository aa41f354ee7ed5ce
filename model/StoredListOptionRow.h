#pragma once

#include <string>

namespace quillmark {

// One row of quillmark_list_options: one option of a list (TaskList::Options),
// keyed by the list's GUID, its name and value as the texts they read as.
struct StoredListOptionRow {
    std::string listGuid;
    std::string name;
    std::string value;
};

}  // namespace quillmark
