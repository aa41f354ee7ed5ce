#pragma once

#include <string>

namespace quillmark {

// Why a copy of the database was not made.
enum class BackupResult {
    Saved,
    SourceMissing,  // no database file at the source path
    SameFile,       // the destination is the live database itself
    Failed,         // reading, writing or renaming failed
};

// Copies the SQLite database at `source` to `destination` while other
// connections may have it open: SQLite's online backup reads a consistent
// snapshot into a temporary file of a new name beside the destination
// ("<destination>.tmp-XXXXXX", made by the copy itself and never an
// existing file), which reaches the disk and only then replaces the
// destination by rename. A failure leaves whatever was at the destination
// before untouched and removes the temporary file; no other file of the
// folder is touched. On Failed, `error` (when given) gets the reason, the
// system's or SQLite's.
BackupResult BackupDatabase(const std::string& source, const std::string& destination,
                            std::string* error = nullptr);

}  // namespace quillmark
