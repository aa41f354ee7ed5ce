/*
 * Turns a sound choice into the one text kept in the settings and back, lists the desktop sounds
 * on offer and converts a volume percentage to decibels. GetChosenSound and SetChosenSound pass
 * that text through Settings under the effect's number, so reading and writing meet in FromText
 * and ToText. Both directions use the same three constants, which keeps them in step.
 */
#include "session/SoundChoice.h"

#include <algorithm>
#include <cmath>

#include "store/Settings.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

constexpr const char* kNone = "none";
constexpr const char* kTheme = "theme:";
constexpr const char* kFile = "file:";

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

SoundChoice SoundChoice::FromText(const std::string& text) {
    const std::string theme(kTheme);
    const std::string file(kFile);
    if (text == kNone) {
        return None();
    }
    // The size test turns away a bare prefix: "theme:" falls through to the own sound, while
    // "theme:bell" yields the id "bell".
    if (StartsWith(text, kTheme) && text.size() > theme.size()) {
        return Theme(text.substr(theme.size()));
    }
    if (StartsWith(text, kFile) && text.size() > file.size()) {
        return File(text.substr(file.size()));
    }
    return Own();
}

std::string SoundChoice::ToText() const {
    switch (source) {
        case Source::Own:
            break;
        case Source::None:
            return kNone;
        case Source::Theme:
            return kTheme + name;
        case Source::File:
            return kFile + name;
    }
    return std::string();
}

const std::vector<ThemeSound>& GetThemeSounds() {
    // Event ids of the freedesktop sound names that every sound theme is
    // expected to carry (or fall back on).
    static const std::vector<ThemeSound> sounds = {
        // TRANSLATORS: names of the desktop's own sounds, in the sounds window.
        {"complete", TrLater("Desktop: Complete")},
        {"bell", TrLater("Desktop: Bell")},
        {"alarm-clock-elapsed", TrLater("Desktop: Alarm Clock")},
        {"message-new-instant", TrLater("Desktop: New Message")},
        {"dialog-information", TrLater("Desktop: Information")},
        {"dialog-warning", TrLater("Desktop: Warning")},
        {"phone-incoming-call", TrLater("Desktop: Incoming Call")},
        {"service-login", TrLater("Desktop: Log In")},
    };
    return sounds;
}

double VolumeDecibels(int percent) {
    // The lower bound of 1 keeps log10 away from zero, where it would give minus infinity. For 10
    // the result is 60 * log10(0.1) = -60 dB.
    const int clamped = std::clamp(percent, 1, 100);
    return 60.0 * std::log10(clamped / 100.0);
}

SoundChoice GetChosenSound(const Settings& settings, SoundEffect effect) {
    return SoundChoice::FromText(settings.GetSoundChoice(static_cast<int>(effect)));
}

void SetChosenSound(Settings& settings, SoundEffect effect, const SoundChoice& choice) {
    settings.SetSoundChoice(static_cast<int>(effect), choice.ToText());
}

}  // namespace quillmark
