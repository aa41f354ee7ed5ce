/*
 * Decides which folder the program's data files are read from. FromEnvironment gathers the
 * candidate folders, and the constructor takes the one under the program folder if its files are
 * complete, else the installed one. FindMissingDataFile then names what the chosen folder lacks.
 */
#include "util/DataLocations.h"

#include <filesystem>
#include <system_error>

#include "util/FileUtility.h"

namespace quillmark {

// Built at the first call and kept until the program ends, so the reference stays valid.
const std::vector<std::string>& DataLocations::RequiredDataFiles() {
    // One name a line, in checking order.
    // clang-format off
    static const std::vector<std::string> files = {
        "doc/About.htm",
        "button_previous.png",
        "button_next.png",
        "button_play.png",
        "button_pause.png",
        "button_restart.png",
        "button_completed.png",
        "button_settings.png",
        "button_previous-24.png",
        "button_next-24.png",
        "button_play-24.png",
        "button_pause-24.png",
        "button_restart-24.png",
        "button_completed-24.png",
        "button_settings-24.png",
        "snd_start.wav",
        "snd_stop.wav",
        "snd_complete.wav",
        "snd_next.wav",
        "snd_previous.wav",
        "snd_markcompleted.wav",
    };
    // clang-format on
    return files;
}

DataLocations DataLocations::FromEnvironment() {
    std::error_code error;
    // On failure the program folder stays empty and "data/" is looked up
    // relative to the working directory, which is the same place.
    const std::string programDir = std::filesystem::current_path(error).u8string();
    std::string userDataDir;
    FindUserDataFolder(userDataDir);
    return DataLocations(programDir, userDataDir, InstalledDataDir());
}

std::string DataLocations::InstalledDataDir() {
    std::error_code error;
    // The link names the running executable, wherever it was started from. If it cannot be read,
    // the empty result makes the constructor skip the installed folder.
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::string();
    }
    // An executable in /usr/bin leads to /usr/bin/../share/quillmark/data/.
    return JoinPath(executable.parent_path().u8string(), "../share/quillmark/data/");
}

DataLocations::DataLocations(const std::string& programDir, const std::string& userDataDir,
                             const std::string& installedDataDir)
    : dataDir_(JoinPath(JoinPath(programDir, ""), "data/")),
      userDataDir_(JoinPath(userDataDir, "")) {
    // The check works on dataDir_, so the member is switched before the second check and put back
    // if that fails too.
    if (!CheckDataFiles() && !installedDataDir.empty()) {
        const std::string localDataDir = dataDir_;
        dataDir_ = JoinPath(installedDataDir, "");
        if (!CheckDataFiles()) {
            dataDir_ = localDataDir;  // the refusal names the folder started in
        }
    }
}

// Stops at the first missing name in list order; an empty result means that all exist.
std::string DataLocations::FindMissingDataFile() const {
    for (const std::string& name : RequiredDataFiles()) {
        if (!FileExists(JoinPath(dataDir_, name))) {
            return name;
        }
    }
    return std::string();
}

}  // namespace quillmark
