/*
 * Runs a function in a forked child and lets the parent read its lines, kill it and collect its
 * exit status. The constructor makes the pipe before the fork so that both sides inherit it, and
 * each then keeps one end. Wait sets reaped_, which tells the destructor whether there is still a
 * child to end.
 */
#include "tests/ChildProcess.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <exception>
#include <stdexcept>

namespace quillmark::testing {

ChildProcess::ChildProcess(const std::function<int(ChildProcess&)>& body) {
    int fds[2];
    if (::pipe(fds) != 0) {
        throw std::runtime_error("cannot create a pipe");
    }
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        // The destructor does not run for an object whose constructor throws, so both pipe ends
        // are closed here by hand.
        throw std::runtime_error("cannot fork");
    }
    if (pid_ == 0) {
        ::close(fds[0]);
        writeFd_ = fds[1];
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) {
            ::_exit(121);  // the parent went before the request took effect
        }
        int status = 120;
        try {
            status = body(*this);
        } catch (const std::exception& error) {
            Send(std::string("uncaught exception: ") + error.what() + "\n");
        } catch (...) {
            Send("uncaught exception\n");
        }
        ::_exit(status);
    }
    ::close(fds[1]);
    // With the parent's copy of the write end closed, ReadLine meets the end of the pipe when the
    // child ends; an open copy would leave it waiting forever.
    readFd_ = fds[0];
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !reaped_) {
        Kill();
        Wait();
    }
    if (readFd_ >= 0) {
        ::close(readFd_);
    }
}

void ChildProcess::Send(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // A write may take only part of the text: if 4 of 10 bytes went, the next round starts at
        // byte 4.
        const ssize_t written = ::write(writeFd_, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;  // the parent stopped listening; nothing left to tell
        }
        done += static_cast<std::size_t>(written);
    }
}

bool ChildProcess::ReadLine(std::string& line) {
    line.clear();
    for (;;) {
        char c = 0;
        // One byte at a time, so nothing past the newline is taken from the pipe and no leftover
        // has to be kept for the next call.
        const ssize_t got = ::read(readFd_, &c, 1);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        if (c == '\n') {
            return true;
        }
        line += c;
    }
}

void ChildProcess::Kill() { ::kill(pid_, SIGKILL); }

int ChildProcess::Wait() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // Once reaped, the process id may be given to another process, so the destructor must not
    // signal it.
    reaped_ = true;
    return status;
}

// On Linux an exit code of 3 arrives as 768, which WEXITSTATUS turns back into 3.
std::string ChildProcess::DescribeStatus(int status) {
    if (WIFEXITED(status)) {
        return "exited with " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return "killed by signal " + std::to_string(WTERMSIG(status));
    }
    return "status " + std::to_string(status);
}

}  // namespace quillmark::testing
