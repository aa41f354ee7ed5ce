#pragma once

#include <string>

#include "store/SessionSummary.h"

namespace quillmark {

// The history windows' texts of lengths and sessions, in the user's
// language and number form.

// A real length: "45 s", "4 min 30 s" below ten minutes, where seconds
// still matter; from there in minutes as the statistics write them ("39
// min", "1 h 5 min").
std::string LengthText(long long seconds);
// "8 of 10": the visits done of all.
std::string DoneText(long long done, long long visits);
// The viewer's one line about a session: "Morning routine — Monday 4
// January, 07:02–07:41, 39 min, 8 of 10 done". A session that ends on a
// later day names that day too; one without readable times leaves them out.
// Without a list name the line begins with the day.
std::string SummaryLine(const std::string& listName, const SessionSummary& summary);

}  // namespace quillmark
