#pragma once

#include <string>

namespace quillmark {

// One row of quillmark_schedule: one rule of a list's schedule, each column
// as the text it reads as. `days` names the days in English, Monday first
// ("mon,tue,wed,thu,fri"), `time` is the time of day as "HH:MM" (24-hour),
// `kind` is "start" or "done_by". The rows of a list are in the order of its
// rules.
struct StoredScheduleRow {
    std::string listGuid;
    std::string days;
    std::string time;
    std::string kind;
};

}  // namespace quillmark
