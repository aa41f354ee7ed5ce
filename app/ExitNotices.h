#pragma once

#include <string>

namespace quillmark {

// Where an exit tells what it could not store without waiting for anyone:
// the terminal, and the desktop's notifications. Abstract so the exit is
// tested without either; the program's is DesktopExitNotices.
class ExitNotices {
public:
    virtual ~ExitNotices() = default;

    // One line on stderr.
    virtual void PrintLine(const std::string& line) = 0;
    // One desktop notification where a notification server runs; without
    // one it returns at once, and it never waits more than a few seconds.
    virtual void Notify(const std::string& title, const std::string& body) = 0;
};

}  // namespace quillmark
