#include "store/DamagedDatabaseCopy.h"

#include "store/DatabaseBackup.h"
#include "util/FileUtility.h"

namespace quillmark {

std::string KeepDamagedDatabase(const std::string& path, const WallClock& clock) {
    const std::string kept = FreeDamagedName(path, clock);
    return BackupDatabase(path, kept) == BackupResult::Saved ? kept : std::string();
}

}  // namespace quillmark
