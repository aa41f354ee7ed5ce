#pragma once

#include <memory>

#include "session/SoundBackend.h"

struct ca_context;

namespace quillmark {

// Plays sound files through libcanberra, which streams them to the desktop's
// sound server (PulseAudio, or PipeWire through its PulseAudio interface) and
// returns at once. It connects on the first sound, not at creation, so a
// desktop whose sound server is missing or starts late costs only silence;
// each sound that cannot be played is refused on its own.
class CanberraSoundBackend : public SoundBackend {
public:
    // Null when libcanberra cannot set up a context at all.
    static std::unique_ptr<CanberraSoundBackend> Create();

    // Stops whatever this backend still plays.
    ~CanberraSoundBackend() override;
    CanberraSoundBackend(const CanberraSoundBackend&) = delete;
    CanberraSoundBackend& operator=(const CanberraSoundBackend&) = delete;

    bool PlayFile(const std::string& path, std::uint32_t id) override;
    void Cancel(std::uint32_t id) override;

private:
    explicit CanberraSoundBackend(ca_context* context) : context_(context) {}

    ca_context* context_;  // owned
};

}  // namespace quillmark
