#pragma once

#include <optional>
#include <string>

#include "model/ActivityType.h"
#include "util/Translation.h"

namespace quillmark {

class Activity;

// The rules a list read back from the database must keep before it is shown,
// edited or run, and what happens to a stored row that breaks one. Rows are
// only ever changed in memory; the database keeps them as they are until the
// user's next edit saves the lists.
//
// - An activity whose stored type is not one the program knows is left out:
//   nothing says how it was meant to run.
// - A timer's negative duration becomes its absolute value: the sign is the
//   damaged part, the magnitude still says how long the timer was meant to
//   run. Zero would give a timer that never ends, which the editor refuses.
// - A reminder's duration is left as stored: nothing reads it while the
//   reminder stays a reminder.
// - An activity whose list is gone goes into a new list, "Recovered
//   Activities" (StoredListsReader), rather than with its list.
// - An empty or all-space name is replaced by "Untitled Timer", "Untitled
//   Reminder" or "Untitled List"; a name longer than 250 characters is cut
//   there, as the editors do. Other names stay exactly as stored: a name of
//   one character still tells the activity apart, and the editor asks for a
//   longer one when the user next edits it.
class ListRepair {
public:
    static constexpr const char* kUntitledList = "Untitled List";
    // The list the activities whose list is gone are gathered into; stored
    // in English, shown translated where the user is told of it.
    static constexpr const char* kRecoveredList = TrLater("Recovered Activities");

    // The type stored as `text` ("0" or "1", digits only, spaces around
    // allowed); nothing for any other text.
    static std::optional<ActivityType> ReadType(const std::string& text);
    // Applies the timer duration and name rules; true when anything changed.
    static bool RepairActivity(Activity& activity);
    // The name rule for a list; true when `name` changed.
    static bool RepairListName(std::string& name);

private:
    static bool RepairName(std::string& name, const char* untitled);
};

}  // namespace quillmark
