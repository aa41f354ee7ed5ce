#include "session/SessionMetrics.h"

namespace quillmark {

SessionMetrics::SessionMetrics(const std::string& sessionGuid, const std::string& listName,
                               const std::string& activityGuid, const std::string& activityName,
                               const std::string& started)
    : sessionGuid_(sessionGuid),
      listName_(listName),
      activityGuid_(activityGuid),
      activityName_(activityName),
      started_(started) {}

}  // namespace quillmark
