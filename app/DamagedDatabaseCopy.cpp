/*
 * Backs up a damaged database beside the original under a time-stamped name not yet taken, and
 * returns that name, or an empty string unless the backup reports Saved.
 */
#include "app/DamagedDatabaseCopy.h"

#include <sys/stat.h>

#include "app/DateTimeUtility.h"
#include "app/TextUtility.h"
#include "store/DatabaseBackup.h"

namespace quillmark {

std::string KeepDamagedDatabase(const std::string& path) {
    std::string stamp;
    CurrentDateTimeText(stamp);
    stamp = ReplaceAll(ReplaceAll(ReplaceAll(stamp, "-", ""), ":", ""), " ", "-");
    const std::string base = path + ".damaged-" + stamp;
    std::string kept = base;
    struct stat status {};
    // lstat does not follow links, so even a dangling symbolic link counts as a taken name.
    for (int n = 2; ::lstat(kept.c_str(), &status) == 0; ++n) {
        kept = base + "-" + IntToText(n);
    }
    return BackupDatabase(path, kept) == BackupResult::Saved ? kept : std::string();
}

}  // namespace quillmark
