/*
 * Turns local date-time texts into seconds and subtracts two of them, keeping one offset per
 * calendar day so that further texts of a day with a single offset skip LocalSeconds.
 */
#include "app/LocalTimeReader.h"

#include <limits>

#include "app/DateTimeUtility.h"

namespace quillmark {

namespace {

// Marks a day whose first and last seconds have different offsets; each text of such a day is
// converted by itself.
constexpr long long kMixed = std::numeric_limits<long long>::min();

}  // namespace

bool LocalTimeReader::ToSeconds(std::string_view text, long long& seconds) {
    DateTimeFields fields;
    if (!ParseDateTimeText(text, fields)) {
        return false;
    }
    const long long wallClock = WallClockSeconds(fields);
    // Rounds down, where plain division rounds towards zero: -1 gives 0 - 1 = day -1, not day 0.
    const long long day = wallClock / 86400 - (wallClock % 86400 < 0 ? 1 : 0);
    auto known = dayOffsets_.find(day);
    if (known == dayOffsets_.end()) {
        DateTimeFields first = fields;
        first.hour = first.minute = first.second = 0;
        DateTimeFields last = fields;
        last.hour = 23;
        last.minute = last.second = 59;
        const long long opening = LocalSeconds(first) - WallClockSeconds(first);
        const long long closing = LocalSeconds(last) - WallClockSeconds(last);
        known = dayOffsets_.emplace(day, opening == closing ? opening : kMixed).first;
    }
    seconds = known->second != kMixed ? wallClock + known->second : LocalSeconds(fields);
    return true;
}

bool LocalTimeReader::SecondsBetween(std::string_view started, std::string_view stopped,
                                     long long& seconds) {
    long long from = 0;
    long long to = 0;
    if (!ToSeconds(started, from) || !ToSeconds(stopped, to)) {
        return false;
    }
    seconds = to - from;
    return true;
}

}  // namespace quillmark
