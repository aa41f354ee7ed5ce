#pragma once

#include <string>

namespace quillmark {

// One row of tb_activity, each column as the text it reads as (a NULL reads
// as empty text). Nothing is interpreted here: StoredListsReader decides what
// a type, duration or settings text means, and what it does with a row whose
// parent GUID names no list.
struct StoredActivityRow {
    std::string type;  // "0" timer, "1" reminder
    std::string guid;
    std::string parentGuid;
    std::string name;
    std::string duration;  // whole seconds
    std::string settings;  // Activity::FormatSettings
};

}  // namespace quillmark
