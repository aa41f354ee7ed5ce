#include "util/LocalTimeReader.h"

#include <ctime>
#include <limits>

#include "util/DateTimeUtility.h"

namespace quillmark {

namespace {

constexpr long long kMixed = std::numeric_limits<long long>::min();

// The offset to add to the wall-clock seconds of `fields` for the epoch's,
// found with localtime_r alone (mktime reads the zone's file again at every
// call); false when one guess does not land on the same wall-clock time,
// as near a change.
bool SteadyOffset(const DateTimeFields& fields, long long& offset) {
    const long long wallClock = WallClockSeconds(fields);
    std::tm tm{};
    std::time_t time = static_cast<std::time_t>(wallClock);
    if (localtime_r(&time, &tm) == nullptr) {
        return false;
    }
    const long long guess = tm.tm_gmtoff;
    time = static_cast<std::time_t>(wallClock - guess);
    if (localtime_r(&time, &tm) == nullptr || tm.tm_gmtoff != guess ||
        tm.tm_year != fields.year - 1900 || tm.tm_mon != fields.month - 1 ||
        tm.tm_mday != fields.day || tm.tm_hour != fields.hour || tm.tm_min != fields.minute ||
        tm.tm_sec != fields.second) {
        return false;
    }
    offset = -guess;
    return true;
}

}  // namespace

bool LocalTimeReader::ToSeconds(std::string_view text, long long& seconds) {
    DateTimeFields fields;
    if (!ParseDateTimeText(text, fields)) {
        return false;
    }
    const long long wallClock = WallClockSeconds(fields);
    const long long day = wallClock / 86400 - (wallClock % 86400 < 0 ? 1 : 0);
    auto known = dayOffsets_.find(day);
    if (known == dayOffsets_.end()) {
        DateTimeFields first = fields;
        first.hour = first.minute = first.second = 0;
        DateTimeFields last = fields;
        last.hour = 23;
        last.minute = last.second = 59;
        long long opening = 0;
        long long closing = 0;
        const bool steady =
            SteadyOffset(first, opening) && SteadyOffset(last, closing) && opening == closing;
        known = dayOffsets_.emplace(day, steady ? opening : kMixed).first;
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
