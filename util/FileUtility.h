#pragma once

#include <string>

// Paths are 8-bit (UTF-8) texts with "/" as the only separator.
namespace quillmark {

class WallClock;

// Joins a folder and a name: both trimmed of spaces; a folder of one
// non-letter character is dropped; "/" is added after a folder that does not
// end in a separator; "\" becomes "/" and runs of "/" collapse to one.
// JoinPath("a\\\\b", "c") == "a/b/c", JoinPath("C:/x/", "data/") == "C:/x/data/".
std::string JoinPath(const std::string& folder, const std::string& name);

// True for an existing regular file (a folder is not a file).
bool FileExists(const std::string& path);

// Creates one folder, mode 0777 less the umask. False when it could not be
// made (it already exists, or its parent does not).
bool MakeDir(const std::string& path);

// The file a path finally names: each symbolic link, the path's own or one
// its target path ends in, is followed (a relative target counts from the
// link's folder) until the path names no link. A dangling link gives the
// missing target; a path that is no link comes back unchanged. Folders on
// the way are not resolved. A loop of more than 40 links stops at the path
// reached.
std::string ResolveLinks(const std::string& path);

// `path` ending in `extension` (".csv"): added when the name does not end in
// it already, in any case. The file dialogs of GTK return names as typed.
std::string WithExtension(const std::string& path, const std::string& extension);

// The folder and the name of a file's path, split at its last "/":
// FolderOf("/home/ann/a.csv") == "/home/ann", FolderOf("/a.csv") == "/",
// FolderOf("a.csv") == ""; FileNameOf("/home/ann/a.csv") == "a.csv".
std::string FolderOf(const std::string& path);
std::string FileNameOf(const std::string& path);

// A free name beside the file at `path` for a copy of it:
// "<path>.<label>-YYYYMMDD-HHMMSS" in the local time `clock` reads, with
// "-2", "-3", ... added when that name is taken.
std::string FreeStampedName(const std::string& path, const std::string& label,
                            const WallClock& clock);
// Where a damaged file at `path` is kept: FreeStampedName with "damaged".
std::string FreeDamagedName(const std::string& path, const WallClock& clock);

// The secondary text of a message about a file that could not be used:
// "File: <path>" and, on a second line, "Reason: <reason>" when there is one.
std::string FileFailureDetail(const std::string& path, const std::string& reason);

// Copies a file, replacing the destination when it exists.
bool CopyFileTo(const std::string& source, const std::string& destination);

// The per-user data folder, ending in "/": "$XDG_DATA_HOME/Quillmark/" when
// XDG_DATA_HOME holds an absolute path, else "$HOME/.local/share/Quillmark/".
// The folder is created when missing, with its missing parents; the
// "Quillmark" folder itself gets mode 0700 so other users cannot read the
// history; an existing one loses every bit of its group's and others' (its
// parents are left as they are). `folder` is empty when neither variable
// gives a place. Returns whether the folder exists afterwards.
bool FindUserDataFolder(std::string& folder);

}  // namespace quillmark
