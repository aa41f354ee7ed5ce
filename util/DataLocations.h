#pragma once

#include <string>
#include <vector>

namespace quillmark {

// Where the program finds its files: its read-only resources in the data
// folder "data/" under the program folder, and the user's settings and
// database in the per-user folder. The program folder is the working
// directory the program was started in; when its "data/" is incomplete, the
// installed data folder beside the executable ("../share/quillmark/data/")
// serves instead, so an installed program starts from any folder. Folder texts end
// in "/" and use "/" only; an empty per-user folder means "relative to the
// working directory". The application builds one at start-up and keeps it.
class DataLocations {
public:
    // The files CheckDataFiles looks for under the data folder, in the order
    // it looks: the about page, the seven 64-pixel and the seven 24-pixel
    // button pictures, the six sounds.
    static const std::vector<std::string>& RequiredDataFiles();

    // Takes the working directory as the program folder and finds the
    // per-user folder with FindUserDataFolder, which creates it when missing.
    // A folder that cannot be made is not reported here: the stores that live
    // in it fail to open and report that.
    static DataLocations FromEnvironment();
    // "<folder of the executable>/../share/quillmark/data/"; empty when the
    // executable's path cannot be read.
    static std::string InstalledDataDir();

    // `installedDataDir` is used only when "data/" under `programDir` lacks
    // a required file and it has them all.
    DataLocations(const std::string& programDir, const std::string& userDataDir,
                  const std::string& installedDataDir = "");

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
