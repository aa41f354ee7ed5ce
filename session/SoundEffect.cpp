/*
 * Tells which sound events the session raises and which data file belongs to each. A number
 * outside the enumeration is accepted too: it counts as not raised and has no file name.
 */
#include "session/SoundEffect.h"

namespace quillmark {

bool IsSoundEffectRaised(SoundEffect effect) {
    // The range test relies on Start to MarkCompleted being numbered 0 to 5 without a gap.
    return (static_cast<int>(effect) >= static_cast<int>(SoundEffect::Start) &&
            static_cast<int>(effect) <= static_cast<int>(SoundEffect::MarkCompleted)) ||
           effect == SoundEffect::Warning;
}

std::string GetSoundFileName(SoundEffect effect) {
    switch (effect) {
        case SoundEffect::Start:
            return "snd_start.wav";
        case SoundEffect::Stop:
            return "snd_stop.wav";
        case SoundEffect::Complete:
            return "snd_complete.wav";
        case SoundEffect::Next:
            return "snd_next.wav";
        case SoundEffect::Previous:
            return "snd_previous.wav";
        case SoundEffect::MarkCompleted:
            return "snd_markcompleted.wav";
        case SoundEffect::Warning:
            return "snd_warning.wav";
        case SoundEffect::StartReminder:
            break;
    }
    return std::string();
}

}  // namespace quillmark
