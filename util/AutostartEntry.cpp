#include "util/AutostartEntry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "util/AtomicFile.h"
#include "util/FileUtility.h"
#include "util/TextUtility.h"

namespace quillmark {

namespace {

// A string value as a desktop entry holds it: "\" and the control
// characters it names escaped.
std::string EscapeString(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\r':
                escaped += "\\r";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// Makes `folder` and the folders above it that are missing.
bool MakeFolders(const std::string& folder, std::string& reason) {
    struct stat status {};
    if (stat(folder.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            return true;
        }
        reason = std::strerror(ENOTDIR);
        return false;
    }
    const std::string parent = FolderOf(folder);
    if (!parent.empty() && parent != folder && !MakeFolders(parent, reason)) {
        return false;
    }
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

std::string AutostartEntry::DefaultPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    if (config != nullptr && config[0] == '/') {
        folder = config;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        folder = JoinPath(home, ".config");
    } else {
        return "";
    }
    return JoinPath(JoinPath(folder, "autostart"), kFileName);
}

bool AutostartEntry::IsOn() const {
    std::ifstream file(path_);
    if (!file) {
        return false;
    }
    // Only the main group counts; keys are compared as written, values as
    // desktop entries write booleans ("true", "false").
    bool mainGroup = false;
    std::string line;
    while (std::getline(file, line)) {
        line = Trim(line, " \t\r");
        if (!line.empty() && line[0] == '[') {
            mainGroup = line == "[Desktop Entry]";
            continue;
        }
        const auto equals = line.find('=');
        if (!mainGroup || equals == std::string::npos) {
            continue;
        }
        const std::string key = Trim(line.substr(0, equals), " \t");
        const std::string value = Trim(line.substr(equals + 1), " \t");
        if ((key == "Hidden" && value == "true") ||
            (key == "X-GNOME-Autostart-enabled" && value == "false")) {
            return false;
        }
    }
    return true;
}

bool AutostartEntry::TurnOn(const std::string& executable, std::string& reason) const {
    if (IsOn()) {
        return true;
    }
    if (!MakeFolders(FolderOf(path_), reason)) {
        return false;
    }
    AtomicFile file(path_, AtomicFile::Temporary::Unique);
    if (!file.Append(Text(executable)) || !file.Commit()) {
        reason = file.GetError();
        return false;
    }
    return true;
}

bool AutostartEntry::TurnOff(std::string& reason) const {
    if (unlink(path_.c_str()) != 0 && errno != ENOENT) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

std::string AutostartEntry::Text(const std::string& executable) {
    // Names stay English: the entry is the desktop's, and it shows its own
    // name for the program from the menu entry.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Quillmark\n"
           "Comment=Routine timer, started in the tray at login\n"
           "Icon=org.quillmark.Quillmark\n"
           "TryExec=" +
           EscapeString(executable) +
           "\n"
           "Exec=" +
           ExecArgument(executable) + " " + kHiddenOption +
           "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

std::string AutostartEntry::ExecArgument(const std::string& argument) {
    std::string value;
    bool quote = argument.empty();
    for (const char c : argument) {
        if (std::strchr(" \t\n\"'\\><~|&;$*?#()`", c) != nullptr) {
            quote = true;
        }
        // Inside quotes these four take a backslash.
        if (std::strchr("\"`$\\", c) != nullptr) {
            value += '\\';
        }
        value += c == '%' ? std::string("%%") : std::string(1, c);
    }
    // Each character that takes a backslash is reserved too, so it is quoted.
    return EscapeString(quote ? "\"" + value + "\"" : value);
}

}  // namespace quillmark
