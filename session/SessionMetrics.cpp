#include "session/SessionMetrics.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "model/StringRegistry.h"
#include "util/TextUtility.h"

namespace quillmark {

SessionMetrics::SessionMetrics(const std::string& sessionGuid, const std::string& listName,
                               const std::string& activityGuid, const std::string& activityName,
                               const std::string& started)
    : sessionGuid_(sessionGuid),
      listName_(listName),
      activityGuid_(activityGuid),
      activityName_(activityName),
      started_(started) {}

namespace {

// The order of the fields of SessionMetrics; the entries are added in it.
const char* const kKeys[] = {"metrics_session_guid",  "metrics_tasklist_name",
                             "metrics_activity_guid", "metrics_activity_name",
                             "metrics_started",       "metrics_stopped",
                             "metrics_completed"};
const char* const kPausedKey = "metrics_paused";

}  // namespace

bool WriteListToRegistry(const std::list<std::shared_ptr<SessionMetrics>>& metrics,
                         StringRegistry& root) {
    root.SetName("metrics_list");
    for (const auto& record : metrics) {
        auto node = root.AddChild("metrics", "");
        if (!node) {
            return false;
        }
        const std::string texts[] = {record->GetSessionGuid(),
                                     record->GetListName(),
                                     record->GetActivityGuid(),
                                     record->GetActivityName(),
                                     record->GetStarted(),
                                     record->GetStopped(),
                                     FloatToText(5, record->GetCompleted())};
        for (std::size_t i = 0; i < std::size(kKeys); ++i) {
            node->AddValue(kKeys[i], texts[i]);
        }
        node->AddValue(kPausedKey, std::to_string(record->GetPausedSeconds()));
    }
    return true;
}

bool ReadListFromRegistry(const StringRegistry& root,
                          std::list<std::shared_ptr<SessionMetrics>>& metrics) {
    if (root.GetName() != "metrics_list") {
        return false;
    }
    for (int i = 0; i < root.GetChildCount("metrics"); ++i) {
        const auto node = root.GetChild("metrics", i);
        std::vector<std::string> texts(std::size(kKeys));
        for (std::size_t k = 0; k < std::size(kKeys); ++k) {
            if (!node->GetValue(kKeys[k], texts[k])) {
                return false;
            }
        }
        auto record =
            std::make_shared<SessionMetrics>(texts[0], texts[1], texts[2], texts[3], texts[4]);
        record->SetStopped(texts[5]);
        record->SetCompleted(static_cast<float>(TextToFloat(texts[6])));
        std::string paused;
        if (node->GetValue(kPausedKey, paused)) {
            record->SetPausedSeconds(std::max(0LL, std::atoll(paused.c_str())));
        }
        metrics.push_back(record);
    }
    return true;
}

}  // namespace quillmark
