#pragma once

#include "util/TimeZone.h"

namespace quillmark {

// The zone the C library reads its rules for (TZ, else /etc/localtime),
// through localtime_r, so a change of TZ (tzset) counts from the next call.
class SystemTimeZone : public TimeZone {
public:
    std::int64_t OffsetSeconds(std::int64_t unixSeconds) const override;
};

}  // namespace quillmark
