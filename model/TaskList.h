#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/Activity.h"
#include "model/ActivityType.h"
#include "model/ScheduleRule.h"
#include "model/StoredListRow.h"

namespace quillmark {

// A named, ordered activity list: what the user edits and what a session
// runs. Every activity of the list carries the list's GUID as its parent
// GUID. Indexes are 0-based; an index outside the list is never an error, each
// operation says what it does with one.
class TaskList {
public:
    // A new empty list with a fresh GUID.
    explicit TaskList(const std::string& name);
    // A list read back with its stored GUID.
    TaskList(const std::string& name, const std::string& guid);

    const std::string& GetName() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    const std::string& GetGuid() const { return guid_; }

    int GetActivityCount() const { return static_cast<int>(activities_.size()); }
    // Empty pointer when the index is outside the list.
    std::shared_ptr<Activity> GetActivity(int index) const;

    // Creates an activity of this list and inserts it directly after
    // `afterIndex`; appends when `afterIndex` is negative or not before the
    // last position (callers pass -1 when nothing is selected).
    std::shared_ptr<Activity> AddActivity(ActivityType type, const std::string& name,
                                          int afterIndex);
    // Appends an activity read back with its stored GUID.
    std::shared_ptr<Activity> AddStoredActivity(ActivityType type, const std::string& guid,
                                                const std::string& name);
    // Outside the list: nothing changes.
    void RemoveActivity(int index);
    // Inserts a Duplicate (same fields, new GUID) directly after the activity
    // at `index`. Outside the list: nothing changes.
    void DuplicateActivity(int index);
    // Takes the activity out of `from` and inserts it at `to` of the shortened
    // list, so (i, i-1) moves up and (i, i+1) moves down. Nothing changes
    // unless both indexes lie inside the list.
    void MoveActivity(int from, int to);

    // When the list reminds (ScheduleRule); empty when it does not.
    const Schedule& GetSchedule() const { return schedule_; }
    void SetSchedule(Schedule schedule) { schedule_ = std::move(schedule); }

    // The list's options by name, each a text: what the typed accessors
    // below read and write, and any other name read back from the store or
    // a list file (a newer Quillmark's), kept as it came and written back
    // unchanged. A name that is absent has its default.
    using Options = std::map<std::string, std::string>;
    const Options& GetOptions() const { return options_; }
    void SetOptions(Options options) { options_ = std::move(options); }
    // The text of option `name`; empty when it is absent.
    std::string GetOption(const std::string& name) const;
    // An empty value removes the option, which then has its default.
    void SetOption(const std::string& name, const std::string& value);

    // Whether a timer that runs out keeps counting up until the user moves
    // on (kCountsOvertime, "true"; off when absent or anything else).
    static constexpr const char* kCountsOvertime = "count_overtime";
    bool CountsOvertime() const;
    void SetCountsOvertime(bool counts);

    // Whether its reminder starts the list by itself after a short notice
    // instead of asking (kStartsByItself, "true"; off when absent).
    static constexpr const char* kStartsByItself = "start_by_itself";
    bool StartsByItself() const;
    void SetStartsByItself(bool starts);

    // How long a run of the whole list lasts, as the launcher counts it:
    // the timers' durations; reminders count nothing.
    std::int64_t GetTotalSeconds() const;

    // A new list of the same name with a new GUID, holding Duplicates of the
    // activities re-parented to it, with its options but without a schedule
    // (a copy reminding at the same times would double every reminder).
    // Neither list is added anywhere.
    std::shared_ptr<TaskList> Duplicate() const;

    // The stored row of the list itself (its settings always empty); each
    // activity gives its own row.
    StoredListRow ToStoredRow() const { return {guid_, name_, ""}; }

private:
    bool IsInside(int index) const { return index >= 0 && index < GetActivityCount(); }

    std::string name_;
    std::string guid_;
    std::vector<std::shared_ptr<Activity>> activities_;
    Schedule schedule_;
    Options options_;
};

}  // namespace quillmark
