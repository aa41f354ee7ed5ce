#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/ActivityColour.h"
#include "model/ActivityType.h"
#include "model/StoredActivityRow.h"

namespace quillmark {

// One entry of an activity list: a timer (a block of time for one task) or a
// reminder (a task to tick off), with the two colours the display uses.
// Activities are shared; a list owns its activities and a running session
// works on clones. The record itself checks nothing: editors trim and cut
// names before storing them.
class Activity {
public:
    // A new activity with a fresh GUID, all-zero colours and duration 0.
    Activity(ActivityType type, const std::string& name, const std::string& parentGuid);
    // One read back with its stored GUID.
    Activity(ActivityType type, const std::string& name, const std::string& parentGuid,
             const std::string& guid);

    // Equal in every field, GUID included (a copy for editing or a session).
    std::shared_ptr<Activity> Clone() const;
    // As Clone, but with a fresh GUID (a copy that becomes a new activity).
    std::shared_ptr<Activity> Duplicate() const;

    const std::string& GetName() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    const std::string& GetGuid() const { return guid_; }
    const std::string& GetParentGuid() const { return parentGuid_; }
    void SetParentGuid(const std::string& guid) { parentGuid_ = guid; }
    ActivityType GetType() const { return type_; }
    void SetType(ActivityType type) { type_ = type; }
    std::int32_t GetDuration() const { return duration_; }
    void SetDuration(std::int32_t seconds) { duration_ = seconds; }
    const ActivityColour& GetForegroundColour() const { return foreground_; }
    void SetForegroundColour(const ActivityColour& colour) { foreground_ = colour; }
    const ActivityColour& GetBackgroundColour() const { return background_; }
    void SetBackgroundColour(const ActivityColour& colour) { background_ = colour; }

    // What a session can run: a known type and, for a timer, a duration not
    // below zero (ListRepair sets right stored activities that break this).
    bool CanRun() const;

    // "fg_color:<text>|bg_color:<text>|" (note the trailing "|").
    std::string FormatSettings() const;

    // Applies each "key:value|" segment: "fg_color" and "bg_color" (any case)
    // set a colour, other keys are ignored, text after the last "|" is
    // ignored. Returns false at the first segment without ":"; colours set by
    // earlier segments stay set.
    bool ParseSettings(const std::string& text);

    // The stored row: the type and duration in decimal, the colours as
    // FormatSettings writes them. StoredListsReader reads it back.
    StoredActivityRow ToStoredRow() const;

private:
    std::string name_;
    std::string guid_;
    std::string parentGuid_;
    ActivityColour foreground_;
    ActivityColour background_;
    ActivityType type_;
    std::int32_t duration_ = 0;
};

}  // namespace quillmark
