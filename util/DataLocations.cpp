/*
 * Settles at construction which data folder the program uses, by testing candidate folders for the
 * required files. FromEnvironment gathers the working directory, the executable's folder and the
 * per-user folder; ForProgram turns the executable's folder into further candidates; the
 * constructor tries them in order and keeps the first complete one. Lookups that fail give empty
 * strings instead of exceptions, and empty candidates are dropped before the search.
 */
#include "util/DataLocations.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "util/FileUtility.h"

namespace quillmark {

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& DataLocations::RequiredDataFiles() {
    // One name a line, in checking order.
    // clang-format off
    static const std::vector<std::string> files = {
        "doc/About.htm",
        "snd_start.wav",
        "snd_stop.wav",
        "snd_complete.wav",
        "snd_next.wav",
        "snd_previous.wav",
        "snd_markcompleted.wav",
        "snd_warning.wav",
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
    return ForProgram(programDir, ExecutableDir(), userDataDir);
}

DataLocations DataLocations::ForProgram(const std::string& programDir,
                                        const std::string& executableDir,
                                        const std::string& userDataDir) {
    std::vector<std::string> others;
    for (const std::string& dir : {InstalledDataDir(executableDir), BuildDataDir(executableDir)}) {
        // An empty candidate would make the required names be looked up directly in the working
        // directory.
        if (!dir.empty()) {
            others.push_back(dir);
        }
    }
    return DataLocations(programDir, userDataDir, others);
}

std::string DataLocations::ExecutableDir() {
    std::error_code error;
    // The kernel's link to the running executable does not depend on the working directory or on
    // how the program was called.
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::string();
    }
    return executable.parent_path().u8string();
}

std::string DataLocations::InstalledDataDir(const std::string& executableDir) {
    if (executableDir.empty()) {
        return std::string();
    }
    // The ".." stays in the text: "/usr/bin" gives "/usr/bin/../share/quillmark/data/".
    return JoinPath(executableDir, "../share/quillmark/data/");
}

std::string DataLocations::BuildDataDir(const std::string& executableDir) {
    if (executableDir.empty()) {
        return std::string();
    }
    std::ifstream record(JoinPath(executableDir, kBuildDataRecord));
    std::string folder;
    // A missing record and an empty one end alike: no build folder.
    if (!record || !std::getline(record, folder)) {
        return std::string();
    }
    // Written by CMake as one absolute path; a stray "\r" or blank is dropped.
    while (!folder.empty() && std::isspace(static_cast<unsigned char>(folder.back()))) {
        folder.pop_back();
    }
    // A relative folder would change its meaning with the working directory, so "src/data" counts
    // as no record.
    if (folder.empty() || folder.front() != '/') {
        return std::string();
    }
    return JoinPath(folder, "");
}

DataLocations::DataLocations(const std::string& programDir, const std::string& userDataDir,
                             const std::vector<std::string>& otherDataDirs)
    : dataDir_(JoinPath(JoinPath(programDir, ""), "data/")),
      userDataDir_(JoinPath(userDataDir, "")) {
    if (CheckDataFiles()) {
        return;
    }
    const std::string localDataDir = dataDir_;
    for (const std::string& dir : otherDataDirs) {
        // CheckDataFiles reads dataDir_, so a candidate has to be stored there before it can be
        // tested.
        dataDir_ = JoinPath(dir, "");
        if (CheckDataFiles()) {
            return;
        }
    }
    dataDir_ = localDataDir;  // the refusal names the folder started in
}

std::string DataLocations::FindMissingDataFile() const {
    for (const std::string& name : RequiredDataFiles()) {
        if (!FileExists(JoinPath(dataDir_, name))) {
            return name;
        }
    }
    return std::string();
}

}  // namespace quillmark
