// The stored lists on arbitrary rows: each input line is one row, its fields
// split at NUL bytes (three fields or fewer make a list row, more an activity
// row). The rows go into a database and are read the way the program reads
// them; what was read, saved and read again must give the same rows, so a
// repaired list stays as it was repaired.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "model/StoredListsReader.h"
#include "model/TaskListManager.h"
#include "store/Database.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/FuzzScratch.h"

using namespace quillmark;

namespace {

Database& ScratchDatabase() {
    static const auto database =
        std::make_unique<Database>(fuzzing::ScratchFolder() + "/Content.sdb");
    return *database;
}

StoredLists RowsOf(const std::string& input) {
    StoredLists rows;
    std::size_t start = 0;
    while (start < input.size()) {
        auto end = input.find('\n', start);
        end = end == std::string::npos ? input.size() : end;
        const std::string line = input.substr(start, end - start);
        const auto f =
            fuzzing::SplitAtNul(reinterpret_cast<const std::uint8_t*>(line.data()), line.size(), 6);
        if (std::count(line.begin(), line.end(), '\0') < 3) {
            rows.lists.push_back({f[0], f[1], f[2]});
        } else {
            rows.activities.push_back({f[0], f[1], f[2], f[3], f[4], f[5]});
        }
        start = end + 1;
    }
    return rows;
}

// The rows of what the program reads from the database.
StoredLists ReadBack(Database& database) {
    TaskListManager lists;
    StoredListsReader reader(lists);
    if (!database.ReadLists(reader)) {
        std::abort();  // every column was written, none can be NULL
    }
    return lists.ToStoredLists();
}

bool SameRows(const StoredLists& a, const StoredLists& b) {
    if (a.lists.size() != b.lists.size() || a.activities.size() != b.activities.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.lists.size(); ++i) {
        const auto &x = a.lists[i], &y = b.lists[i];
        if (x.guid != y.guid || x.name != y.name || x.settings != y.settings) {
            return false;
        }
    }
    for (std::size_t i = 0; i < a.activities.size(); ++i) {
        const auto &x = a.activities[i], &y = b.activities[i];
        if (x.type != y.type || x.guid != y.guid || x.parentGuid != y.parentGuid ||
            x.name != y.name || x.duration != y.duration || x.settings != y.settings) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Database& database = ScratchDatabase();
    if (!database.SaveLists(RowsOf(std::string(reinterpret_cast<const char*>(data), size)))) {
        std::abort();
    }
    const StoredLists read = ReadBack(database);
    if (!database.SaveLists(read) || !SameRows(read, ReadBack(database))) {
        std::abort();
    }
    return 0;
}
