#pragma once

#include <string>

namespace quillmark {

// Where a file chooser opens for one purpose (an export, a backup): the
// folder last used for it while that still is a folder, else the user's
// Documents folder, else the home folder; never the working folder, which
// for a program started from its sources is the source tree.
// Abstract over the desktop's folders so that the choice is tested without
// one; DesktopFolders asks GLib.
class FileChooserFolders {
public:
    virtual ~FileChooserFolders() = default;

    // `lastUsed` counts only as an absolute path (empty: none yet).
    std::string StartFolder(const std::string& lastUsed) const;

    virtual bool IsFolder(const std::string& path) const = 0;
    // The desktop's Documents folder; empty when the desktop names none.
    virtual std::string DocumentsFolder() const = 0;
    virtual std::string HomeFolder() const = 0;
};

}  // namespace quillmark
