#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "session/SoundBackend.h"
#include "session/SoundChoice.h"
#include "session/SoundEffect.h"

namespace quillmark {

// Plays the session's sound effects, each as the user chose it (the data
// folder's own file, the desktop theme's sound, a file of the user's or
// nothing), one at a time: a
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

    // Starts `effect` as `choice` says, at `volumePercent` (0..100), after
    // cancelling the sound this player started last. False when there is
    // nothing to play (the own sound of a value without a file, None, 0 %:
    // nothing is cancelled then) and when the sound service refuses; callers
    // may ignore the result.
    bool Play(SoundEffect effect, const SoundChoice& choice = SoundChoice::Own(),
              int volumePercent = 100);

    // Whether the sound file at `path` can be played, as a choice of the user's.
    SoundBackend::FileProblem CheckFile(const std::string& path);

private:
    std::unique_ptr<SoundBackend> backend_;
    std::map<SoundEffect, std::string> paths_;
    std::uint32_t lastId_ = 0;  // 0: nothing played yet
};

}  // namespace quillmark
