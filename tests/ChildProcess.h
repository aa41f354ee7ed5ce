#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace quillmark::testing {

// A forked copy of the test process that runs one function and ends with
// _exit, so it never returns into the test framework nor runs exit handlers
// (and so never flushes output buffered before the fork twice). Child and
// parent talk through one pipe, child to parent. Start children only from a
// single-threaded test: a fork copies the memory, not the other threads.
class ChildProcess {
public:
    // Forks and runs `body` in the child; the child's exit status is what
    // `body` returns, 120 when it throws. A child whose parent dies is killed,
    // so a failed test leaves nothing running. Throws std::runtime_error when
    // no process can be started.
    explicit ChildProcess(const std::function<int(ChildProcess&)>& body);
    // Kills a child that was not waited for, and reaps it.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // In the child: sends `text` to the parent.
    void Send(const std::string& text);

    // In the parent: the next line the child sent, without its "\n"; false
    // when the child ended (or closed the pipe) before finishing one.
    bool ReadLine(std::string& line);
    // In the parent: ends the child at once with SIGKILL.
    void Kill();
    // In the parent: waits for the child to end; the status as waitpid gives it.
    int Wait();

    // "exited with 0", "killed by signal 9", ...
    static std::string DescribeStatus(int status);

private:
    pid_t pid_ = -1;
    int readFd_ = -1;
    int writeFd_ = -1;
    bool reaped_ = false;
};

}  // namespace quillmark::testing
