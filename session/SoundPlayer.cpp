/*
 * Resolves each effect's path once, at construction, then plays by lookup. Each accepted request
 * cancels the previous playback by its id before starting under a new one.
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
        // Relies on the enum values running from Start to MarkCompleted without gaps.
        for (int value = static_cast<int>(SoundEffect::Start);
             value <= static_cast<int>(SoundEffect::MarkCompleted); ++value) {
            const auto effect = static_cast<SoundEffect>(value);
            paths_[effect] = JoinPath(dataDir, GetSoundFileName(effect));
        }
    } catch (const std::exception&) {
        throw std::runtime_error(kFailure);
    }
}

SoundPlayer::~SoundPlayer() = default;

bool SoundPlayer::Play(SoundEffect effect) {
    const auto found = paths_.find(effect);
    if (found == paths_.end()) {
        return false;
    }
    // The last id counts even if its sound was refused or has ended, so Cancel may get an id that
    // no longer plays.
    if (lastId_ != 0) {
        backend_->Cancel(lastId_);
    }
    ++lastId_;
    if (lastId_ == 0) {  // wrapped around: 0 stays "nothing played"
        lastId_ = 1;
    }
    return backend_->PlayFile(found->second, lastId_);
}

}  // namespace quillmark
