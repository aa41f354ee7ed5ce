#include "store/DatabaseBackup.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "app/FileUtility.h"

namespace quillmark {

namespace {

// Both paths name one file (a link, or another spelling of the path).
bool IsSameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool SyncFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    return (::close(fd) == 0) && synced;
}

// Copies every page of `source` into a new database file at `path`.
bool CopyPages(const std::string& source, const std::string& path) {
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    bool copied = false;
    if (sqlite3_open_v2(source.c_str(), &from, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_open_v2(path.c_str(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
            SQLITE_OK) {
        // Another connection's write between steps restarts the copy, so it
        // is always one consistent state of the file.
        sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
        if (backup != nullptr) {
            int step = SQLITE_OK;
            while (step == SQLITE_OK || step == SQLITE_BUSY || step == SQLITE_LOCKED) {
                step = sqlite3_backup_step(backup, -1);
                if (step == SQLITE_BUSY || step == SQLITE_LOCKED) {
                    sqlite3_sleep(20);
                }
            }
            copied = sqlite3_backup_finish(backup) == SQLITE_OK && step == SQLITE_DONE;
        }
    }
    sqlite3_close(to);
    sqlite3_close(from);
    return copied;
}

}  // namespace

BackupResult BackupDatabase(const std::string& source, const std::string& destination) {
    if (!FileExists(source)) {
        return BackupResult::SourceMissing;
    }
    const std::string target = ResolveLinks(destination);
    if (IsSameFile(source, target)) {
        return BackupResult::SameFile;
    }
    const std::string temporary = target + ".tmp";
    ::unlink(temporary.c_str());
    if (!CopyPages(source, temporary) || !SyncFile(temporary) ||
        std::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return BackupResult::Failed;
    }
    return BackupResult::Saved;
}

}  // namespace quillmark
