#pragma once

#include <string>

namespace quillmark {

// Copies the SQLite database at `source` to `destination` with SQLite's
// online backup, so the copy is a consistent database even while another
// connection has the file open. False when either file cannot be opened or
// the copy fails; a partial destination is then removed. An existing
// destination is replaced.
bool CopyDatabase(const std::string& source, const std::string& destination);

// Copies the database at `path` beside itself as
// "<path>.damaged-YYYYMMDD-HHMMSS" (local time; a name taken in the same
// second gets "-2", "-3", ...). The copy's path, or empty when it failed.
std::string KeepDamagedDatabase(const std::string& path);

}  // namespace quillmark
