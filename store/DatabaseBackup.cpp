#include "store/DatabaseBackup.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "util/FileUtility.h"

namespace quillmark {

namespace {

// Both paths name one file (a link, or another spelling of the path).
bool IsSameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool SyncFile(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    bool synced = fd >= 0 && ::fsync(fd) == 0;
    synced = synced && ::close(fd) == 0;
    if (!synced) {
        error = std::strerror(errno);
        if (fd >= 0) {
            ::close(fd);
        }
    }
    return synced;
}

// Makes an empty file of a new name "<target>.tmp-XXXXXX" (mode 0600);
// empty text when none could be made.
std::string MakeTemporary(const std::string& target, std::string& error) {
    std::vector<char> name(target.begin(), target.end());
    for (const char c : std::string(".tmp-XXXXXX")) {
        name.push_back(c);
    }
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return std::string();
    }
    ::close(fd);
    return name.data();
}

// SQLite's reason for the last failure on `connection`, with the system's
// when a file access failed.
std::string Reason(sqlite3* connection) {
    if (connection == nullptr) {
        return "out of memory";
    }
    const int system = sqlite3_system_errno(connection);
    return std::string(sqlite3_errmsg(connection)) +
           (system != 0 ? std::string(" (") + std::strerror(system) + ")" : std::string());
}

// Copies every page of `source` into the (empty) database file at `path`.
bool CopyPages(const std::string& source, const std::string& path, std::string& error) {
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    bool copied = false;
    if (sqlite3_open_v2(source.c_str(), &from, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        error = Reason(from);
    } else if (sqlite3_open_v2(path.c_str(), &to, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        error = Reason(to);
    } else {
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
        if (!copied) {
            error = Reason(to);
        }
    }
    sqlite3_close(to);
    sqlite3_close(from);
    return copied;
}

}  // namespace

BackupResult BackupDatabase(const std::string& source, const std::string& destination,
                            std::string* error) {
    if (!FileExists(source)) {
        return BackupResult::SourceMissing;
    }
    const std::string target = ResolveLinks(destination);
    if (IsSameFile(source, target)) {
        return BackupResult::SameFile;
    }
    std::string reason;
    const std::string temporary = MakeTemporary(target, reason);
    if (temporary.empty()) {
        if (error != nullptr) {
            *error = reason;
        }
        return BackupResult::Failed;
    }
    bool saved = CopyPages(source, temporary, reason) && SyncFile(temporary, reason);
    if (saved && std::rename(temporary.c_str(), target.c_str()) != 0) {
        reason = std::strerror(errno);
        saved = false;
    }
    if (!saved) {
        ::unlink(temporary.c_str());
        if (error != nullptr) {
            *error = reason;
        }
        return BackupResult::Failed;
    }
    return BackupResult::Saved;
}

}  // namespace quillmark
