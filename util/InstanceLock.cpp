#include "util/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "util/FileUtility.h"

namespace quillmark {

InstanceLock::InstanceLock(const std::string& folder) {
    if (folder.empty()) {
        return;  // no per-user folder: nothing to lock, and no file beside the program
    }
    const std::string path = JoinPath(JoinPath(folder, ""), kFileName);
    // Not inherited: a browser or player the program starts must not keep
    // the folder locked after the program ends.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);  // flock needs no write
    }
    if (fd_ < 0) {
        result_ = Result::Unavailable;
        return;
    }
    int locked;
    do {
        locked = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        result_ = Result::Acquired;
    } else if (errno == EWOULDBLOCK) {
        result_ = Result::HeldElsewhere;
    } else {
        result_ = Result::Unavailable;  // a file system without locks
    }
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) {
        ::close(fd_);  // lets the lock go; the file stays for the next start
    }
}

}  // namespace quillmark
