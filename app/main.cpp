// The program's entry point: the toolkit runs the application object.
#include <X11/Xlib.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/Application.h"

namespace {

// The toolkit cannot run without a display: say so in one plain line
// instead of letting it fail on the first window it makes. The program asks
// GDK for X11 unless the user chose another backend; only then is the X
// display tried here (and closed again: the toolkit opens its own).
bool DesktopAvailable() {
    const char* backend = std::getenv("GDK_BACKEND");
    if (backend != nullptr && std::strcmp(backend, "x11") != 0) {
        return true;
    }
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        std::fprintf(stderr,
                     "Quillmark needs a graphical desktop: cannot open display "
                     "(DISPLAY is not set)\n");
        return false;
    }
    Display* display = XOpenDisplay(name);
    if (display == nullptr) {
        std::fprintf(stderr, "Quillmark needs a graphical desktop: cannot open display %s\n",
                     name);
        return false;
    }
    XCloseDisplay(display);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Remembered placement, always-on-top and the pointer's hot zones need
    // X11: on a Wayland session the program runs through XWayland, unless the
    // user chose a backend.
    setenv("GDK_BACKEND", "x11", 0);
    // Nothing is drawn with OpenGL: spare GTK its probe (time and memory).
    setenv("GDK_GL", "disable", 0);
    if (!DesktopAvailable()) {
        return EXIT_FAILURE;
    }
    wxApp::SetInstance(new quillmark::Application);
    return wxEntry(argc, argv);
}
