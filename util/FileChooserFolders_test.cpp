/*
 * Checks the order in which a file chooser's starting folder is picked, without needing real
 * folders. A fake desktop supplies the existing folders as a set of paths, so a folder that is
 * gone is simply a path absent from the set. The rows run from a usable last folder through
 * Documents to the home folder.
 */
#include "util/FileChooserFolders.h"

#include <gtest/gtest.h>

#include <set>

namespace quillmark {
namespace {

// A desktop whose folders are a set of paths.
class FakeFolders : public FileChooserFolders {
public:
    FakeFolders(std::set<std::string> folders, std::string documents)
        : folders_(std::move(folders)), documents_(std::move(documents)) {}
    // Compares the exact text, so a path with a trailing slash does not match its entry without
    // one.
    bool IsFolder(const std::string& path) const override { return folders_.count(path) != 0; }
    std::string DocumentsFolder() const override { return documents_; }
    std::string HomeFolder() const override { return "/home/ann"; }

private:
    std::set<std::string> folders_;
    std::string documents_;
};

TEST(FileChooserFoldersTest, TheLastFolderThenDocumentsThenHome) {
    const std::set<std::string> existing = {"/home/ann", "/home/ann/Documents",
                                            "/media/stick/backups"};
    const struct {
        const char* name;
        const char* lastUsed;
        const char* documents;
        const char* expected;
    } cases[] = {
        {"the last folder", "/media/stick/backups", "/home/ann/Documents", "/media/stick/backups"},
        {"none used yet", "", "/home/ann/Documents", "/home/ann/Documents"},
        {"the last folder gone", "/media/stick/old", "/home/ann/Documents", "/home/ann/Documents"},
        {"a relative folder", "backups", "/home/ann/Documents", "/home/ann/Documents"},
        {"no Documents named", "", "", "/home/ann"},
        {"Documents named but gone", "/media/stick/old", "/home/ann/Dokumente", "/home/ann"},
    };
    for (const auto& c : cases) {
        // Built anew for each row because the Documents path varies, while the set of existing
        // folders stays the same.
        const FakeFolders folders(existing, c.documents);
        EXPECT_EQ(c.expected, folders.StartFolder(c.lastUsed)) << c.name;
    }
}

}  // namespace
}  // namespace quillmark
