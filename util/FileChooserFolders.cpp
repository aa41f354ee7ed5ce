#include "util/FileChooserFolders.h"

namespace quillmark {

std::string FileChooserFolders::StartFolder(const std::string& lastUsed) const {
    // A relative path would be read from the working folder: the one place
    // the chooser must not open in.
    for (const std::string& folder : {lastUsed, DocumentsFolder()}) {
        if (!folder.empty() && folder.front() == '/' && IsFolder(folder)) {
            return folder;
        }
    }
    return HomeFolder();
}

}  // namespace quillmark
