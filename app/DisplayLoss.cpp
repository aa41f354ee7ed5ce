#include "app/DisplayLoss.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdlib>

namespace quillmark {

namespace {

DisplayLoss::Handler handler = nullptr;

int OnFatalError(Display* display) {
    const char* name = display != nullptr ? DisplayString(display) : std::getenv("DISPLAY");
    if (handler != nullptr) {
        handler(name != nullptr ? name : "");
    }
    // The X library would end the process on return; nothing more may run.
    _exit(EXIT_FAILURE);
}

}  // namespace

void DisplayLoss::Watch(Handler onLoss) {
    handler = onLoss;
    XSetIOErrorHandler(&OnFatalError);
}

}  // namespace quillmark
