/*
 * Picks a free stamped name, lets the backup fill it, and reduces the backup's result to a path or
 * empty text.
 */
#include "store/DamagedDatabaseCopy.h"

#include "store/DatabaseBackup.h"
#include "util/FileUtility.h"

namespace quillmark {

std::string KeepDatabaseCopy(const std::string& path, const std::string& label,
                             const WallClock& clock, std::string* error) {
    const std::string kept = FreeStampedName(path, label, clock);
    // Any result but Saved, a missing source included, gives the empty path.
    return BackupDatabase(path, kept, error) == BackupResult::Saved ? kept : std::string();
}

std::string KeepDamagedDatabase(const std::string& path, const WallClock& clock) {
    // Passes no `error`, so a failure shows only as the empty path.
    return KeepDatabaseCopy(path, "damaged", clock);
}

}  // namespace quillmark
