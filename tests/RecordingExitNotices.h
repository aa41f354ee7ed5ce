#pragma once

#include <string>
#include <vector>

#include "app/ExitNotices.h"

namespace quillmark::testing {

// Keeps what the exit printed and notified; a notification as its title and
// body on lines of their own.
class RecordingExitNotices : public ExitNotices {
public:
    void PrintLine(const std::string& line) override { lines.push_back(line); }
    void Notify(const std::string& title, const std::string& body) override {
        notifications.push_back(title + "\n" + body);
    }

    std::vector<std::string> lines;
    std::vector<std::string> notifications;
};

}  // namespace quillmark::testing
