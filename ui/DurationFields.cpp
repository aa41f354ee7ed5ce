/*
 * Splits a duration into hours, minutes and seconds and adds them up again; the round trip is
 * exact from 0 to 86399.
 */
#include "ui/DurationFields.h"

#include <algorithm>
#include <cmath>

namespace quillmark {

DurationFields DurationFields::FromSeconds(std::int32_t duration) {
    const std::int32_t shown = std::max<std::int32_t>(duration, 0);
    DurationFields fields;
    // Just the hours are capped; minutes and seconds keep their remainders, so 90061 shows as
    // 23:01:01.
    fields.hours = static_cast<int>(std::min<std::int32_t>(shown / 3600, kMaxHours));
    fields.minutes = static_cast<int>(shown % 3600 / 60);
    fields.seconds = static_cast<int>(shown % 60);
    return fields;
}

std::int32_t DurationFields::ToSeconds(double hours, double minutes, double seconds) {
    auto whole = [](double value) { return static_cast<std::int32_t>(std::trunc(value)); };
    return (whole(hours) * 60 + whole(minutes)) * 60 + whole(seconds);
}

}  // namespace quillmark
