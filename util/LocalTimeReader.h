#pragma once

#include <string_view>
#include <unordered_map>

namespace quillmark {

// Reads many stored local date-time texts as LocalSeconds does, with the
// offset from UTC of each calendar day worked out once (a few localtime_r
// calls): a history of ten years then costs no mktime call but on the days
// the offset changes, which are read exactly, text by text. The time
// zone's rules are taken as they were at the first reading of each day;
// make a new reader (or Forget) after changing TZ.
class LocalTimeReader {
public:
    // False for a text that is no date-time.
    bool ToSeconds(std::string_view text, long long& seconds);
    // The real seconds from `started` to `stopped`; false when either text
    // is no date-time. Negative when `stopped` comes first.
    bool SecondsBetween(std::string_view started, std::string_view stopped, long long& seconds);

    void Forget() { dayOffsets_.clear(); }

private:
    // Per day (wall-clock seconds of its midnight / 86400): its one offset,
    // or kMixed when it changes during the day.
    std::unordered_map<long long, long long> dayOffsets_;
};

}  // namespace quillmark
