/*
 * Reads the system clock and cuts the time since its epoch to whole milliseconds, dropping any
 * fraction.
 */
#include "util/SystemWallClock.h"

#include <chrono>

namespace quillmark {

std::int64_t SystemWallClock::UnixMilliseconds() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

}  // namespace quillmark
