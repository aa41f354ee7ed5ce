/*
 * Asks localtime_r for the local time at a moment and returns its offset, or 0 when the conversion
 * fails.
 */
#include "util/SystemTimeZone.h"

#include <ctime>

namespace quillmark {

std::int64_t SystemTimeZone::OffsetSeconds(std::int64_t unixSeconds) const {
    const std::time_t moment = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&moment, &local) == nullptr) {
        return 0;
    }
    return local.tm_gmtoff;
}

}  // namespace quillmark
