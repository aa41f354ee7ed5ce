#pragma once

#include <string>

namespace quillmark {

class WallClock;

// Copies the database at `path` beside itself as
// "<path>.<label>-YYYYMMDD-HHMMSS" (the local time `clock` reads; a name
// taken in the same second gets "-2", "-3", ...) with SQLite's online
// backup, into a file of mode 0600. The copy's path, or empty when it
// failed; `error` (when given) then gets the reason.
std::string KeepDatabaseCopy(const std::string& path, const std::string& label,
                             const WallClock& clock, std::string* error = nullptr);

// KeepDatabaseCopy as "<path>.damaged-YYYYMMDD-HHMMSS".
std::string KeepDamagedDatabase(const std::string& path, const WallClock& clock);

}  // namespace quillmark
