/*
 * Answers folder questions through GLib, copying its C strings into std::string.
 */
#include "toolkit/DesktopFolders.h"

#include <glib.h>

namespace quillmark {

bool DesktopFolders::IsFolder(const std::string& path) const {
    return g_file_test(path.c_str(), G_FILE_TEST_IS_DIR);
}

std::string DesktopFolders::DocumentsFolder() const {
    const gchar* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
    // GLib gives null when no such folder is set; std::string cannot take null.
    return documents != nullptr ? documents : std::string();
}

std::string DesktopFolders::HomeFolder() const { return g_get_home_dir(); }

}  // namespace quillmark
