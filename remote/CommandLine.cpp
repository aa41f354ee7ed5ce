#include "remote/CommandLine.h"

#include <iterator>

#include "util/Translation.h"

namespace quillmark {

namespace {

struct Option {
    const char* name;
    const char* method;  // the bus method it calls; empty: read the properties
    const char* help;    // in English, shown as Tr(help)
};

const Option kRemoteOptions[] = {
    // TRANSLATORS: "quillmark --help" for the option --launch NAME; keep NAME as it is.
    {"--launch", "Launch", TrLater("launch the list NAME as stored")},
    {"--pause", "TogglePause", TrLater("pause the session, or resume it")},
    {"--next", "Next", TrLater("move on to the next activity (or finish the session)")},
    {"--previous", "Previous", TrLater("go back to the previous activity")},
    {"--restart", "Restart", TrLater("start the current activity again")},
    {"--complete", "MarkCompleted", TrLater("mark the current reminder completed")},
    {"--add-minute", "AddMinute", TrLater("give the current timer one minute more")},
    {"--stop", "Stop", TrLater("stop the session")},
    {"--show", "ShowMainWindow", TrLater("show the main window")},
    {"--quit", "Quit", TrLater("end Quillmark, storing a running session")},
    {"--status", "", TrLater("print the session's list, activity, time left and state")},
    {"--next-reminder", "", TrLater("print which list reminds next, and when")},
};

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
        } else if (name == "--hidden") {
            kind = Kind::Run;
        } else if (name == "--version") {
            kind = Kind::Version;
        } else if (remote == nullptr) {
            // TRANSLATORS: a command line error; %s is what the user typed.
            return Invalid(FormatText(name.rfind('-', 0) == 0 ? Tr("unknown option '%s'")
                                                              // TRANSLATORS: a command line
                                                              // error; %s is what was typed.
                                                              : Tr("unexpected argument '%s'"),
                                      name));
        }
        const bool takesName = remote != nullptr && name == "--launch";
        if (hasValue && !takesName) {
            // TRANSLATORS: a command line error; %s is an option such as --pause.
            return Invalid(FormatText(Tr("option '%s' takes no value"), name));
        }
        if (takesName && !hasValue) {
            if (std::next(arg) == args.end()) {
                return Invalid(Tr("option '--launch' needs the name of a list"));
            }
            value = *++arg;
        }
        if (takesName && value.empty()) {
            return Invalid(Tr("option '--launch' needs the name of a list"));
        }
        if (!first.empty()) {
            // TRANSLATORS: a command line error; both %s are options the user gave.
            return Invalid(FormatText(Tr("one option at a time: '%s' and '%s'"), first, name));
        }
        first = name;
        line.kind = kind;
        line.hidden = name == "--hidden";
        if (remote != nullptr) {
            line.option = remote->name;
            line.method = remote->method;
            line.listName = value;
        }
    }
    return line;
}

std::string CommandLine::HelpText() {
    // TRANSLATORS: the start of "quillmark --help"; keep the line breaks (lines of at most
    // 79 characters) and the blank line at its end.
    std::string text =
        Tr("Usage: quillmark [OPTION]\n"
           "A routine timer. Without an option, starts Quillmark; with one, tells the\n"
           "running Quillmark what to do.\n\n");
    const auto line = [&text](const std::string& name, const std::string& help) {
        text +=
            "  " + name + std::string(name.size() < 16 ? 16 - name.size() : 1, ' ') + help + "\n";
    };
    for (const Option& option : kRemoteOptions) {
        std::string name = option.name;
        if (name == "--launch") {
            name += " NAME";
        }
        line(name, Tr(option.help));
    }
    line("--hidden", Tr("start Quillmark with no window shown, in the tray"));
    line("--help", Tr("print this help"));
    line("--version", Tr("print the version"));
    // TRANSLATORS: the end of "quillmark --help"; keep the option names and the line breaks.
    text += "\n" + Tr("--launch starts Quillmark when it is not running; the other commands\n"
                      "need it running. Exit status: 0 done, 1 not running or refused (the\n"
                      "reason on stderr), 2 a wrong option.\n");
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
