#pragma once

#include <string>

#include "util/DateTimeUtility.h"
#include "util/WallClock.h"

namespace quillmark::testing {

// A wall clock that reads what the test set, jumps included.
class FakeWallClock : public WallClock {
public:
    std::int64_t UnixMilliseconds() const override { return now; }
    void AdvanceSeconds(std::int64_t seconds) { now += seconds * 1000; }
    // Sets the reading to a local date-time text under the time zone in
    // force (TZ); false, changing nothing, for a text that is no date-time.
    bool SetLocal(const std::string& text) {
        DateTimeFields fields;
        if (!ParseDateTimeText(text, fields)) {
            return false;
        }
        now = LocalSeconds(fields) * 1000;
        return true;
    }
    // The reading as a local date-time text.
    std::string Local() const {
        std::string text;
        CurrentDateTimeText(*this, text);
        return text;
    }

    std::int64_t now = 1'800'000'000'000;  // 2027-01-15 08:00:00 UTC
};

}  // namespace quillmark::testing
