#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace quillmark {

class TaskList;

// A list shared as a file of its own (".quillmark-list"): its name and its
// activities in order, each with its kind, duration, colours and name, as
// XML. For example:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <quillmark-list version="1" name="Morning Routine">
//       <activity kind="timer" name="Shower" duration="600"
//                 foreground="#FFFFFF" background="#1E5AA0"/>
//       <activity kind="reminder" name="Take vitamins"
//                 foreground="#000000" background="#F0C828"/>
//   </quillmark-list>
//
// A colour is #RRGGBB (opaque) or #RRGGBBAA; a duration is in seconds and
// only a timer has one. After the activities a file may hold one
// <schedule> element: the place a list's schedule goes, read and passed
// over by this version whatever it holds. Schedules are written there as
// children of their own once lists have them, without a new version, since
// a reader that does not know them loses only the schedule.
//
// Last, a file of version 2 may hold one <options> element, the list's
// options (TaskList::Options), each an <option name="count_overtime"
// value="true"/>. Every name of the right form is read and kept, known to
// this version or not, so a list passed through it keeps a newer
// Quillmark's options. A list without options is written as version 1,
// exactly as before options came, for any Quillmark to read.
//
// The reader is strict: every element and attribute is checked, nothing it
// does not know passes, and a file that fails a check gives no list at all.
// What it reads becomes a new list with new GUIDs: a file never names a
// stored list or activity.
class ListFile {
public:
    // The newest format this version reads and writes (see above).
    static constexpr int kVersion = 2;
    static constexpr const char* kExtension = ".quillmark-list";
    // Bounds of what a file may hold, so that a stray large file is refused
    // before it is read: a name as long as an editor takes, more activities
    // than anyone runs in a row, a timer as long as its editor sets, and
    // room enough for all of them.
    static constexpr std::size_t kMaxNameLength = 250;
    static constexpr int kMaxActivities = 1000;
    static constexpr std::int32_t kMaxDuration = 23 * 3600 + 59 * 60 + 59;
    static constexpr std::size_t kMaxFileBytes = 2 * 1024 * 1024;
    // An option's name: "a" to "z", "0" to "9" and "_", a letter first.
    static constexpr std::size_t kMaxOptionNameLength = 64;

    // The file's text for `list`. Names are written as text for any XML
    // reader: bytes that are no UTF-8 as U+FFFD (ToValidUtf8), control
    // characters as spaces, and cut to kMaxNameLength characters.
    static std::string Format(const TaskList& list);

    // The list `text` holds, with new GUIDs; an empty pointer when the text
    // fails a check, with `problem` saying which, in the user's language.
    static std::shared_ptr<TaskList> Parse(const std::string& text, std::string& problem);

    // Writes Format(list) to `path`, replacing it whole or not at all
    // through a temporary file of a new name beside it; false with the
    // system's reason in `reason` when it cannot.
    static bool Write(const TaskList& list, const std::string& path, std::string& reason);

    // Reads and parses the file at `path` (refused unread when larger than
    // kMaxFileBytes); an empty pointer with the system's reason or the
    // failed check in `reason`.
    static std::shared_ptr<TaskList> Read(const std::string& path, std::string& reason);

    // The file name suggested for exporting a list: its name with the
    // characters a file name cannot hold ("/", NUL) replaced by "-", and the
    // extension; "List.quillmark-list" for a name of nothing else.
    static std::string SuggestedFileName(const std::string& listName);
};

}  // namespace quillmark
