#pragma once

#include <cstdint>

namespace quillmark {

// A timer's duration as the editor's three fields show it. Each field keeps to
// its control's range (hours 0..23, minutes and seconds 0..59), so the longest
// duration the editor can produce is 23:59:59.
struct DurationFields {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;

    static constexpr int kMaxHours = 23;

    // Hours beyond 23 show as 23 and a negative duration as zero: the fields
    // cannot show more, as their controls would clamp anyway.
    static DurationFields FromSeconds(std::int32_t duration);

    // The seconds the fields add up to; each value is truncated toward zero
    // first (the controls hold floating-point values).
    static std::int32_t ToSeconds(double hours, double minutes, double seconds);
};

}  // namespace quillmark
