#pragma once

#include <string>

namespace quillmark {

// One running copy per per-user folder: an exclusive flock on the file
// "Instance.lock" inside that folder, held while the object lives and let go
// by the kernel when the process ends, however it ends. The lock belongs to
// the folder and not to the desktop session, so copies started with
// different environments (a terminal under another login, ssh, a session
// manager without a runtime folder) still see each other. The file is made
// once and left in place; a copy that finds it locked only opens it, and so
// changes nothing in the folder of the copy that runs.
class InstanceLock {
public:
    enum class Result {
        Acquired,       // this copy is the only one
        HeldElsewhere,  // another copy holds the folder
        Unavailable,    // the lock file cannot be opened (e.g. a read-only folder)
    };

    // `folder` ends in "/" (as the per-user folder does) or not.
    explicit InstanceLock(const std::string& folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    Result GetResult() const { return result_; }
    static constexpr const char* kFileName = "Instance.lock";

private:
    int fd_ = -1;
    Result result_ = Result::Unavailable;
};

}  // namespace quillmark
