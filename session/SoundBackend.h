#pragma once

#include <cstdint>
#include <string>

namespace quillmark {

// Plays sounds through the desktop's sound service. Abstract so tests can
// check what is played, at what volume, and what is cancelled, without an
// audio server; the real one is CanberraSoundBackend.
class SoundBackend {
public:
    // Why a sound file of the user's cannot be played.
    enum class FileProblem {
        None,         // it plays
        Unreadable,   // missing, or not readable by this user
        NotASound,    // not a WAV, OGG or FLAC sound, or damaged
        Silent,       // a sound without any samples
    };

    virtual ~SoundBackend() = default;

    // Start playing and return at once, without waiting for the sound to
    // end. `id` names this playback for Cancel; `decibels` is its volume
    // (0: as recorded). False when the sound service refused (no server, an
    // unreadable file, a name the theme does not have).
    // PlayFile plays the sound file at `path` (WAV, OGG or FLAC).
    virtual bool PlayFile(const std::string& path, std::uint32_t id, double decibels) = 0;
    // PlayThemeSound plays the desktop sound theme's sound for `eventId`.
    virtual bool PlayThemeSound(const std::string& eventId, std::uint32_t id, double decibels) = 0;

    // Stops the playback started with `id`, if it is still playing.
    virtual void Cancel(std::uint32_t id) = 0;

    // Reads the whole file at `path` as a sound would be played from it.
    virtual FileProblem CheckFile(const std::string& path) = 0;
};

}  // namespace quillmark
