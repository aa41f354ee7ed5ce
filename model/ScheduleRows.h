#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/ScheduleRule.h"
#include "model/StoredScheduleRow.h"

namespace quillmark {

class TaskListManager;

// The stored form of the lists' schedules, one row a rule.

// A rule of the list `listGuid` as its row.
StoredScheduleRow ToStoredRow(const std::string& listGuid, const ScheduleRule& rule);
// The rule a row holds; nothing when any field is not exactly as
// ToStoredRow writes it (a day named twice, "7:00", "24:00", another kind).
std::optional<ScheduleRule> RuleOfRow(const StoredScheduleRow& row);

// Gives every list of `lists` the rules of its rows, in their order, those
// that can be read (the others are left out); a list without rows has no
// schedule. Rows of a GUID no list has are ignored.
void ApplyScheduleRows(const std::vector<StoredScheduleRow>& rows, TaskListManager& lists);

// "07:00", "23:59": a time of day as stored.
std::string StoredTimeOf(int minuteOfDay);

}  // namespace quillmark
