/*
 * Runs Xvfb as a child process and learns its display number through a pipe. The child inherits
 * the write end and the parent reads the other until a newline arrives.
 */
#include "tests/PrivateXServer.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace quillmark::testing {

PrivateXServer::~PrivateXServer() { Stop(); }

bool PrivateXServer::Start(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) {
        std::perror("pipe");
        return false;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(fds[1]);
    pid_ = fork();
    if (pid_ < 0) {
        std::perror("fork");
        return false;
    }
    // The write end is left open across exec, because Xvfb gets its number as an argument.
    if (pid_ == 0) {
        close(fds[0]);
        // A test killed by a timeout takes its server with it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // Xvfb picks a free display and writes its number once it is ready.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        std::perror("Xvfb");
        _exit(127);
    }
    // Without this close, the read below would never see end of file if the child died early.
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        Stop();
        return false;
    }
    // Reading "7" and a newline gives ":7".
    display_ = ":" + number;
    return true;
}

void PrivateXServer::Stop() {
    // The check makes a second Stop harmless and keeps kill from getting -1, which would signal
    // every process it may.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

}  // namespace quillmark::testing
