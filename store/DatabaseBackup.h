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
// snapshot into a temporary file beside the destination, which reaches the
// disk and only then replaces the destination by rename. A failure leaves
// whatever was at the destination before untouched and removes the
// temporary file.
BackupResult BackupDatabase(const std::string& source, const std::string& destination);

}  // namespace quillmark
