#pragma once

#include <cstdint>

namespace quillmark {

// The date and the time of day, as the system's clock reads them. Unlike the
// session's Clock it jumps: it is set by hand or by the network time
// service, and it counts the time the machine was suspended, which the
// session's clock does not. Read it for when something happens, never for
// how long it lasts. Abstract so tests can set it; the real one is
// SystemWallClock.
class WallClock {
public:
    virtual ~WallClock() = default;
    // Milliseconds since 1970-01-01 00:00:00 UTC.
    virtual std::int64_t UnixMilliseconds() const = 0;
};

// Whole seconds of a reading, rounded down (also before 1970).
inline std::int64_t UnixSecondsOf(std::int64_t unixMilliseconds) {
    return unixMilliseconds >= 0 ? unixMilliseconds / 1000 : -((999 - unixMilliseconds) / 1000);
}

}  // namespace quillmark
