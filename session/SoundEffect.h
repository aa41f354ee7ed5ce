#pragma once

#include <string>

namespace quillmark {

// The events that make a sound. The values are fixed: they are the ones the
// session commands pass to SoundPlayer::Play, and each event's chosen sound
// is stored under its value's place (Settings::GetSoundChoice).
enum class SoundEffect : int {
    Start = 0,          // a session starts or resumes
    Stop = 1,           // a session pauses or ends
    Complete = 2,       // a timer ran out
    Next = 3,           // moved on to the next activity
    Previous = 4,       // moved back to the previous activity
    MarkCompleted = 5,  // a reminder was ticked off
    Warning = 6,        // a timer is about to run out (Settings::GetWarnBeforeEndSeconds)
    // Not raised yet: kept here so that its sound can be chosen and stored
    // like the others once the program raises it. It has no file of its
    // own, so "our own sound" plays nothing for it.
    StartReminder = 7,  // a list is due to be started
};

// How many events there are: Start..StartReminder.
constexpr int kSoundEffectCount = 8;

// Whether the session raises `effect` today, and so whether the sounds
// window offers it.
bool IsSoundEffectRaised(SoundEffect effect);

// The file of a sound in the data folder ("snd_start.wav" and so on); empty
// text for a value without a file of its own.
std::string GetSoundFileName(SoundEffect effect);

}  // namespace quillmark
