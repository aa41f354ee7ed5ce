#pragma once

namespace quillmark {

// The loss of the X display connection (the server ended or crashed), where
// the toolkit would end the process on the spot without a word (GDK's
// handler of the X library's fatal I/O error).
class DisplayLoss {
public:
    // Runs inside the X call that found the connection gone, with the
    // display's name (":0"); it may make no X call, and ends the process
    // itself.
    using Handler = void (*)(const char* displayName);

    // In place of the toolkit's handler: call once the toolkit has opened
    // the display. One handler per process, as the X library has.
    static void Watch(Handler handler);
};

}  // namespace quillmark
