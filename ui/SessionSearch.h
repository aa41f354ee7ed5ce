#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace quillmark {

class Database;

// What the session selector lists, as plain data: the stored sessions that
// match a filter, newest first, and the row to select after each change.
// Every deletion re-reads the list from the database, so the rows always
// show what is stored, whether the deletion went through or not.
class SessionSearch {
public:
    // (session GUID, label "YYYY-MM-DD HH:MM:SS - list name")
    using Session = std::pair<std::string, std::string>;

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

    Database& database_;
    std::string filter_;
    std::vector<Session> results_;
};

}  // namespace quillmark
