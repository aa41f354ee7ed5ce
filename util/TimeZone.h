#pragma once

#include <cstdint>

namespace quillmark {

// The rules of the user's time zone: how far its clocks are from UTC at a
// moment. Abstract so tests can give any zone's rules; the real one is
// SystemTimeZone, the C library's tz database for TZ.
class TimeZone {
public:
    virtual ~TimeZone() = default;
    // Seconds east of UTC that the local clocks show at `unixSeconds`
    // (3600 for CET, 7200 for CEST).
    virtual std::int64_t OffsetSeconds(std::int64_t unixSeconds) const = 0;
};

}  // namespace quillmark
