#pragma once

#include <list>
#include <memory>
#include <string>

namespace quillmark {

class StringRegistry;

// The record of one activity visit in a session. A session that visits the
// same activity twice (after previous or restart) makes two records.
class SessionMetrics {
public:
    SessionMetrics(const std::string& sessionGuid, const std::string& listName,
                   const std::string& activityGuid, const std::string& activityName,
                   const std::string& started);

    const std::string& GetSessionGuid() const { return sessionGuid_; }
    const std::string& GetListName() const { return listName_; }
    const std::string& GetActivityGuid() const { return activityGuid_; }
    const std::string& GetActivityName() const { return activityName_; }
    // Date-time texts; GetStopped is empty while the visit is open.
    const std::string& GetStarted() const { return started_; }
    const std::string& GetStopped() const { return stopped_; }
    // Percentage of the activity done, 0.0 to 100.0.
    float GetCompleted() const { return completed_; }

    // Whole seconds the visit stood paused between its start and its stop.
    long long GetPausedSeconds() const { return pausedSeconds_; }
    void SetPausedSeconds(long long seconds) { pausedSeconds_ = seconds; }

    void SetStopped(const std::string& stopped) { stopped_ = stopped; }
    void SetCompleted(float completed) { completed_ = completed; }

private:
    std::string sessionGuid_;
    std::string listName_;
    std::string activityGuid_;
    std::string activityName_;
    std::string started_;
    std::string stopped_;
    float completed_ = 0.0f;
    long long pausedSeconds_ = 0;
};

// The transfer form of a session's records, handed to and read from the
// database: a root "metrics_list" with one "metrics" child (empty value) per
// record, in order, each holding one entry of "metrics_session_guid",
// "metrics_tasklist_name", "metrics_activity_guid", "metrics_activity_name",
// "metrics_started", "metrics_stopped" and "metrics_completed" (fixed-point,
// 5 decimals), and "metrics_paused" (whole seconds; a record read without it
// was not paused).

// Names `root` "metrics_list" and appends one child per record. Always true.
bool WriteListToRegistry(const std::list<std::shared_ptr<SessionMetrics>>& metrics,
                         StringRegistry& root);

// Appends one record per "metrics" child of a "metrics_list" root (the name
// is compared exactly). False for another root name or at the first child
// that lacks an entry; records appended before it stay.
bool ReadListFromRegistry(const StringRegistry& root,
                          std::list<std::shared_ptr<SessionMetrics>>& metrics);

}  // namespace quillmark
