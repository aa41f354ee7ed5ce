#pragma once

#include <string>

#include "util/Translation.h"

namespace quillmark {

// Where a file the user named in a save dialog goes, and whether that
// replaces something. The file dialogs return names as typed, so the
// dialog's own overwrite prompt has seen "mybackup", not "mybackup.sdb":
// the question is asked here, of the final name.
struct SaveTarget {
    std::string path;           // the chosen name, with the extension added when it lacked it
    bool replacesFile = false;  // something exists at `path` (a file, a link, a folder)
};

// `chosen` with `extension` (".sdb") added unless it ends in it, in any case.
SaveTarget DecideSaveTarget(const std::string& chosen, const std::string& extension);

// The question asked before replacing: "The file "<name>" already exists.
// Would you like to replace it?" in the user's language, with the file's name
// without its folder.
std::string ReplaceQuestion(const SaveTarget& target);

// The caption of that question, in English: shown as Tr(kReplaceCaption).
inline constexpr const char* kReplaceCaption = TrLater("Replace File");

}  // namespace quillmark
