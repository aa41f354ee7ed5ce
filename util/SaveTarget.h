#pragma once

#include <functional>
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

// Shows the save dialog opening in `folder` with `name` suggested; returns
// the name chosen, empty when the user cancelled.
using SaveDialog = std::function<std::string(const std::string& folder, const std::string& name)>;
// Asks whether `target`, which exists, may be replaced.
using ReplaceAnswer = std::function<bool(const SaveTarget& target)>;

// Asks for a file until the user settles on one: a name that replaces
// nothing, or a replacement agreed to. A "no" to the replacement opens the
// dialog again in that file's folder with its name, to pick another.
// The target's path is empty when the user cancelled the dialog.
SaveTarget ChooseSaveTarget(const std::string& folder, const std::string& name,
                            const std::string& extension, const SaveDialog& showDialog,
                            const ReplaceAnswer& mayReplace);

// The caption of that question, in English: shown as Tr(kReplaceCaption).
inline constexpr const char* kReplaceCaption = TrLater("Replace File");

}  // namespace quillmark
