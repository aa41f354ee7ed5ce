/*
 * Edits the order and content of a coming session's run list and words its total time. The edits
 * check the selected row first and leave the list untouched when it doesn't fit; GetCommandStates
 * repeats those checks so that a command is offered exactly when its edit would apply. The total
 * adds up the timers and hands the seconds to TotalTimeText.
 */
#include "ui/RunList.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "model/ActivityType.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

std::string TwoDigits(std::int64_t value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

std::optional<int> RunList::Duplicate(int selected) {
    if (!IsInside(selected)) {
        return std::nullopt;
    }
    // The clone is made before the insertion moves anything. Duplicating row 2 puts it at row 3
    // and shifts the old row 3 to 4.
    entries_.insert(entries_.begin() + selected + 1, entries_[selected]->Clone());
    return selected + 1;
}

std::optional<int> RunList::Remove(int selected) {
    if (!IsInside(selected)) {
        return std::nullopt;
    }
    entries_.erase(entries_.begin() + selected);
    // Counted after the erase: removing row 2 of three gives min(2, 1) = 1. Removing the sole
    // entry gives -1, a successful edit with no row left to select.
    return std::min(selected, GetCount() - 1);
}

std::optional<int> RunList::MoveUp(int selected) {
    if (!IsInside(selected) || selected == 0) {
        return std::nullopt;
    }
    std::swap(entries_[selected], entries_[selected - 1]);
    return selected - 1;
}

std::optional<int> RunList::MoveDown(int selected) {
    if (!IsInside(selected) || selected == GetCount() - 1) {
        return std::nullopt;
    }
    std::swap(entries_[selected], entries_[selected + 1]);
    return selected + 1;
}

RunList::CommandStates RunList::GetCommandStates(int selected) const {
    CommandStates states;
    const bool inside = IsInside(selected);
    states.duplicate = inside;
    states.remove = inside;
    states.moveUp = inside && selected != 0;
    states.moveDown = inside && selected != GetCount() - 1;
    // Launching needs an entry but no selection.
    states.launch = !entries_.empty();
    return states;
}

std::string RunList::GetTotalTimeText() const {
    if (entries_.empty()) {
        return Tr("No activities remaining.");
    }
    std::int64_t total = 0;
    for (const auto& activity : entries_) {
        if (activity->GetType() == ActivityType::Timer) {
            total += activity->GetDuration();
        }
    }
    return TotalTimeText(total);
}

// Parts that are zero are left out: 3725 gives "1 hour, 2 minutes, 5 seconds", 3605 gives "1 hour,
// 5 seconds".
std::string RunList::TotalTimeText(std::int64_t total) {
    const std::int64_t hours = total / 3600;
    const std::int64_t minutes = total % 3600 / 60;
    const std::int64_t seconds = total % 60;
    std::string parts;
    auto add = [&parts](const std::string& count) {
        // TRANSLATORS: between the hours, minutes and seconds of "Total time: %s."
        parts += (parts.empty() ? "" : Tr(", ")) + count;
    };
    // Each activity runs less than a day: an int holds the hours of any list.
    if (hours > 0) {
        const auto count = static_cast<int>(hours);
        add(FormatText(TrPlural("%d hour", "%d hours", count), count));
    }
    if (minutes > 0) {
        const auto count = static_cast<int>(minutes);
        add(FormatText(TrPlural("%d minute", "%d minutes", count), count));
    }
    if (seconds > 0) {
        const auto count = static_cast<int>(seconds);
        add(FormatText(TrPlural("%d second", "%d seconds", count), count));
    }
    // A total of 0 adds no part above, and the sentence still needs one.
    if (parts.empty()) {
        add(FormatText(TrPlural("%d minute", "%d minutes", 0), 0));
    }
    // TRANSLATORS: the session launcher's total: %s is e.g. "1 hour, 2 minutes".
    return FormatText(Tr("Total time: %s."), parts);
}

// 3599 gives "59:59" and 3600 "01:00:00".
std::string FormatDuration(int seconds) {
    const int hours = seconds / 3600;
    std::string text = hours > 0 ? TwoDigits(hours) + ":" : "";
    return text + TwoDigits(seconds % 3600 / 60) + ":" + TwoDigits(seconds % 60);
}

}  // namespace quillmark
