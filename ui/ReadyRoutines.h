#pragma once

#include <memory>
#include <string>

namespace quillmark {

class TaskList;

// The routines a user without lists may start from: a morning, an evening
// and blocks of focused work, each a list of timers and reminders with
// colours of their own. Made in the user's language; once made, a list is
// the user's like any other.
class ReadyRoutines {
public:
    static int Count();
    // The routine's name in the user's language; empty outside 0..Count()-1.
    static std::string Name(int index);
    // A new list of that routine (fresh GUIDs); empty outside the range.
    static std::shared_ptr<TaskList> Make(int index);
};

}  // namespace quillmark
