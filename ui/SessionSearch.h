#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "store/Database.h"
#include "store/SessionSummary.h"
#include "ui/HistoryColumns.h"

namespace quillmark {

// What the session selector lists, as plain data: the stored sessions that
// match a filter, in the order chosen (newest first at first), the text of
// each of their cells, and the row to select after each change. Every
// deletion re-reads the list from the database, so the rows always show
// what is stored, whether the deletion went through or not.
//
// A session's length, visits and completion are summed by the database
// (Database::GetSessionSummary) when its row is first shown and kept until
// the file changes: scrolling and filtering read nothing twice, and a long
// history lists as fast as its start times. Ordering by a sum reads every summary
// at once, in one scan.
class SessionSearch {
public:
    // The GUID, and the label "YYYY-MM-DD HH:MM:SS - list name".
    using Session = Database::FoundSession;

    // The database is not owned and must outlive the search.
    explicit SessionSearch(Database& database);

    // Forgets the filter and lists every dated session.
    void Reset();
    void Apply(const std::string& filter);

    const std::string& GetFilter() const { return filter_; }
    const std::vector<Session>& GetResults() const { return results_; }
    // "Session history: N results found.", "... 1 result found."
    std::string GetStatusText() const;
    // The status text for `count` results.
    static std::string StatusText(std::size_t count);
    // "Exported N sessions to <the file's name>" after an export to `path`.
    static std::string ExportedText(std::size_t count, const std::string& path);
    // The GUIDs of all listed sessions, in list order.
    std::vector<std::string> GetListedGuids() const;

    // The summary of the session of `row`, read once.
    const SessionSummary& SummaryOf(std::size_t row);
    // The text of a cell: the start in the user's date and time form, the
    // list name, the real length, "8 of 10", the mean completion as a
    // percentage. With `compact` the label, as stored, whatever the column.
    std::string CellText(std::size_t row, HistoryColumn column, bool compact = false);

    // Orders the rows by `column` and keeps that order through filters and
    // deletions; equal rows stay newest first. Descending dates are the
    // order found; `ascending` false puts the longest, most done and most
    // complete first, and list names from Z.
    void SortBy(HistoryColumn column, bool ascending);
    HistoryColumn GetSortColumn() const { return sortColumn_; }
    bool IsSortAscending() const { return sortAscending_; }

    // Deletes the session of `row`. False (with the message for the user in
    // `error`) when the database refused: the session stays listed. When the
    // deletion leaves the filter with no match, the filter is dropped.
    // `select` receives the row to select: the one above the deleted row,
    // the first row after deleting the first, `row` itself after a failure.
    bool DeleteRow(int row, int& select, std::string& error);
    // Deletes every listed session in one transaction, all or none, then
    // lists every session again. `progress` hears how many are done.
    bool DeleteAllListed(std::string& error,
                         const std::function<void(std::size_t done)>& progress = {});

private:
    void Reload();
    void Sort();

    Database& database_;
    std::string filter_;
    std::vector<Session> results_;
    HistoryColumn sortColumn_ = HistoryColumn::Date;
    bool sortAscending_ = false;
    // By GUID, the summaries read since the file last changed; all of them
    // once a sum ordered the rows.
    std::unordered_map<std::string, SessionSummary> summaries_;
    bool allSummaries_ = false;
    std::pair<long long, long long> summariesStamp_{-1, -1};
};

}  // namespace quillmark
