#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "session/SoundBackend.h"

namespace quillmark::testing {

// Records every call as one line of text, "play <path> #<id>",
// "play theme <event id> #<id>" (each followed by " at <dB> dB" when not at
// full volume) or "cancel #<id>", and accepts or refuses sounds as the test
// says. CheckFile answers from `problems`, None for a path not in it.
class FakeSoundBackend : public SoundBackend {
public:
    bool PlayFile(const std::string& path, std::uint32_t id, double decibels) override {
        calls.push_back("play " + path + " #" + std::to_string(id) + Volume(decibels));
        return accept;
    }
    bool PlayThemeSound(const std::string& eventId, std::uint32_t id, double decibels) override {
        calls.push_back("play theme " + eventId + " #" + std::to_string(id) + Volume(decibels));
        return accept;
    }
    void Cancel(std::uint32_t id) override { calls.push_back("cancel #" + std::to_string(id)); }
    FileProblem CheckFile(const std::string& path) override {
        checked.push_back(path);
        const auto found = problems.find(path);
        return found == problems.end() ? FileProblem::None : found->second;
    }

    std::vector<std::string> calls;
    std::vector<std::string> checked;
    std::map<std::string, FileProblem> problems;
    bool accept = true;

private:
    static std::string Volume(double decibels) {
        if (decibels == 0.0) {
            return std::string();
        }
        char text[32];
        std::snprintf(text, sizeof text, " at %.1f dB", decibels);
        return text;
    }
};

}  // namespace quillmark::testing
