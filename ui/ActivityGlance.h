#pragma once

#include <cstdint>
#include <string>

namespace quillmark {

class Activity;
class TaskList;

// What the main list shows of a list at a glance: each timer's length in
// its row, and the list's size and length beside the chooser. UTF-8, in the
// user's language.

// A length as a row shows it: "45 s", "10 min", "10 min 30 s", "1 h 05 min",
// "24 h 00 min"; "0 min" for none.
std::string ShortDurationText(std::int64_t seconds);

// The same as a screen reader says it: "45 seconds", "10 minutes",
// "1 hour 5 minutes"; "0 minutes" for none.
std::string SpokenDurationText(std::int64_t seconds);

// "7 activities · 35 min": the activities of a list and the length of its
// timers, as the launcher counts them (reminders add nothing).
std::string ListTotalText(int activities, std::int64_t timerSeconds);
std::string ListTotalText(const TaskList& list);

// One row of the main list. With the lengths shown, a timer's row has its
// length in a second column and is read as "Shower, timer, 10 minutes", a
// reminder's as "Floss, reminder" with its second column empty. Without
// them the row is its name alone, read as its name.
struct ActivityRowTexts {
    std::string name;
    std::string duration;
    std::string accessibleName;
};
ActivityRowTexts ActivityRow(const Activity& activity, bool showDurations);

}  // namespace quillmark
