#pragma once

#include "util/FileChooserFolders.h"

namespace quillmark {

// The desktop's folders as GLib reads them: Documents from the user's
// xdg-user-dirs settings (as `xdg-user-dir DOCUMENTS` reads it, without
// starting a process), home from HOME or the password database.
class DesktopFolders : public FileChooserFolders {
public:
    bool IsFolder(const std::string& path) const override;
    std::string DocumentsFolder() const override;
    std::string HomeFolder() const override;
};

}  // namespace quillmark
