/*
 * Plays files and theme sounds through libcanberra, with libsndfile as the decoder for files
 * libcanberra refuses. Both libraries are reached by function pointers resolved at run time.
 * PlayFile and PlayThemeSound go through Connect first, which sets library_ and context_ for the
 * later calls. A file refused as corrupt or unsupported passes through DecodedCopy, Decode and
 * WriteWav, and the copy is then played under the same id. CheckFile runs the same Decode but
 * needs no context. copies_ and copyFolder_ record what DecodedCopy has written, so that the
 * destructor can remove it.
 */
#include "session/CanberraSoundBackend.h"

#include <canberra.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <utility>
#include <vector>

#include "util/LoadedLibrary.h"

namespace quillmark {

namespace {

// libsndfile's calls, loaded at the first file of the user's: the program's
// own sounds never need it.
struct SoundFiles {
    SNDFILE* (*open)(const char*, int, SF_INFO*) = nullptr;
    int (*close)(SNDFILE*) = nullptr;
    sf_count_t (*readShorts)(SNDFILE*, short*, sf_count_t) = nullptr;
    int (*error)(SNDFILE*) = nullptr;

    static const SoundFiles* Get() {
        // The static is initialised once, by the first caller, and keeps a failure too: after a
        // nullptr the library is not looked for again.
        static const SoundFiles* const instance = []() -> const SoundFiles* {
            static const LoadedLibrary loaded("libsndfile.so.1");
            static SoundFiles files;
            // Stops at the first name that does not resolve; the partly filled table is then not
            // handed out, so callers check one pointer and not four.
            const bool resolved = loaded.Resolve("sf_open", files.open) &&
                                  loaded.Resolve("sf_close", files.close) &&
                                  loaded.Resolve("sf_readf_short", files.readShorts) &&
                                  loaded.Resolve("sf_error", files.error);
            return resolved ? &files : nullptr;
        }();
        return instance;
    }
};

bool IsOfferedFormat(int format) {
    // The mask keeps the container type and drops the sample encoding, so a 16-bit and a 24-bit
    // WAV both match SF_FORMAT_WAV.
    switch (format & SF_FORMAT_TYPEMASK) {
        case SF_FORMAT_WAV:
        case SF_FORMAT_WAVEX:
        case SF_FORMAT_RF64:
        case SF_FORMAT_OGG:
        case SF_FORMAT_FLAC:
            return true;
        default:
            return false;
    }
}

// A sound file decoded whole into 16-bit samples, interleaved.
struct Decoded {
    // The starting value is the answer for the early returns in Decode that set nothing
    // themselves.
    SoundBackend::FileProblem problem = SoundBackend::FileProblem::NotASound;
    int rate = 0;
    int channels = 0;
    // Stays empty when Decode is told not to keep samples; problem, rate and channels are still
    // filled in.
    std::vector<short> samples;
};

// Longer files are refused: an alert, not a piece of music (ten minutes of
// CD sound are about 100 MB of samples).
constexpr sf_count_t kLongestFrames = sf_count_t{48000} * 600;

Decoded Decode(const std::string& path, bool keepSamples) {
    Decoded decoded;
    if (::access(path.c_str(), R_OK) != 0) {
        decoded.problem = SoundBackend::FileProblem::Unreadable;
        return decoded;
    }
    struct stat status {};
    // access() also succeeds for a directory or a pipe; only regular files go on to be opened.
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        decoded.problem = SoundBackend::FileProblem::Unreadable;
        return decoded;
    }
    const SoundFiles* files = SoundFiles::Get();
    if (files == nullptr) {
        return decoded;
    }
    // libsndfile wants the structure zeroed before a file is opened for reading; it fills in the
    // fields checked below.
    SF_INFO info{};
    SNDFILE* file = files->open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        return decoded;
    }
    // The length limit counts frames, not seconds: 28,800,000 frames are ten minutes at 48000 Hz
    // but five at 96000 Hz. The channel limit also bounds the block below, at 4096 * 8 = 32768
    // samples.
    if (!IsOfferedFormat(info.format) || info.channels < 1 || info.channels > 8 ||
        info.samplerate < 1000 || info.frames > kLongestFrames) {
        files->close(file);
        return decoded;
    }
    std::vector<short> block(static_cast<std::size_t>(4096 * info.channels));
    sf_count_t total = 0;
    for (;;) {
        // Counted in frames, one sample for each channel: 1000 frames of stereo fill 2000 shorts.
        // The last block is usually short, so only the part just read is appended.
        const sf_count_t read = files->readShorts(file, block.data(), 4096);
        if (read <= 0) {
            break;
        }
        total += read;
        if (keepSamples) {
            decoded.samples.insert(decoded.samples.end(), block.begin(),
                                   block.begin() + read * info.channels);
        }
    }
    // The loop ends alike at the end of the file and at a read error; this tells them apart, and
    // must be asked before the handle is closed.
    const bool failed = files->error(file) != SF_ERR_NO_ERROR;
    files->close(file);
    if (failed) {
        return decoded;
    }
    // Silent means that not one frame was read. The sample values are not looked at, so a file of
    // zeros counts as None.
    decoded.problem = total > 0 ? SoundBackend::FileProblem::None : SoundBackend::FileProblem::Silent;
    decoded.rate = info.samplerate;
    decoded.channels = info.channels;
    return decoded;
}

// Writes the lowest byte first whatever the machine's byte order: 0x1234 in 2 bytes becomes 0x34,
// 0x12.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

bool WriteWav(const std::string& path, const Decoded& sound) {
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    std::string header = "RIFF";
    // The RIFF size leaves out the 8 bytes before "WAVE": 4 for that word, 24 for the format chunk
    // and 8 for the data chunk's head make 36. One second of stereo at 44100 Hz has 176400 data
    // bytes, so 176436 is written here.
    PutLittleEndian(header, 36 + dataBytes, 4);
    header += "WAVEfmt ";
    PutLittleEndian(header, 16, 4);
    PutLittleEndian(header, 1, 2);  // PCM
    PutLittleEndian(header, static_cast<std::uint32_t>(sound.channels), 2);
    PutLittleEndian(header, static_cast<std::uint32_t>(sound.rate), 4);
    PutLittleEndian(header, static_cast<std::uint32_t>(sound.rate * sound.channels * 2), 4);
    PutLittleEndian(header, static_cast<std::uint32_t>(sound.channels * 2), 2);
    PutLittleEndian(header, 16, 2);
    header += "data";
    PutLittleEndian(header, dataBytes, 4);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(header.data(), static_cast<std::streamsize>(header.size()));
    for (const short sample : sound.samples) {
        std::string two;
        // The cast keeps a negative sample's 16-bit pattern: -2 is 0xfffe, written as 0xfe, 0xff.
        PutLittleEndian(two, static_cast<std::uint16_t>(sample), 2);
        out.write(two.data(), 2);
    }
    // A stream keeps its failed state, so this one test also covers the opening and each write
    // before it.
    return static_cast<bool>(out.flush());
}

// canberra.volume as the library parses it, with a decimal point whatever
// the locale.
std::string DecibelText(double decibels) {
    std::array<char, 32> text{};
    // to_chars writes no terminating zero, so the text is cut at result.ptr; -6.0 gives "-6.00".
    const auto result = std::to_chars(text.data(), text.data() + text.size() - 1, decibels,
                                      std::chars_format::fixed, 2);
    return std::string(text.data(), result.ptr);
}

}  // namespace

// libcanberra's calls, from the library loaded at the first sound: a session
// without sounds, or a run without sessions, never maps the library and its
// decoders.
struct CanberraSoundBackend::Library {
    int (*create)(ca_context**) = nullptr;
    int (*destroy)(ca_context*) = nullptr;
    int (*changeProps)(ca_context*, ...) = nullptr;
    int (*play)(ca_context*, std::uint32_t, ...) = nullptr;
    int (*cancel)(ca_context*, std::uint32_t) = nullptr;

    // Loaded once per process; nullptr when it cannot be. Never closed: its
    // sound server connections may run threads of their own.
    static const Library* Get() {
        static const Library* const instance = []() -> const Library* {
            static const LoadedLibrary loaded("libcanberra.so.0");
            static Library library;
            const bool resolved = loaded.Resolve("ca_context_create", library.create) &&
                                  loaded.Resolve("ca_context_destroy", library.destroy) &&
                                  loaded.Resolve("ca_context_change_props", library.changeProps) &&
                                  loaded.Resolve("ca_context_play", library.play) &&
                                  loaded.Resolve("ca_context_cancel", library.cancel);
            // All five calls or nothing, so a non-null library_ needs no check of its single
            // pointers.
            return resolved ? &library : nullptr;
        }();
        return instance;
    }
};

std::unique_ptr<CanberraSoundBackend> CanberraSoundBackend::Create(const std::string& themeName) {
    // The constructor is private, out of std::make_unique's reach. It only stores the name;
    // nothing is loaded yet.
    return std::unique_ptr<CanberraSoundBackend>(new CanberraSoundBackend(themeName));
}

CanberraSoundBackend::~CanberraSoundBackend() {
    // The context goes before the copies, so that playback has ended when their files are removed.
    if (context_ != nullptr) {
        library_->destroy(context_);
    }
    // The folder can only be removed once it is empty, so the copies go first.
    for (const auto& [source, copy] : copies_) {
        ::unlink(copy.path.c_str());
    }
    if (!copyFolder_.empty()) {
        ::rmdir(copyFolder_.c_str());
    }
}

bool CanberraSoundBackend::Connect() {
    if (context_ != nullptr) {
        return true;
    }
    // A failed attempt is final for this backend: later sounds are refused at once instead of
    // trying again.
    if (triedToConnect_) {
        return false;
    }
    triedToConnect_ = true;
    library_ = Library::Get();
    if (library_ == nullptr || library_->create(&context_) != CA_SUCCESS) {
        // A null context_ is what Cancel and the destructor take as "not connected", whatever the
        // failed call left in it.
        context_ = nullptr;
        return false;
    }
    // Names the program in the sound server's mixer.
    library_->changeProps(context_, CA_PROP_APPLICATION_NAME, "Quillmark", CA_PROP_APPLICATION_ID,
                          "quillmark", nullptr);
    if (!themeName_.empty()) {
        library_->changeProps(context_, CA_PROP_CANBERRA_XDG_THEME_NAME, themeName_.c_str(),
                              nullptr);
    }
    return true;
}

bool CanberraSoundBackend::PlayFile(const std::string& path, std::uint32_t id, double decibels) {
    if (!Connect()) {
        return false;
    }
    // "event" lets the server apply the desktop's event-sound volume; the
    // files are played straight from disk, never uploaded to the server's
    // sample cache, which is keyed by event names this program does not have.
    const std::string volume = DecibelText(decibels);
    // Shared by both attempts, so the copy plays with the same id and volume as the original
    // would, and Cancel finds it by that id.
    const auto play = [&](const std::string& file) {
        return library_->play(context_, id, CA_PROP_MEDIA_FILENAME, file.c_str(),
                              CA_PROP_MEDIA_ROLE, "event", CA_PROP_CANBERRA_CACHE_CONTROL, "never",
                              CA_PROP_CANBERRA_VOLUME, volume.c_str(), nullptr);
    };
    const int result = play(path);
    // Only these two results speak of the file's contents and are worth decoding for; other
    // failures are returned as they are. The first decoding happens within this call.
    if (result == CA_ERROR_CORRUPT || result == CA_ERROR_NOTSUPPORTED) {
        const std::string copy = DecodedCopy(path);
        return !copy.empty() && play(copy) == CA_SUCCESS;
    }
    return result == CA_SUCCESS;
}

bool CanberraSoundBackend::PlayThemeSound(const std::string& eventId, std::uint32_t id,
                                          double decibels) {
    if (!Connect()) {
        return false;
    }
    // The theme's sounds may be kept in the server's cache under their id.
    const std::string volume = DecibelText(decibels);
    return library_->play(context_, id, CA_PROP_EVENT_ID, eventId.c_str(), CA_PROP_MEDIA_ROLE,
                          "event", CA_PROP_CANBERRA_CACHE_CONTROL, "volatile",
                          CA_PROP_CANBERRA_VOLUME, volume.c_str(), nullptr) == CA_SUCCESS;
}

void CanberraSoundBackend::Cancel(std::uint32_t id) {
    // Does not connect: without a context this backend has started no sound to cancel.
    if (context_ != nullptr) {
        library_->cancel(context_, id);
    }
}

SoundBackend::FileProblem CanberraSoundBackend::CheckFile(const std::string& path) {
    // Reads the file to its end, so damage after a good header is found too, while only one block
    // is held in memory.
    return Decode(path, false).problem;
}

std::string CanberraSoundBackend::DecodedCopy(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::string();
    }
    // Seconds and nanoseconds in one number, compared only for equality: 5 s and 20 ns give
    // 5000000020.
    const long long modified = static_cast<long long>(status.st_mtim.tv_sec) * 1'000'000'000 +
                               status.st_mtim.tv_nsec;
    const auto found = copies_.find(path);
    if (found != copies_.end() && found->second.modified == modified) {
        return found->second.path;
    }
    if (copyFolder_.empty()) {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        std::string pattern = std::string(runtime != nullptr && *runtime != '\0' ? runtime : "/tmp") +
                              "/quillmark-sounds-XXXXXX";
        // mkdtemp replaces the X's in place, so pattern then holds the real name. copyFolder_ is
        // set only on success; after a failure the next call tries again.
        if (::mkdtemp(pattern.data()) == nullptr) {
            return std::string();
        }
        copyFolder_ = pattern;
    }
    const Decoded decoded = Decode(path, true);
    if (decoded.problem != FileProblem::None) {
        return std::string();
    }
    // A changed source overwrites its earlier copy. A new one is numbered by the map's size, 0.wav
    // and then 1.wav; entries are never erased, so a number in use does not come up again.
    const std::string copy = found != copies_.end()
                                 ? found->second.path
                                 : copyFolder_ + "/" + std::to_string(copies_.size()) + ".wav";
    if (!WriteWav(copy, decoded)) {
        ::unlink(copy.c_str());
        return std::string();
    }
    // Recorded only after a complete write. The time was read before decoding, so a source changed
    // meanwhile no longer matches and is decoded again at the next call.
    copies_[path] = Copy{copy, modified};
    return copy;
}

}  // namespace quillmark
