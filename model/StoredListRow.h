#pragma once

#include <string>

namespace quillmark {

// One row of tb_activity_list, each column as the text it reads as (a NULL
// reads as empty text). The program writes the settings empty.
struct StoredListRow {
    std::string guid;
    std::string name;
    std::string settings;
};

}  // namespace quillmark
