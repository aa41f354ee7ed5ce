#pragma once

#include <string>

namespace quillmark {

// One error as the user is told of it: the message, and beneath it which
// file and why (FileFailureDetail), empty when the failure was not a file's.
struct ErrorReport {
    std::string message;
    std::string detail;

    bool operator==(const ErrorReport& other) const {
        return message == other.message && detail == other.detail;
    }
};

}  // namespace quillmark
