/*
 * Completes the chosen name first and then looks on disk for that final path; the question's text
 * is built from the path alone, without consulting replacesFile.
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
    // lstat does not follow links, so a dangling one still counts; any failure, even a folder that
    // may not be searched, gives false.
    target.replacesFile = ::lstat(target.path.c_str(), &status) == 0;
    return target;
}

std::string ReplaceQuestion(const SaveTarget& target) {
    const auto slash = target.path.rfind('/');
    const std::string name =
        slash == std::string::npos ? target.path : target.path.substr(slash + 1);
    // TRANSLATORS: asked before a file is overwritten; %s is the file's name.
    return FormatText(Tr("The file \"%s\" already exists.  Would you like to replace it?"), name);
}

}  // namespace quillmark
