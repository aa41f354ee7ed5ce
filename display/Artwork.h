#pragma once

#include <wx/bmpbndl.h>
#include <wx/colour.h>
#include <wx/iconbndl.h>

#include <string>

namespace quillmark {

// Pictures drawn for the program and built into it as SVG, so they stay sharp
// at any scale. Their sources are in tools/artwork/.
enum class Artwork {
    Duplicate,
    Remove,
    MoveUp,
    MoveDown,
    TimerKind,
    ReminderKind,
    AppIcon,
    StoredSession,
    ResultCompleted,
    ResultMissed,
    ResultPartial,
    AddList,
    EditList,
    RemoveList,
    DuplicateList,
    AddTimer,
    AddReminder,
    EditActivity,
};

// `size` is the size at scale 1; the bundle renders each scale from the SVG.
// Drawn for a light ground.
wxBitmapBundle GetArtwork(Artwork picture, const wxSize& size);
// The same drawn to read on `ground`, the colour it is shown on (a tool bar's,
// a button's, a list's background): see ArtworkInk.
wxBitmapBundle GetArtwork(Artwork picture, const wxSize& size, const wxColour& ground);
// The same as a disabled tool shows it: grey, faded toward `ground`, so that
// it looks fainter than the enabled one on a dark bar as on a light one (the
// toolkit's own fades toward white, which on a dark bar looks brighter).
wxBitmapBundle GetDisabledArtwork(Artwork picture, const wxSize& size, const wxColour& ground);

// A display button's picture by its source's name in tools/artwork/
// ("button_next", or "button_next-24" drawn for the compact layout), with
// `size` its size at scale 1; an invalid bundle for a name that has none.
wxBitmapBundle GetButtonArtwork(const std::string& name, const wxSize& size);

// The program's icon in the sizes window managers and trays ask for.
wxIconBundle GetAppIcons();

}  // namespace quillmark
