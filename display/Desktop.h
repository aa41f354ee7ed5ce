#pragma once

#include <string>

#include "display/DesktopAbilities.h"

namespace quillmark {

// Facts of the desktop the settings' defaults and the windows' abilities
// depend on, read through the toolkit (which must be initialised).
struct Desktop {
    // The size of the primary screen in pixels.
    static void GetScreenSize(int& width, int& height);
    // The face name of the operating system's default interface font.
    static std::string GetDefaultFontFace();
    // What the window system and the window manager say of themselves now
    // (a window manager may come or go while the program runs).
    static DesktopAbilities::Facts GetFacts();
    // The desktop's sound theme (GTK's gtk-sound-theme-name); empty when it
    // names none.
    static std::string GetSoundThemeName();
};

}  // namespace quillmark
