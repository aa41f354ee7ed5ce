/*
 * Builds and takes apart paths, follows symbolic links, and makes or copies files and folders,
 * reporting file-system failures through return values. JoinPath normalises separators, while the
 * splitting functions look for "/" alone and so expect paths already in that form. Stamped names
 * take their time from the clock passed in. The user data folder is derived from the environment,
 * then created or narrowed to its owner.
 */
#include "util/FileUtility.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "util/DateTimeUtility.h"
#include "util/TextUtility.h"
#include "util/Translation.h"

namespace fs = std::filesystem;

namespace quillmark {

std::string JoinPath(const std::string& folder, const std::string& name) {
    const std::string trimmedFolder = Trim(folder, " ");
    const std::string trimmedName = Trim(name, " ");
    std::string path;
    if (!trimmedFolder.empty()) {
        // A lone "/" is dropped, so "/" and "a.txt" give "a.txt", while a lone "C" is kept and
        // gives "C/a". The cast matters because isalpha is undefined for negative char values,
        // which UTF-8 bytes can be.
        const bool singleNonLetter = trimmedFolder.size() == 1 &&
                                     !std::isalpha(static_cast<unsigned char>(trimmedFolder[0]));
        if (!singleNonLetter) {
            path = trimmedFolder;
            const char last = trimmedFolder.back();
            if (last != '\\' && last != '/') {
                path += '/';
            }
        }
    }
    path += trimmedName;
    // Backslashes are turned first so that doubled ones collapse too: "a\\b" becomes "a//b", then
    // "a/b".
    return ReplaceAll(ReplaceAll(path, "\\", "/"), "//", "/");
}

bool FileExists(const std::string& path) {
    // With an error code passed, a missing or unreachable path gives false instead of an
    // exception.
    std::error_code error;
    return fs::is_regular_file(fs::u8path(path), error);
}

std::string ResolveLinks(const std::string& path) {
    std::string resolved = path;
    // The bound ends a loop of links, which would otherwise be followed for ever.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat status {};
        if (::lstat(resolved.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            break;
        }
        // The size lstat reports is only a hint, as the link may change before it is read; the
        // extra 256 bytes leave room for a longer target.
        std::string target(static_cast<std::size_t>(status.st_size) + 256, '\0');
        const ssize_t length = ::readlink(resolved.c_str(), target.data(), target.size());
        // readlink cuts a long target silently, so a completely filled buffer may hold only part
        // of it. The path reached so far is then returned.
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
            break;
        }
        target.resize(static_cast<std::size_t>(length));
        // A relative target counts from the link's folder: "/a/b/link" pointing at "../c" becomes
        // "/a/b/../c". The ".." is kept as it stands.
        if (target[0] != '/') {
            const auto slash = resolved.rfind('/');
            target = (slash == std::string::npos ? "" : resolved.substr(0, slash + 1)) + target;
        }
        resolved = target;
    }
    return resolved;
}

std::string WithExtension(const std::string& path, const std::string& extension) {
    // The length test comes first because the subtraction would wrap round for a path shorter than
    // the extension.
    const bool has = path.size() >= extension.size() &&
                     CompareIgnoreCase(path.substr(path.size() - extension.size()), extension) == 0;
    return has ? path : path + extension;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return std::string();
    }
    // For "/a.csv" the part before the slash is empty, which would read as no folder at all, so
    // the root is returned by name.
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string FileNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FileFailureDetail(const std::string& path, const std::string& reason) {
    // TRANSLATORS: under an error message; %s is the file's full path.
    std::string detail = FormatText(Tr("File: %s"), path);
    if (!reason.empty()) {
        // TRANSLATORS: under "File: %s"; %s is the system's reason, e.g. "No such file".
        detail += "\n" + FormatText(Tr("Reason: %s"), reason);
    }
    return detail;
}

std::string FreeDamagedName(const std::string& path, const WallClock& clock) {
    return FreeStampedName(path, "damaged", clock);
}

std::string FreeStampedName(const std::string& path, const std::string& label,
                            const WallClock& clock) {
    std::string stamp;
    CurrentDateTimeText(clock, stamp);
    // Dashes go before the space becomes one, or that dash would be lost as well: "2026-03-29
    // 03:00:04" becomes "20260329-030004".
    stamp = ReplaceAll(ReplaceAll(ReplaceAll(stamp, "-", ""), ":", ""), " ", "-");
    const std::string base = path + "." + label + "-" + stamp;
    std::string name = base;
    struct stat status {};
    // lstat looks at the name itself, so even a dangling link counts as taken. The name found is
    // not reserved; until something is created there, a call in the same second gives it again.
    for (int n = 2; ::lstat(name.c_str(), &status) == 0; ++n) {
        name = base + "-" + IntToText(n);
    }
    return name;
}

bool MakeDir(const std::string& path) {
    std::error_code error;
    return fs::create_directory(fs::u8path(path), error);
}

bool CopyFileTo(const std::string& source, const std::string& destination) {
    std::error_code error;
    fs::copy_file(fs::u8path(source), fs::u8path(destination), fs::copy_options::overwrite_existing,
                  error);
    return !error;
}

namespace {

std::string BaseDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // An unset, empty or relative XDG_DATA_HOME falls through to HOME.
    if (dataHome != nullptr && dataHome[0] == '/') {
        return dataHome;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return JoinPath(home, ".local/share");
    }
    return std::string();
}

}  // namespace

bool FindUserDataFolder(std::string& folder) {
    const std::string base = BaseDataFolder();
    if (base.empty()) {
        folder.clear();
        return false;
    }
    // Joining with an empty name is what adds the trailing "/". From here on `folder` keeps this
    // path even when the function returns false.
    folder = JoinPath(JoinPath(base, "Quillmark"), "");
    const fs::path target = fs::u8path(folder).parent_path();  // drops the trailing "/"
    std::error_code error;
    if (fs::is_directory(target, error)) {
        // A folder made by hand or by an older program may let others in:
        // only the owner's bits stay. Its parents are not ours to change.
        struct stat status {};
        if (::stat(target.c_str(), &status) == 0 && (status.st_mode & 077) != 0) {
            ::chmod(target.c_str(), status.st_mode & 0700);
        }
        return true;
    }
    // Missing parents get the default mode; the last folder is made separately so that it has mode
    // 0700 from the start. An error here is not examined, since mkdir then fails too.
    fs::create_directories(target.parent_path(), error);
    // A failed mkdir still counts as success if the folder exists by now, for instance because
    // another process made it in between.
    if (::mkdir(target.c_str(), 0700) != 0 && !fs::is_directory(target, error)) {
        return false;
    }
    return true;
}

}  // namespace quillmark
