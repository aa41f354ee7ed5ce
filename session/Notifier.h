#pragma once

#include <string>

namespace quillmark {

// Sends desktop notifications. Abstract so the notices' routing is tested
// with a fake; the program's own sends through the toolkit.
class Notifier {
public:
    virtual ~Notifier() = default;
    // False when no notification server took it.
    virtual bool Notify(const std::string& title, const std::string& body) = 0;
};

}  // namespace quillmark
