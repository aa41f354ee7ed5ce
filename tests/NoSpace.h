#pragma once

#include <sys/resource.h>

#include <csignal>

namespace quillmark::testing {

// Writing to files is refused while alive, as on a full disk: a file-size
// limit of nothing ("File too large"), with the signal it would send ignored.
// With a limit, files may be written below it but grow no further.
class NoSpace {
public:
    explicit NoSpace(rlim_t limit = 0) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved_;
        none.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoSpace() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    NoSpace(const NoSpace&) = delete;
    NoSpace& operator=(const NoSpace&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

}  // namespace quillmark::testing
