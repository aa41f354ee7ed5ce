// The program's entry point: the toolkit runs the application object.
#include <wx/app.h>
#include <wx/init.h>

#include <cstdlib>

#include "app/Application.h"

int main(int argc, char** argv) {
    // Remembered placement, always-on-top and the pointer's hot zones need
    // X11: on a Wayland session the program runs through XWayland, unless the
    // user chose a backend.
    setenv("GDK_BACKEND", "x11", 0);
    // Nothing is drawn with OpenGL: spare GTK its probe (time and memory).
    setenv("GDK_GL", "disable", 0);
    wxApp::SetInstance(new quillmark::Application);
    return wxEntry(argc, argv);
}
