#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace quillmark {

// A store's failure: what() is the fixed English text, shown to the user as
// Tr(what()); Detail() names the file and the system's reason in the user's
// language, shown beneath it. Callers that
// catch std::runtime_error see only the fixed text, as before.
class DetailedError : public std::runtime_error {
public:
    DetailedError(const std::string& message, std::string detail)
        : std::runtime_error(message), detail_(std::move(detail)) {}

    const std::string& Detail() const { return detail_; }

private:
    std::string detail_;
};

// The detail of a DetailedError; empty for any other exception.
inline std::string DetailOf(const std::exception& error) {
    const auto* detailed = dynamic_cast<const DetailedError*>(&error);
    return detailed != nullptr ? detailed->Detail() : std::string();
}

}  // namespace quillmark
