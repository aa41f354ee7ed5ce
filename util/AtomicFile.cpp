/*
 * Collects bytes in a buffer, writes them to a temporary file and renames that over the target. An
 * open fd_ is the shared sign that the work can go on: Append and Flush need it, while Commit and
 * Abandon close it and set it to -1.
 */
#include "util/AtomicFile.h"

#include <fcntl.h>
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

constexpr std::size_t kBufferBytes = 64 * 1024;

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // A write may take only part of the bytes, so the loop continues with the rest: 4 of 10
        // written leaves 6.
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes a finished rename survive a power cut; best effort, since the rename
// itself has already happened.
void SyncFolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

// Links are resolved first, so the temporary file lies beside the real target; rename cannot cross
// file systems.
AtomicFile::AtomicFile(const std::string& path, Temporary temporary) : target_(ResolveLinks(path)) {
    if (temporary == Temporary::Fixed) {
        temporary_ = target_ + ".tmp";
        fd_ =
            ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    } else {
        std::vector<char> name(target_.begin(), target_.end());
        for (const char c : std::string(".tmp-XXXXXX")) {
            name.push_back(c);
        }
        name.push_back('\0');
        // Replaces the X characters in place, so it needs a writable, terminated copy, read back
        // afterwards.
        fd_ = ::mkostemp(name.data(), O_CLOEXEC);  // mode 0600, never an existing file
        temporary_ = name.data();
    }
    if (fd_ < 0) {
        error_ = std::strerror(errno);
    }
}

AtomicFile::~AtomicFile() { Abandon(); }

bool AtomicFile::Append(std::string_view bytes) {
    if (!IsGood()) {
        return false;
    }
    buffer_.append(bytes);
    return buffer_.size() < kBufferBytes || Flush();
}

bool AtomicFile::Flush() {
    if (!IsGood()) {
        return false;
    }
    if (!WriteAll(fd_, buffer_)) {
        Fail();
        return false;
    }
    buffer_.clear();
    return true;
}

bool AtomicFile::Commit() {
    if (!Flush()) {
        return false;
    }
    struct stat previous {};
    bool done = true;
    // With no target yet, stat fails and the new file keeps 0600.
    if (::stat(target_.c_str(), &previous) == 0) {
        done = ::fchmod(fd_, previous.st_mode & 07777) == 0;
    }
    done = done && ::fsync(fd_) == 0;
    if (!done) {
        Fail();
        return false;
    }
    const bool closed = ::close(fd_) == 0;
    // Cleared even when close fails, so the destructor cannot close a reused descriptor.
    fd_ = -1;
    if (!closed || std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        error_ = std::strerror(errno);
        ::unlink(temporary_.c_str());
        return false;
    }
    SyncFolderOf(target_);
    return true;
}

void AtomicFile::Fail() {
    // The close and unlink in Abandon may overwrite errno.
    const int reason = errno;
    Abandon();
    error_ = std::strerror(reason);
    errno = reason;
}

// After a commit fd_ is -1, so nothing is removed.
void AtomicFile::Abandon() {
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temporary_.c_str());
        fd_ = -1;
    }
    buffer_.clear();
}

}  // namespace quillmark
