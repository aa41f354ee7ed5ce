#pragma once

#include <map>
#include <memory>
#include <string>

#include "session/SoundBackend.h"

struct ca_context;

namespace quillmark {

// Plays sounds through libcanberra, which streams them to the desktop's
// sound server (PulseAudio, or PipeWire through its PulseAudio interface) and
// returns at once. The library is loaded and the context made at the first
// sound, not at creation, so a desktop whose sound server is missing or
// starts late costs only silence; each sound that cannot be played is
// refused on its own.
//
// libcanberra reads WAV and Ogg Vorbis files itself. A file it cannot read
// (FLAC, a WAV of 24-bit or floating-point samples) is decoded with
// libsndfile, also loaded at its first use, into a 16-bit WAV copy in a
// private temporary folder, and the copy is played; the copies go with the
// backend.
class CanberraSoundBackend : public SoundBackend {
public:
    // `themeName`: the desktop's sound theme (GTK's gtk-sound-theme-name);
    // empty for libcanberra's default, "freedesktop".
    static std::unique_ptr<CanberraSoundBackend> Create(const std::string& themeName = "");

    // Stops whatever this backend still plays.
    ~CanberraSoundBackend() override;
    CanberraSoundBackend(const CanberraSoundBackend&) = delete;
    CanberraSoundBackend& operator=(const CanberraSoundBackend&) = delete;

    bool PlayFile(const std::string& path, std::uint32_t id, double decibels) override;
    bool PlayThemeSound(const std::string& eventId, std::uint32_t id, double decibels) override;
    void Cancel(std::uint32_t id) override;
    FileProblem CheckFile(const std::string& path) override;

private:
    struct Library;

    explicit CanberraSoundBackend(std::string themeName) : themeName_(std::move(themeName)) {}
    // Loads the library and makes the context, once; false when either
    // failed (then every sound is refused).
    bool Connect();
    // The 16-bit WAV copy of `path`, made at the first call and again when
    // the file changed; empty when it cannot be decoded or written.
    std::string DecodedCopy(const std::string& path);

    std::string themeName_;
    const Library* library_ = nullptr;
    ca_context* context_ = nullptr;  // owned
    bool triedToConnect_ = false;
    // The folder of the decoded copies (made at the first), and each copy
    // by its source's path, with the source's modification time.
    std::string copyFolder_;
    struct Copy {
        std::string path;
        long long modified;
    };
    std::map<std::string, Copy> copies_;
};

}  // namespace quillmark
