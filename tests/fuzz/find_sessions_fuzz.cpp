// The history search on arbitrary filter texts over a small database: every
// filter is a value, never SQL, so it can only narrow the listed sessions.
#include <algorithm>
#include <cstdlib>
#include <list>
#include <set>

#include "model/StringRegistry.h"
#include "session/SessionMetrics.h"
#include "store/Database.h"
#include "tests/fuzz/FuzzScratch.h"

using namespace quillmark;

namespace {

struct History {
    std::unique_ptr<Database> database;
    std::set<std::string> guids;
};

// The database is filled once, on the first call, and shared by all later inputs of the process,
// so the checks rely on searches leaving it unchanged.
History& SmallHistory() {
    static History history = [] {
        History h;
        h.database = std::make_unique<Database>(fuzzing::ScratchFolder() + "/Content.sdb");
        // Quotes, the percent sign and the underscore have meanings in SQL text or LIKE patterns;
        // the last name adds non-ASCII letters.
        const char* lists[] = {"Morning", "O'Brien's \"run\"", "100% focus_list", "Ünïcode"};
        int n = 0;
        for (const char* list : lists) {
            const std::string guid = "00000000-0000-0000-0000-00000000000" + std::to_string(n);
            // For n = 2 this gives 2019-03-12. The month has room for one digit after the zero, so
            // the scheme holds for up to nine lists.
            const std::string day = "2019-0" + std::to_string(n + 1) + "-1" + std::to_string(n);
            auto record =
                std::make_shared<SessionMetrics>(guid, list, "A-GUID", "Read", day + " 08:00:00");
            record->SetStopped(day + " 08:30:00");
            record->SetCompleted(50.0f);
            StringRegistry tree("", "");
            WriteListToRegistry({record}, tree);
            if (!h.database->SaveSession(tree)) {
                std::abort();
            }
            h.guids.insert(guid);
            ++n;
        }
        return h;
    }();
    return history;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    History& history = SmallHistory();
    const std::string filter(reinterpret_cast<const char*>(data), size);
    std::vector<std::pair<std::string, std::string>> found;
    // A search that reports failure is an accepted outcome for an arbitrary filter, so the input
    // ends here without a crash.
    if (!history.database->FindSessions(filter, found)) {
        return 0;
    }
    // Duplicates can push the count past the number of stored sessions, which the membership test
    // below would not notice.
    if (found.size() > history.guids.size()) {
        std::abort();
    }
    for (const auto& session : found) {
        if (history.guids.count(session.first) == 0) {
            std::abort();
        }
    }
    std::vector<std::pair<std::string, std::string>> all;
    if (!history.database->FindSessions("", all) || all.size() != history.guids.size()) {
        std::abort();  // a filter must never change what is stored
    }
    return 0;
}
