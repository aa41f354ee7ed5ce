/*
 * Turns the program's arguments into a single CommandLine value: a kind, with the bus method for
 * remote commands, or Invalid with the text of the first error found. One table of remote options
 * feeds both the parser and the help text, so a new row without a value is parsed and listed with
 * no other change. Nothing here prints or calls the bus.
 */
#include "app/CommandLine.h"

#include <iterator>

namespace quillmark {

namespace {

struct Option {
    const char* name;
    const char* method;  // the bus method it calls; empty: read the properties
    const char* help;
};

// The help lists the rows in this order. That --launch takes a value is not recorded here: Parse
// and HelpText test for its name.
const Option kRemoteOptions[] = {
    {"--launch", "Launch", "launch the list NAME as stored"},
    {"--pause", "TogglePause", "pause the session, or resume it"},
    {"--next", "Next", "move on to the next activity (or finish the session)"},
    {"--previous", "Previous", "go back to the previous activity"},
    {"--restart", "Restart", "start the current activity again"},
    {"--complete", "MarkCompleted", "mark the current reminder completed"},
    {"--stop", "Stop", "stop the session"},
    {"--show", "ShowMainWindow", "show the main window"},
    {"--quit", "Quit", "end Quillmark, storing a running session"},
    {"--status", "", "print the session's list, activity, time left and state"},
};

// Matches whole names only, so "--pau" finds nothing. The pointer is into the static table and
// stays valid; null also comes back for --help, -h and --version, which Parse handles itself.
const Option* FindRemote(const std::string& name) {
    for (const Option& option : kRemoteOptions) {
        if (name == option.name) {
            return &option;
        }
    }
    return nullptr;
}

CommandLine Invalid(const std::string& error) {
    CommandLine line;
    line.kind = CommandLine::Kind::Invalid;
    line.error = error;
    return line;
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine line;
    std::string first;  // the option taken
    for (auto arg = args.begin(); arg != args.end(); ++arg) {
        std::string name = *arg;
        std::string value;
        bool hasValue = false;
        // Split at the first '=' alone: "--launch=a=b" gives the name "--launch" and the value
        // "a=b". An argument that does not begin with "--" is kept whole.
        if (const auto equals = name.find('=');
            name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.erase(equals);
            hasValue = true;
        }
        Kind kind = Kind::Remote;
        const Option* remote = FindRemote(name);
        if (name == "--help" || name == "-h") {
            kind = Kind::Help;
        } else if (name == "--version") {
            kind = Kind::Version;
        } else if (remote == nullptr) {
            return Invalid(name.rfind('-', 0) == 0 ? "unknown option '" + name + "'"
                                                   : "unexpected argument '" + name + "'");
        }
        const bool takesName = remote != nullptr && name == "--launch";
        // hasValue records the '=' and not the text after it, so "--stop=" is refused as well.
        if (hasValue && !takesName) {
            return Invalid("option '" + name + "' takes no value");
        }
        if (takesName && !hasValue) {
            if (std::next(arg) == args.end()) {
                return Invalid("option '--launch' needs the name of a list");
            }
            // Moves the loop's own iterator, so the list's name is not read as an option in the
            // next round. It is taken whatever it looks like: "--launch --stop" names a list
            // "--stop".
            value = *++arg;
        }
        // Reached by "--launch=" and by an empty argument after "--launch".
        if (takesName && value.empty()) {
            return Invalid("option '--launch' needs the name of a list");
        }
        // Any second valid option ends here, even the same one again, as in "--stop --stop".
        if (!first.empty()) {
            return Invalid("one option at a time: '" + first + "' and '" + name + "'");
        }
        first = name;
        line.kind = kind;
        if (remote != nullptr) {
            line.option = remote->name;
            line.method = remote->method;
            line.listName = value;
        }
    }
    return line;
}

std::string CommandLine::HelpText() {
    std::string text =
        "Usage: quillmark [OPTION]\n"
        "A routine timer. Without an option, starts Quillmark; with one, tells the\n"
        "running Quillmark what to do.\n\n";
    for (const Option& option : kRemoteOptions) {
        std::string name = option.name;
        if (name == "--launch") {
            name += " NAME";
        }
        // Pads the name to 16 columns: "--launch NAME" has 13 characters and gets 3 spaces. A name
        // of 16 or more still gets one.
        text += "  " + name + std::string(name.size() < 16 ? 16 - name.size() : 1, ' ') +
                option.help + "\n";
    }
    text +=
        "  --help          print this help\n"
        "  --version       print the version\n\n"
        "--launch starts Quillmark when it is not running; the other commands\n"
        "need it running. Exit status: 0 done, 1 not running or refused (the\n"
        "reason on stderr), 2 a wrong option.\n";
    return text;
}

std::string CommandLine::VersionText() {
#ifdef QUILLMARK_VERSION
    return std::string("Quillmark ") + QUILLMARK_VERSION + "\n";
#else
    return "Quillmark\n";
#endif
}

}  // namespace quillmark
