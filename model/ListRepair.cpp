/*
 * Brings stored list data back within what the editors and sessions accept. Type text is parsed
 * strictly and may yield nothing, while durations and names are corrected in place, with a result
 * that tells the caller whether anything changed.
 */
#include "model/ListRepair.h"

#include <cstdint>
#include <cstdlib>

#include "model/Activity.h"
#include "util/TextUtility.h"

namespace quillmark {

namespace {

// The editors' longest name, in characters (code points).
constexpr std::size_t kLongestName = 250;

}  // namespace

std::optional<ActivityType> ListRepair::ReadType(const std::string& text) {
    const std::string digits = Trim(text, " ");
    // Rejecting anything but digits keeps text such as "1x" or "-1" from being read as a number; "
    // 1 " still gives a reminder, as blanks are trimmed first.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    switch (TextToInt(digits)) {
        case static_cast<std::int32_t>(ActivityType::Timer):
            return ActivityType::Timer;
        case static_cast<std::int32_t>(ActivityType::Reminder):
            return ActivityType::Reminder;
        default:
            return std::nullopt;
    }
}

bool ListRepair::RepairActivity(Activity& activity) {
    bool changed = false;
    const std::int32_t duration = activity.GetDuration();
    if (activity.GetType() == ActivityType::Timer && duration < 0) {
        // A duration of -90 becomes 90. INT32_MIN has no positive counterpart in 32 bits, so
        // negating it would overflow, and the largest value is used.
        activity.SetDuration(duration == INT32_MIN ? INT32_MAX : -duration);
        changed = true;
    }
    std::string name = activity.GetName();
    if (RepairName(name, activity.GetType() == ActivityType::Timer ? "Untitled Timer"
                                                                    : "Untitled Reminder")) {
        activity.SetName(name);
        changed = true;
    }
    return changed;
}

bool ListRepair::RepairListName(std::string& name) { return RepairName(name, kUntitledList); }

bool ListRepair::RepairName(std::string& name, const char* untitled) {
    // Trimming serves only this test: a name that is not blank keeps its outer spaces.
    if (Trim(name, " ").empty()) {
        name = untitled;
        return true;
    }
    // Counted in code points, so a name of 250 accented letters is kept although it takes more
    // than 250 bytes in UTF-8.
    if (CountCodePoints(name) > kLongestName) {
        name = CutToCodePoints(name, kLongestName);
        return true;
    }
    return false;
}

}  // namespace quillmark
