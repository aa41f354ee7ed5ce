/*
 * Copies a SQLite database through the library's backup interface and builds on that to keep a
 * damaged one under a free, time-stamped name. Connections are closed by their owning pointer,
 * whichever way a function returns.
 */
#include "app/DatabaseCopy.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "app/DateTimeUtility.h"
#include "app/TextUtility.h"

namespace quillmark {

namespace {

using Connection = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

Connection Open(const std::string& path, int flags) {
    sqlite3* handle = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
    Connection connection(handle, &sqlite3_close);
    // SQLite usually hands back a handle even when opening fails, and that one needs closing too;
    // the owner already holds it, so reset does so.
    if (result != SQLITE_OK) {
        connection.reset();
    }
    return connection;
}

bool Backup(sqlite3* from, sqlite3* to) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (backup == nullptr) {
        return false;
    }
    const int step = sqlite3_backup_step(backup, -1);
    // finish stands first in the condition because it must run even after a failed step, to
    // release the backup.
    return sqlite3_backup_finish(backup) == SQLITE_OK && step == SQLITE_DONE;
}

}  // namespace

bool CopyDatabase(const std::string& source, const std::string& destination) {
    const Connection from = Open(source, SQLITE_OPEN_READONLY);
    if (!from) {
        return false;
    }
    bool copied = false;
    {
        // The inner block closes the destination before a failed copy is unlinked.
        const Connection to = Open(destination, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        copied = to && Backup(from.get(), to.get());
    }
    if (!copied) {
        ::unlink(destination.c_str());
    }
    return copied;
}

std::string KeepDamagedDatabase(const std::string& path) {
    std::string stamp;
    CurrentDateTimeText(stamp);
    // "2024-03-05 07:08:09" becomes "20240305-070809". The space is replaced last, or its dash
    // would be stripped with the others.
    stamp = ReplaceAll(ReplaceAll(ReplaceAll(stamp, "-", ""), ":", ""), " ", "-");
    const std::string base = path + ".damaged-" + stamp;
    std::string kept = base;
    struct stat status {};
    for (int n = 2; ::lstat(kept.c_str(), &status) == 0; ++n) {
        kept = base + "-" + IntToText(n);
    }
    return CopyDatabase(path, kept) ? kept : std::string();
}

}  // namespace quillmark
