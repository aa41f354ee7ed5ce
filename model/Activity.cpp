/*
 * Implements the activity record: creation, copying, the check before a run, and conversion to and
 * from its two stored forms. The colours are packed into one settings text, and that text is in
 * turn one entry of the registry node. Reading works in place and stores each field as soon as it
 * is found, so a failed read can leave a mixture of old and new values.
 */
#include "model/Activity.h"

#include "model/StringRegistry.h"
#include "util/Guid.h"
#include "util/TextUtility.h"

namespace quillmark {

Activity::Activity(ActivityType type, const std::string& name, const std::string& parentGuid)
    : name_(name), guid_(NewGuid()), parentGuid_(parentGuid), type_(type) {}

Activity::Activity(ActivityType type, const std::string& name, const std::string& parentGuid,
                   const std::string& guid)
    : name_(name), guid_(guid), parentGuid_(parentGuid), type_(type) {}

std::shared_ptr<Activity> Activity::Clone() const { return std::make_shared<Activity>(*this); }

// Starting from Clone carries every field over; only the GUID is then replaced, and the parent
// GUID stays that of the source.
std::shared_ptr<Activity> Activity::Duplicate() const {
    auto copy = Clone();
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
        // A colon beyond the bar belongs to a later segment: in "junk|bg_color:5,6,7,8|" the bar
        // is at 4 and the colon at 13, so "junk" has none. Such a search may run far ahead, but it
        // ends the parse and is never repeated.
        const auto colon = text.find(':', start);
        if (colon == std::string::npos || colon > bar) {
            return false;
        }
        const std::string key = text.substr(start, colon - start);
        if (CompareIgnoreCase(key, "fg_color") == 0) {
            foreground_.FromText(text.substr(colon + 1, bar - colon - 1));
        } else if (CompareIgnoreCase(key, "bg_color") == 0) {
            background_.FromText(text.substr(colon + 1, bar - colon - 1));
        }
        start = bar + 1;
    }
    return true;
}

bool Activity::WriteToRegistry(StringRegistry& parent) const {
    auto node = parent.AddChild("activity", IntToText(static_cast<std::int32_t>(type_)));
    if (!node) {
        return false;
    }
    node->AddValue("id", guid_);
    node->AddValue("parent_id", parentGuid_);
    node->AddValue("name", name_);
    node->AddValue("duration", IntToText(duration_));
    node->AddValue("settings", FormatSettings());
    return true;
}

bool Activity::CanRun() const {
    switch (type_) {
        case ActivityType::Timer:
            return duration_ >= 0;
        case ActivityType::Reminder:
            return true;
    }
    // Reached when type_ holds a number that is neither enumerator, which a cast from an integer
    // can produce.
    return false;
}

bool Activity::ReadFromRegistry(const StringRegistry& node) {
    std::string text;
    if (!node.GetValue("id", text)) {
        return false;
    }
    guid_ = text;
    if (!node.GetValue("parent_id", text)) {
        return false;
    }
    parentGuid_ = text;
    if (!node.GetValue("name", text)) {
        return false;
    }
    name_ = text;
    if (!node.GetValue("duration", text)) {
        return false;
    }
    duration_ = TextToInt(text);
    if (!node.GetValue("settings", text)) {
        return false;
    }
    // The result is ignored on purpose of the return value: damaged settings text still counts as
    // a present entry, and the colours parsed before the damage are kept.
    ParseSettings(text);
    return true;
}

}  // namespace quillmark
