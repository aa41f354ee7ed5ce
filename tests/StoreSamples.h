#pragma once

#include <cstddef>
#include <string>

#include "model/StringRegistry.h"
#include "model/TaskListManager.h"

namespace quillmark {

class Database;
class Settings;

namespace testing {

// Content for the end-to-end store tests that is recognisable wherever it
// lands, and readers that turn what a store holds back into one comparable
// text, so a test tells "exactly what was saved" from "a mix" or "a part"
// with one comparison.

// `lists` lists of `activities` activities each; every name carries `tag`,
// and types, durations and colours vary with the position.
TaskListManager MakeLists(const std::string& tag, int lists, int activities);
// Every field of every list and activity, one line each.
std::string DescribeLists(const TaskListManager& manager);
// The stored lists read the way the program reads them (row by row through
// a StoredListsReader), as DescribeLists writes them; "<unreadable>" when
// the read fails.
std::string StoredLists(Database& database);

// The "metrics_list" tree of a session of `records` visits, made from
// SessionMetrics records the way a finished session hands them over; each
// visit's fields name the session and the visit's place.
StringRegistry SessionTree(const std::string& guid, int records);
// Empty when the database holds the session with exactly the visits of
// SessionTree(guid, records), in order; otherwise what differs.
std::string CheckStoredSession(Database& database, const std::string& guid, int records);

// SQLite's verdict on the file's structure: "ok" for a sound one.
std::string IntegrityCheck(const Database& database);

// The desktop facts every Settings of these tests is made with.
Settings OpenSettings(const std::string& path);
// Sets the window places, font and switches that tell `version` apart from
// any other; `padding` extra characters lengthen the file by as many bytes.
void ApplySettingsVersion(Settings& settings, int version, std::size_t padding = 0);
// The main window's x position that only `version` has.
int SettingsVersionMark(int version);
// The whole file a Settings of `version` writes.
std::string SettingsVersionBytes(int version, std::size_t padding = 0);

}  // namespace testing
}  // namespace quillmark
