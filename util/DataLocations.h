#pragma once

#include <string>
#include <vector>

namespace quillmark {

// Where the program finds its files: its read-only resources in a data
// folder, and the user's settings and database in the per-user folder. The
// data folder is the first complete one of: "data/" under the program folder
// (the working directory the program was started in); the installed one
// beside the executable ("../share/quillmark/data/"), so an installed program
// starts from any folder; and, for a program run from its build folder, the
// source tree's one named in the record the build writes beside it
// (kBuildDataRecord). When none is complete, the working directory's "data/"
// is kept, so the refusal names the folder the program was started in.
// Folder texts end in "/" and use "/" only; an empty per-user folder means
// "relative to the working directory". The application builds one at
// start-up and keeps it.
class DataLocations {
public:
    // The files CheckDataFiles looks for under the data folder, in the order
    // it looks: the about page, the seven 64-pixel and the seven 24-pixel
    // button pictures, the six sounds.
    static const std::vector<std::string>& RequiredDataFiles();

    // The file beside a program in its build folder whose one line is the
    // source tree's data folder. Nothing installs it, so neither an installed
    // program nor a copy of the executable elsewhere has one.
    static constexpr const char* kBuildDataRecord = "quillmark-data-folder";

    // Takes the working directory as the program folder and the running
    // executable's folder for the other places, and finds the per-user folder
    // with FindUserDataFolder, which creates it when missing. A folder that
    // cannot be made is not reported here: the stores that live in it fail to
    // open and report that.
    static DataLocations FromEnvironment();
    // The data folder looked up from `programDir` and an executable in
    // `executableDir` (empty: no executable's places), as described above.
    static DataLocations ForProgram(const std::string& programDir, const std::string& executableDir,
                                    const std::string& userDataDir);
    // The running executable's folder; empty when its path cannot be read.
    static std::string ExecutableDir();
    // "<executableDir>/../share/quillmark/data/"; empty for an empty folder.
    static std::string InstalledDataDir(const std::string& executableDir);
    // The folder named in kBuildDataRecord under `executableDir`, ending in
    // "/"; empty when there is no such record or it names no folder.
    static std::string BuildDataDir(const std::string& executableDir);

    // `otherDataDirs` are tried in order when "data/" under `programDir`
    // lacks a required file; the first that has them all serves.
    DataLocations(const std::string& programDir, const std::string& userDataDir,
                  const std::vector<std::string>& otherDataDirs = {});

    const std::string& GetDataDir() const { return dataDir_; }
    const std::string& GetUserDataDir() const { return userDataDir_; }

    // The first of RequiredDataFiles that is not a regular file under the data
    // folder; empty when all are there.
    std::string FindMissingDataFile() const;
    bool CheckDataFiles() const { return FindMissingDataFile().empty(); }

private:
    std::string dataDir_;
    std::string userDataDir_;
};

}  // namespace quillmark
