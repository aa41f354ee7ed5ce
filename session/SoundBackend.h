#pragma once

#include <cstdint>
#include <string>

namespace quillmark {

// Plays sound files through the desktop's sound service. Abstract so tests
// can check which file is played, and what is cancelled, without an audio
// server; the real one is CanberraSoundBackend.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;

    // Starts playing the WAV file at `path` and returns at once, without
    // waiting for the sound to end. `id` names this playback for Cancel.
    // False when the sound service refused (no server, unreadable file).
    virtual bool PlayFile(const std::string& path, std::uint32_t id) = 0;

    // Stops the playback started with `id`, if it is still playing.
    virtual void Cancel(std::uint32_t id) = 0;
};

}  // namespace quillmark
