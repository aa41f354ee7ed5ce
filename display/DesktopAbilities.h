#pragma once

#include <string>

namespace quillmark {

// What the desktop lets the program do with its windows, decided from a few
// facts the toolkit reads of it (Desktop::GetFacts), so the decisions are
// made and tested without a display.
struct DesktopAbilities {
    struct Facts {
        // A Wayland client: the compositor places the windows, and a client
        // can neither read nor set where they stand.
        bool wayland = false;
        // X11: a window manager runs (some client redirects the root
        // window's children).
        bool windowManager = false;
        // X11: the window manager lists _NET_WM_STATE_ABOVE among the
        // hints it supports (_NET_SUPPORTED).
        bool keepAboveListed = false;
    };

    // Whether a window can be kept above the others, or why not.
    enum class KeepAbove { Available, NotOnWayland, NoWindowManager, NotByWindowManager };

    // Whether the positions the toolkit reads of a window are where it
    // stands, and a position set is where it goes.
    static bool TellsWindowPositions(const Facts& facts);
    static KeepAbove KeepAboveSupport(const Facts& facts);
    // Why a window cannot be kept above, in the user's language; empty when
    // it can.
    static std::string KeepAboveReason(KeepAbove support);
};

}  // namespace quillmark
