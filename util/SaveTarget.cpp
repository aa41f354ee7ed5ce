/*
 * Settles where a file is saved. ChooseSaveTarget loops over the dialog, DecideSaveTarget
 * completes the name and looks for something there, and the caller's callback answers for
 * replacing it.
 */
#include "util/SaveTarget.h"

#include <sys/stat.h>

#include "util/FileUtility.h"
#include "util/Translation.h"

namespace quillmark {

SaveTarget DecideSaveTarget(const std::string& chosen, const std::string& extension) {
    SaveTarget target;
    target.path = WithExtension(chosen, extension);
    struct stat status {};
    // lstat does not follow links, so a link whose target is gone still counts as something to
    // replace. Any lstat failure reads as nothing there.
    target.replacesFile = ::lstat(target.path.c_str(), &status) == 0;
    return target;
}

std::string ReplaceQuestion(const SaveTarget& target) {
    const std::string name = FileNameOf(target.path);
    // TRANSLATORS: asked before a file is overwritten; %s is the file's name.
    return FormatText(Tr("The file \"%s\" already exists.  Would you like to replace it?"), name);
}

SaveTarget ChooseSaveTarget(const std::string& folder, const std::string& name,
                            const std::string& extension, const SaveDialog& showDialog,
                            const ReplaceAnswer& mayReplace) {
    std::string opensIn = folder;
    std::string suggested = name;
    for (;;) {
        const std::string chosen = showDialog(opensIn, suggested);
        if (chosen.empty()) {
            return SaveTarget{};
        }
        SaveTarget target = DecideSaveTarget(chosen, extension);
        if (!target.replacesFile || mayReplace(target)) {
            return target;
        }
        // After a "no" to "mybackup", the dialog suggests the completed "mybackup.sdb", which gets
        // no second extension.
        opensIn = FolderOf(target.path);
        suggested = FileNameOf(target.path);
    }
}

}  // namespace quillmark
