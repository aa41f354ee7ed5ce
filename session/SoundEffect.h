#pragma once

#include <string>

namespace quillmark {

// The sounds that mark the steps of a session. The values are fixed: they
// are the ones the session commands pass to SoundPlayer::Play.
enum class SoundEffect : int {
    Start = 0,          // a session starts or resumes
    Stop = 1,           // a session pauses or ends
    Complete = 2,       // a timer ran out
    Next = 3,           // moved on to the next activity
    Previous = 4,       // moved back to the previous activity
    MarkCompleted = 5,  // a reminder was ticked off
};

// The file of a sound in the data folder ("snd_start.wav" and so on); empty
// text for a value outside Start..MarkCompleted.
std::string GetSoundFileName(SoundEffect effect);

}  // namespace quillmark
