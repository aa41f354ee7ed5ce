#pragma once

#include <string>
#include <utility>

namespace quillmark {

// The desktop's entry that starts the program at login: a file in the
// user's autostart folder ("$XDG_CONFIG_HOME/autostart", else
// "~/.config/autostart"), where the desktop looks for them at login.
// The file is the truth: the program keeps no setting of its own beside it,
// so a file the user removed, or wrote by hand, counts as it is.
class AutostartEntry {
public:
    static constexpr const char* kFileName = "org.quillmark.Quillmark.desktop";
    // The option the entry starts the program with.
    static constexpr const char* kHiddenOption = "--hidden";

    explicit AutostartEntry(std::string path) : path_(std::move(path)) {}

    // Where the entry goes for the user of this environment: kFileName in
    // "$XDG_CONFIG_HOME/autostart" when XDG_CONFIG_HOME holds an absolute
    // path, else in "$HOME/.config/autostart"; empty when neither gives one.
    static std::string DefaultPath();

    const std::string& GetPath() const { return path_; }

    // An entry is there and the desktop starts it: a file at the path that
    // neither hides itself ("Hidden=true") nor is switched off in GNOME's
    // manner ("X-GNOME-Autostart-enabled=false").
    bool IsOn() const;
    // Writes the entry for `executable` (its folders made as needed), unless
    // one that is on is there already: that one, written by hand perhaps,
    // stays as it is. False with the system's reason when it cannot.
    bool TurnOn(const std::string& executable, std::string& reason) const;
    // Removes the entry, whoever wrote it; true when none is left.
    bool TurnOff(std::string& reason) const;

    // The entry's text for starting `executable` hidden.
    static std::string Text(const std::string& executable);
    // `argument` as one argument of an Exec key's value, as desktops read
    // that key: quoted when it holds a reserved character, with "%"
    // written as "%%", then escaped as every string value is.
    static std::string ExecArgument(const std::string& argument);

private:
    std::string path_;
};

}  // namespace quillmark
