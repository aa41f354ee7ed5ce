#pragma once

#include <string>

namespace quillmark {

// Facts of the desktop the settings' defaults depend on, read through the
// toolkit (which must be initialised).
struct Desktop {
    // The size of the primary screen in pixels.
    static void GetScreenSize(int& width, int& height);
    // The face name of the operating system's default interface font.
    static std::string GetDefaultFontFace();
    // The desktop's sound theme (GTK's gtk-sound-theme-name); empty when it
    // names none.
    static std::string GetSoundThemeName();
};

}  // namespace quillmark
