#include "store/DamagedDatabaseCopy.h"

#include "util/FileUtility.h"
#include "store/DatabaseBackup.h"

namespace quillmark {

std::string KeepDamagedDatabase(const std::string& path) {
    const std::string kept = FreeDamagedName(path);
    return BackupDatabase(path, kept) == BackupResult::Saved ? kept : std::string();
}

}  // namespace quillmark
