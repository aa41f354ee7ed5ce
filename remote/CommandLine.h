#pragma once

#include <string>
#include <vector>

namespace quillmark {

// The program's options: none starts the program, --hidden starts it with
// no window shown (as the autostart entry does); one remote command is sent
// to the running copy; --help and --version print and end. At most one
// option per call.
struct CommandLine {
    enum class Kind { Run, Remote, Help, Version, Invalid };

    // Exit statuses of the command line.
    static constexpr int kSucceeded = 0;
    static constexpr int kFailed = 1;  // not running, or the copy refused
    static constexpr int kUsage = 2;   // an unknown option or a missing name

    Kind kind = Kind::Run;
    std::string option;    // the remote command's option, "--pause"
    std::string method;    // its bus method, "TogglePause"; empty for --status
    std::string listName;  // --launch's
    std::string error;     // for Invalid: one line saying what is wrong
    bool hidden = false;   // Run: --hidden

    // `args` without the program's name.
    static CommandLine Parse(const std::vector<std::string>& args);

    static std::string HelpText();
    static std::string VersionText();
};

}  // namespace quillmark
