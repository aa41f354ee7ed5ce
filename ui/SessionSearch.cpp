/*
 * Keeps the list of sessions that match a filter, in a chosen order, and produces the text of its
 * cells. Every change of filter or order and every deletion attempted goes through Reload, which
 * searches the database again and then sorts. Summaries are cached by GUID apart from the rows, so
 * they survive a new search and are dropped only when the database's change stamp differs. Cells
 * fetch missing summaries in batches through SummaryOf, while sorting by a summed column loads
 * them all first. Row numbers refer to the current results and may mean another session after a
 * reload.
 */
#include "ui/SessionSearch.h"

#include <algorithm>
#include <stdexcept>

#include "store/Database.h"
#include "ui/HistoryTexts.h"
#include "util/FileUtility.h"
#include "util/LocaleForms.h"
#include "util/TextUtility.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

// About a window's height of rows.
constexpr std::size_t kSummariesRead = 32;

// Held untranslated here; both deletions pass it through Tr at the moment they fail.
constexpr const char* kDeleteFailed = TrLater(
    "Unable to delete session data.  The session history was left as it was.");

}  // namespace

// Searches at once, so the rows are there as soon as the object exists.
SessionSearch::SessionSearch(Database& database) : database_(database) { Reset(); }

void SessionSearch::Reset() { Apply(""); }

void SessionSearch::Apply(const std::string& filter) {
    filter_ = filter;
    Reload();
}

// Always starts from a fresh search, because Sort expects the rows in the order the database found
// them. It leaves the filter and the sort choice as they are.
void SessionSearch::Reload() {
    // A failed search lists what it found before failing.
    results_.clear();
    // The summaries hold while the file does: a new filter reads none again.
    const auto stamp = database_.GetChangeStamp();
    if (stamp != summariesStamp_) {
        summaries_.clear();
        allSummaries_ = false;
        summariesStamp_ = stamp;
    }
    database_.FindSessions(filter_, results_);
    Sort();
}

// Needs a valid row, which isn't checked. The reference points into the cache, so it holds only
// until a Reload that finds a new stamp clears the summaries.
const SessionSummary& SessionSearch::SummaryOf(std::size_t row) {
    const std::string& guid = results_[row].guid;
    auto known = summaries_.find(guid);
    if (known == summaries_.end()) {
        // The rows below it are painted next: read theirs along.
        std::vector<std::string> wanted;
        // Rows already cached are skipped without counting, so a batch can reach further down than
        // 32 rows. The row asked for is the first one wanted, which is why the lookup after the
        // batch always finds it.
        for (std::size_t next = row; next < results_.size() && wanted.size() < kSummariesRead;
             ++next) {
            if (summaries_.count(results_[next].guid) == 0) {
                wanted.push_back(results_[next].guid);
            }
        }
        database_.GetSessionSummaries(wanted, summaries_);
        // A failed read shows an empty summary, and is not tried again on
        // every repaint.
        for (const std::string& each : wanted) {
            summaries_.emplace(each, SessionSummary());
        }
        known = summaries_.find(guid);
    }
    return known->second;
}

// Only the three summed columns touch SummaryOf; dates, list names and compact labels cause no
// summary read. The repeated calls within a cell are served from the cache after the first.
std::string SessionSearch::CellText(std::size_t row, HistoryColumn column, bool compact) {
    const Session& session = results_[row];
    if (compact) {
        return session.label;
    }
    switch (column) {
        case HistoryColumn::Date:
            return ShownDateTimeText(std::string(session.Started()));
        case HistoryColumn::List:
            return std::string(session.ListName());
        case HistoryColumn::Duration:
            return LengthText(SummaryOf(row).seconds);
        case HistoryColumn::Activities:
            return DoneText(SummaryOf(row).done, SummaryOf(row).visits);
        case HistoryColumn::Completion:
            return ShownPercent(SummaryOf(row).completion);
    }
    return std::string();
}

void SessionSearch::SortBy(HistoryColumn column, bool ascending) {
    sortColumn_ = column;
    sortAscending_ = ascending;
    // Sorting the present rows again would not do: the date order reverses whatever it is given,
    // and ties would keep the previous column's order instead of the found one.
    Reload();
}

void SessionSearch::Sort() {
    // The search already delivers the newest first, so descending needs no work.
    if (sortColumn_ == HistoryColumn::Date) {
        if (sortAscending_) {
            std::reverse(results_.begin(), results_.end());
        }
        return;
    }
    if (sortColumn_ == HistoryColumn::List) {
        // Stable, on the order found: sessions of a list stay newest first.
        std::stable_sort(results_.begin(), results_.end(),
                         [this](const Session& a, const Session& b) {
                             // The comparison is turned round for descending order instead of
                             // reversing the sorted rows, which would also reverse the sessions
                             // with equal names.
                             const int order = CompareIgnoreCase(std::string(a.ListName()),
                                                                 std::string(b.ListName()));
                             return sortAscending_ ? order < 0 : order > 0;
                         });
        return;
    }
    if (!allSummaries_) {
        // If the scan reports failure the flag stays false, and the next sort by a sum tries
        // again. Sessions still without a summary are ordered by the default one below.
        allSummaries_ = database_.GetSessionSummaries(summaries_);
    }
    const SessionSummary none;
    const auto key = [&](const Session& session) {
        const auto found = summaries_.find(session.guid);
        const SessionSummary& summary = found != summaries_.end() ? found->second : none;
        switch (sortColumn_) {
            case HistoryColumn::Duration:
                return static_cast<double>(summary.seconds);
            case HistoryColumn::Activities:
                // By the share done, then by how many were done.
                return summary.visits > 0
                           ? static_cast<double>(summary.done) / static_cast<double>(summary.visits) +
                                 static_cast<double>(summary.done) * 1e-9
                           : -1.0;
            default:
                return summary.completion;
        }
    };
    // Each key is computed once per row, not in every comparison, and carries the row's index so
    // that light pairs are sorted instead of whole sessions.
    std::vector<std::pair<double, std::size_t>> keys;
    keys.reserve(results_.size());
    for (std::size_t i = 0; i < results_.size(); ++i) {
        keys.emplace_back(key(results_[i]), i);
    }
    std::stable_sort(keys.begin(), keys.end(), [this](const auto& a, const auto& b) {
        return sortAscending_ ? a.first < b.first : a.first > b.first;
    });
    std::vector<Session> sorted;
    sorted.reserve(results_.size());
    for (const auto& k : keys) {
        // Every index occurs once in keys, so no session is moved from twice.
        sorted.push_back(std::move(results_[k.second]));
    }
    results_ = std::move(sorted);
}

std::string SessionSearch::GetStatusText() const { return StatusText(results_.size()); }

std::string SessionSearch::StatusText(std::size_t found) {
    // The count is narrowed to 32 bits to match the %d in the text.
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
        guids.push_back(session.guid);
    }
    return guids;
}

// A row outside the list, such as -1 for no selection, deletes nothing and returns true with
// select set to that row. Only std::runtime_error becomes a message; other exceptions pass
// through, before the list is read again.
bool SessionSearch::DeleteRow(int row, int& select, std::string& error) {
    select = row;
    if (row < 0 || row >= static_cast<int>(results_.size())) {
        return true;
    }
    bool deleted = true;
    try {
        database_.DeleteSession(results_[static_cast<std::size_t>(row)].guid);
    } catch (const std::runtime_error&) {
        error = Tr(kDeleteFailed);
        deleted = false;
    }
    // Runs after a failure too, so the rows show what is stored. From here on row no longer names
    // the deleted session.
    Reload();
    if (deleted) {
        // Deleting row 3 selects row 2. If nothing matches the filter any more, Reset lists all
        // sessions again in the same sort order, and select is then 0 or the row above the deleted
        // one.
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
        // The GUIDs are copied out first, so the deletion doesn't depend on the rows staying
        // unchanged.
        database_.DeleteSessions(GetListedGuids(), progress);
    } catch (const std::runtime_error&) {
        error = Tr(kDeleteFailed);
        // The filter is kept here, so the same search is shown again; only a successful deletion
        // drops it.
        Reload();
        return false;
    }
    Reset();
    return true;
}

}  // namespace quillmark
