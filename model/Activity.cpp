/*
 * Builds, copies and serialises one activity. Both colours share one settings text, which
 * FormatSettings writes and ParseSettings reads back. ToStoredRow places that text last, after the
 * plain fields.
 */
#include "model/Activity.h"

#include "util/Guid.h"
#include "util/TextUtility.h"

namespace quillmark {

Activity::Activity(ActivityType type, const std::string& name, const std::string& parentGuid)
    : name_(name), guid_(NewGuid()), parentGuid_(parentGuid), type_(type) {}

Activity::Activity(ActivityType type, const std::string& name, const std::string& parentGuid,
                   const std::string& guid)
    : name_(name), guid_(guid), parentGuid_(parentGuid), type_(type) {}

std::shared_ptr<Activity> Activity::Clone() const { return std::make_shared<Activity>(*this); }

std::shared_ptr<Activity> Activity::Duplicate() const {
    auto copy = Clone();
    // Only the GUID is replaced: the copy keeps the parent GUID, so it still names the original's
    // list until SetParentGuid changes it.
    copy->guid_ = NewGuid();
    return copy;
}

std::string Activity::FormatSettings() const {
    return "fg_color:" + foreground_.ToText() + "|bg_color:" + background_.ToText() + "|";
}

bool Activity::ParseSettings(const std::string& text) {
    // One pass over the text: a damaged column of megabytes reads in time
    // proportional to its length.
    std::size_t start = 0;
    for (auto bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
        const auto colon = text.find(':', start);
        // A colon beyond the bar belongs to a later segment. In "junk|bg_color:5,6,7,8|" the bar
        // is at 4 and the colon at 13, so parsing stops.
        if (colon == std::string::npos || colon > bar) {
            return false;
        }
        const std::string key = text.substr(start, colon - start);
        if (CompareIgnoreCase(key, "fg_color") == 0) {
            // The result of FromText is not used: a value short of commas sets the channels it has
            // and parsing goes on.
            foreground_.FromText(text.substr(colon + 1, bar - colon - 1));
        } else if (CompareIgnoreCase(key, "bg_color") == 0) {
            background_.FromText(text.substr(colon + 1, bar - colon - 1));
        }
        start = bar + 1;
    }
    return true;
}

StoredActivityRow Activity::ToStoredRow() const {
    return {IntToText(static_cast<std::int32_t>(type_)),
            guid_,
            parentGuid_,
            name_,
            IntToText(duration_),
            FormatSettings()};
}

bool Activity::CanRun() const {
    switch (type_) {
        case ActivityType::Timer:
            return duration_ >= 0;
        case ActivityType::Reminder:
            return true;
    }
    // Reached by a value outside the enumerators, which a cast from a number can produce.
    return false;
}

}  // namespace quillmark
