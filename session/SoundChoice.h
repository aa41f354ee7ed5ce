#pragma once

#include <string>
#include <vector>

#include "session/SoundEffect.h"

namespace quillmark {

class Settings;

// What an event sounds like: the program's own file for it, a sound of the
// desktop's sound theme named by its event id ("bell"), a sound file of the
// user's, or nothing. Stored as one text: "" (own), "none", "theme:<id>" or
// "file:<path>"; a text of none of these forms reads as the own sound, so a
// file written by a later program still sounds.
struct SoundChoice {
    enum class Source { Own, Theme, File, None };

    Source source = Source::Own;
    std::string name;  // the theme's event id, or the file's path

    static SoundChoice Own() { return {}; }
    static SoundChoice None() { return {Source::None, {}}; }
    static SoundChoice Theme(const std::string& eventId) { return {Source::Theme, eventId}; }
    static SoundChoice File(const std::string& path) { return {Source::File, path}; }

    static SoundChoice FromText(const std::string& text);
    std::string ToText() const;

    bool operator==(const SoundChoice& other) const {
        return source == other.source && name == other.name;
    }
};

// A sound of the desktop's theme that the sounds window offers: its event id
// and its name for people, untranslated (TrLater).
struct ThemeSound {
    const char* eventId;
    const char* name;
};

// The theme's sounds offered, in the order shown.
const std::vector<ThemeSound>& GetThemeSounds();

// What the sound service makes of `percent` (0..100, clamped): the volume in
// decibels, cubic like the desktop's volume sliders (dB = 60 log10(p/100):
// 100 % is 0 dB, the file as it is, 50 % -18 dB). Not called for 0 %, which
// is silence: nothing is played.
double VolumeDecibels(int percent);

// The sound chosen for `effect`, and the volume of all sounds, as stored.
SoundChoice GetChosenSound(const Settings& settings, SoundEffect effect);
void SetChosenSound(Settings& settings, SoundEffect effect, const SoundChoice& choice);

}  // namespace quillmark
