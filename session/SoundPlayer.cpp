/*
 * Resolves an effect and the user's choice to a file path or a theme sound and hands it to the
 * backend under a new id. The constructor fills the path map and Play only reads it; the id of the
 * last attempt is what changes between calls. Play first settles whether there is anything to
 * play, then cancels, then starts, so a request that comes to nothing leaves the current sound
 * alone.
 */
#include "session/SoundPlayer.h"

#include <stdexcept>
#include <utility>

#include "session/SoundBackend.h"
#include "util/FileUtility.h"

namespace quillmark {

SoundPlayer::SoundPlayer(const std::string& dataDir, std::unique_ptr<SoundBackend> backend)
    : backend_(std::move(backend)) {
    const char* const kFailure = "Unable to initialize sound files.";
    if (!backend_) {
        throw std::runtime_error(kFailure);
    }
    try {
        for (int value = 0; value < kSoundEffectCount; ++value) {
            const auto effect = static_cast<SoundEffect>(value);
            const std::string name = GetSoundFileName(effect);
            // An effect without a file gets no entry, which is how Play finds out that its own
            // sound is nothing.
            if (!name.empty()) {
                paths_[effect] = JoinPath(dataDir, name);
            }
        }
    } catch (const std::exception&) {
        throw std::runtime_error(kFailure);
    }
}

SoundPlayer::~SoundPlayer() = default;

bool SoundPlayer::Play(SoundEffect effect, const SoundChoice& choice, int volumePercent) {
    std::string file;
    switch (choice.source) {
        case SoundChoice::Source::Own: {
            const auto found = paths_.find(effect);
            if (found == paths_.end()) {
                return false;
            }
            file = found->second;
            break;
        }
        case SoundChoice::Source::File:
            file = choice.name;
            break;
        case SoundChoice::Source::Theme:
            break;
        case SoundChoice::Source::None:
            return false;
    }
    if (volumePercent <= 0 || (choice.source == SoundChoice::Source::Theme && choice.name.empty())) {
        return false;
    }
    // The last id may belong to a sound that has ended or was refused; Cancel stops only one still
    // playing.
    if (lastId_ != 0) {
        backend_->Cancel(lastId_);
    }
    ++lastId_;
    if (lastId_ == 0) {  // wrapped around: 0 stays "nothing played"
        lastId_ = 1;
    }
    const double decibels = volumePercent >= 100 ? 0.0 : VolumeDecibels(volumePercent);
    if (choice.source == SoundChoice::Source::Theme) {
        return backend_->PlayThemeSound(choice.name, lastId_, decibels);
    }
    return backend_->PlayFile(file, lastId_, decibels);
}

SoundBackend::FileProblem SoundPlayer::CheckFile(const std::string& path) {
    return backend_->CheckFile(path);
}

}  // namespace quillmark
