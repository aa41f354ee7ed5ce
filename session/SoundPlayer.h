#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "session/SoundEffect.h"

namespace quillmark {

class SoundBackend;

// Plays the session's sound effects from the data folder, one at a time: a
// sound started while another still plays replaces it, so of two sounds
// requested in one step (Stop then Complete at the natural end of a session)
// the second is the one heard. It never waits for a sound to end and does not
// decide whether sounds are wanted: the session commands call it only when
// the user has them switched on. Called on the GUI thread only.
class SoundPlayer {
public:
    // Builds the path of each effect's file under `dataDir`. A file that is
    // missing or unreadable is not an error here (playing it returns false);
    // the required-files check at start-up makes sure they exist. Throws
    // std::runtime_error("Unable to initialize sound files.") when setting up
    // fails, which includes a null backend (the sound service could not be
    // reached at all).
    SoundPlayer(const std::string& dataDir, std::unique_ptr<SoundBackend> backend);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Starts `effect` after cancelling the sound this player started last.
    // False for a value without a file (nothing is cancelled then) and when
    // the sound service refuses; callers may ignore the result.
    bool Play(SoundEffect effect);

private:
    std::unique_ptr<SoundBackend> backend_;
    std::map<SoundEffect, std::string> paths_;
    std::uint32_t lastId_ = 0;  // 0: nothing played yet
};

}  // namespace quillmark
