#pragma once

#include <string>
#include <vector>

#include "session/SoundBackend.h"

namespace quillmark::testing {

// Records every call as one line of text, "play <path> #<id>" or
// "cancel #<id>", and accepts or refuses sounds as the test says.
class FakeSoundBackend : public SoundBackend {
public:
    bool PlayFile(const std::string& path, std::uint32_t id) override {
        calls.push_back("play " + path + " #" + std::to_string(id));
        return accept;
    }
    void Cancel(std::uint32_t id) override { calls.push_back("cancel #" + std::to_string(id)); }

    std::vector<std::string> calls;
    bool accept = true;
};

}  // namespace quillmark::testing
