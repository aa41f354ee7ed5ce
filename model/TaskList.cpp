/*
 * Edits an ordered vector of shared activities by index and keeps the list's option texts. New
 * activities get the list's GUID as parent when they are made, while Duplicate must set it
 * afterwards because its copies come from another list. The typed option accessors go through
 * GetOption and SetOption, so switching one off removes its entry from the map.
 */
#include "model/TaskList.h"

#include "util/Guid.h"

namespace quillmark {

TaskList::TaskList(const std::string& name) : name_(name), guid_(NewGuid()) {}

TaskList::TaskList(const std::string& name, const std::string& guid) : name_(name), guid_(guid) {}

std::shared_ptr<Activity> TaskList::GetActivity(int index) const {
    return IsInside(index) ? activities_[static_cast<std::size_t>(index)] : nullptr;
}

std::shared_ptr<Activity> TaskList::AddActivity(ActivityType type, const std::string& name,
                                                int afterIndex) {
    auto activity = std::make_shared<Activity>(type, name, guid_);
    // The count is taken before the new activity goes in. With three activities, 0 and 1 insert at
    // positions 1 and 2, while 2 or more appends.
    if (afterIndex < 0 || afterIndex >= GetActivityCount() - 1) {
        activities_.push_back(activity);
    } else {
        activities_.insert(activities_.begin() + afterIndex + 1, activity);
    }
    return activity;
}

std::shared_ptr<Activity> TaskList::AddStoredActivity(ActivityType type, const std::string& guid,
                                                      const std::string& name) {
    activities_.push_back(std::make_shared<Activity>(type, name, guid_, guid));
    return activities_.back();
}

void TaskList::RemoveActivity(int index) {
    if (IsInside(index)) {
        activities_.erase(activities_.begin() + index);
    }
}

void TaskList::DuplicateActivity(int index) {
    if (IsInside(index)) {
        auto copy = activities_[static_cast<std::size_t>(index)]->Duplicate();
        activities_.insert(activities_.begin() + index + 1, copy);
    }
}

void TaskList::MoveActivity(int from, int to) {
    if (!IsInside(from) || !IsInside(to)) {
        return;
    }
    auto activity = activities_[static_cast<std::size_t>(from)];
    activities_.erase(activities_.begin() + from);
    // After the erase the list is one shorter, so `to` may equal its size and then means the end:
    // moving 0 to 2 in A B C leaves B C, and inserting at 2 gives B C A.
    activities_.insert(activities_.begin() + to, activity);
}

std::int64_t TaskList::GetTotalSeconds() const {
    std::int64_t total = 0;
    for (const auto& activity : activities_) {
        if (activity->GetType() == ActivityType::Timer) {
            total += activity->GetDuration();
        }
    }
    return total;
}

std::string TaskList::GetOption(const std::string& name) const {
    const auto found = options_.find(name);
    return found == options_.end() ? std::string() : found->second;
}

void TaskList::SetOption(const std::string& name, const std::string& value) {
    if (value.empty()) {
        options_.erase(name);
    } else {
        options_[name] = value;
    }
}

bool TaskList::CountsOvertime() const { return GetOption(kCountsOvertime) == "true"; }

void TaskList::SetCountsOvertime(bool counts) { SetOption(kCountsOvertime, counts ? "true" : ""); }

bool TaskList::StartsByItself() const { return GetOption(kStartsByItself) == "true"; }

void TaskList::SetStartsByItself(bool starts) { SetOption(kStartsByItself, starts ? "true" : ""); }

std::shared_ptr<TaskList> TaskList::Duplicate() const {
    auto copy = std::make_shared<TaskList>(name_);
    copy->options_ = options_;
    for (const auto& activity : activities_) {
        auto duplicate = activity->Duplicate();
        // A duplicate still carries the source list's GUID here; without this its stored row would
        // name the source list as parent.
        duplicate->SetParentGuid(copy->guid_);
        copy->activities_.push_back(duplicate);
    }
    return copy;
}

}  // namespace quillmark
