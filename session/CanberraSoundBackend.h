#pragma once

#include <memory>

#include "session/SoundBackend.h"

struct ca_context;

namespace quillmark {

// Plays sound files through libcanberra, which streams them to the desktop's
// sound server (PulseAudio, or PipeWire through its PulseAudio interface) and
// returns at once. The library is loaded and the context made at the first
// sound, not at creation, so a desktop whose sound server is missing or
// starts late costs only silence; each sound that cannot be played is
// refused on its own.
class CanberraSoundBackend : public SoundBackend {
public:
    static std::unique_ptr<CanberraSoundBackend> Create();

    // Stops whatever this backend still plays.
    ~CanberraSoundBackend() override;
    CanberraSoundBackend(const CanberraSoundBackend&) = delete;
    CanberraSoundBackend& operator=(const CanberraSoundBackend&) = delete;

    bool PlayFile(const std::string& path, std::uint32_t id) override;
    void Cancel(std::uint32_t id) override;

private:
    struct Library;

    CanberraSoundBackend() = default;
    // Loads the library and makes the context, once; false when either
    // failed (then every sound is refused).
    bool Connect();

    const Library* library_ = nullptr;
    ca_context* context_ = nullptr;  // owned
    bool triedToConnect_ = false;
};

}  // namespace quillmark
