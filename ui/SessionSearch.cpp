#include "ui/SessionSearch.h"

#include <stdexcept>

#include "store/Database.h"
#include "util/FileUtility.h"
#include "util/TextUtility.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

constexpr const char* kDeleteFailed = TrLater(
    "Unable to delete session data.  The session history was left as it was.");

}  // namespace

SessionSearch::SessionSearch(Database& database) : database_(database) { Reset(); }

void SessionSearch::Reset() { Apply(""); }

void SessionSearch::Apply(const std::string& filter) {
    filter_ = filter;
    Reload();
}

void SessionSearch::Reload() {
    // A failed search lists what it found before failing.
    results_.clear();
    database_.FindSessions(filter_, results_);
}

std::string SessionSearch::GetStatusText() const { return StatusText(results_.size()); }

std::string SessionSearch::StatusText(std::size_t found) {
    const auto count = static_cast<std::int32_t>(found);
    return FormatText(TrPlural("Session history: %d result found.", "Session history: %d results found.",
                               static_cast<unsigned long>(count)),
                      count);
}

std::string SessionSearch::ExportedText(std::size_t exported, const std::string& path) {
    const auto count = static_cast<std::int32_t>(exported);
    // TRANSLATORS: the session selector's status after an export; %d is the
    // number of sessions, %s the file's name (without its folder).
    return FormatText(TrPlural("Exported %d session to %s", "Exported %d sessions to %s",
                               static_cast<unsigned long>(count)),
                      count, FileNameOf(path));
}

std::vector<std::string> SessionSearch::GetListedGuids() const {
    std::vector<std::string> guids;
    guids.reserve(results_.size());
    for (const auto& session : results_) {
        guids.push_back(session.first);
    }
    return guids;
}

bool SessionSearch::DeleteRow(int row, int& select, std::string& error) {
    select = row;
    if (row < 0 || row >= static_cast<int>(results_.size())) {
        return true;
    }
    bool deleted = true;
    try {
        database_.DeleteSession(results_[static_cast<std::size_t>(row)].first);
    } catch (const std::runtime_error&) {
        error = Tr(kDeleteFailed);
        deleted = false;
    }
    Reload();
    if (deleted) {
        select = row > 0 ? row - 1 : 0;
        if (results_.empty()) {
            Reset();
        }
    }
    return deleted;
}

bool SessionSearch::DeleteAllListed(std::string& error,
                                    const std::function<void(std::size_t done)>& progress) {
    try {
        database_.DeleteSessions(GetListedGuids(), progress);
    } catch (const std::runtime_error&) {
        error = Tr(kDeleteFailed);
        Reload();
        return false;
    }
    Reset();
    return true;
}

}  // namespace quillmark
