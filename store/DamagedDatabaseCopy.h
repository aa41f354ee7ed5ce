#pragma once

#include <string>

namespace quillmark {

class WallClock;

// Copies the database at `path` beside itself as
// "<path>.damaged-YYYYMMDD-HHMMSS" (the local time `clock` reads; a name
// taken in the same second gets "-2", "-3", ...) with SQLite's online
// backup. The copy's path, or empty when it failed.
std::string KeepDamagedDatabase(const std::string& path, const WallClock& clock);

}  // namespace quillmark
