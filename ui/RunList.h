#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/Activity.h"

namespace quillmark {

// The run list of a coming session: which activities run and in which order.
// Edits change only which shared activities the list holds and their order,
// never an activity itself, and never the stored list the entries came from.
// Each edit takes the selected row (-1 for none) and returns the row to
// select afterwards, or nothing when it did not apply to that row.
class RunList {
public:
    using Entries = std::vector<std::shared_ptr<Activity>>;

    // What the launcher's commands may do with `selected` (-1 for none).
    struct CommandStates {
        bool duplicate = false;
        bool remove = false;
        bool moveUp = false;
        bool moveDown = false;
        bool launch = false;
    };

    explicit RunList(Entries entries) : entries_(std::move(entries)) {}

    const Entries& GetEntries() const { return entries_; }
    int GetCount() const { return static_cast<int>(entries_.size()); }

    // A Clone (same GUID) of the entry right after it; selects the clone.
    std::optional<int> Duplicate(int selected);
    // Selects the row that took its place, or the new last row.
    std::optional<int> Remove(int selected);
    // Each selects the moved entry in its new row.
    std::optional<int> MoveUp(int selected);
    std::optional<int> MoveDown(int selected);

    CommandStates GetCommandStates(int selected) const;

    // "Total time: 1 hour, 2 minutes, 5 seconds." over the timers (reminders
    // count nothing); "Total time: 0 minutes." when only reminders remain;
    // "No activities remaining." for an empty list. UTF-8, in the user's
    // language.
    std::string GetTotalTimeText() const;

    // The total of a run whose timers last `seconds` together, as above
    // ("Total time: 0 minutes." for none).
    static std::string TotalTimeText(std::int64_t seconds);

private:
    bool IsInside(int row) const { return row >= 0 && row < GetCount(); }

    Entries entries_;
};

// A run-list duration: "MM:SS", or "HH:MM:SS" from one hour on (hours below
// 10 with a leading zero, more digits when they need them).
std::string FormatDuration(int seconds);

}  // namespace quillmark
