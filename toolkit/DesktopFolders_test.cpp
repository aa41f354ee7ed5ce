#include "toolkit/DesktopFolders.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/TempDir.h"

namespace quillmark {
namespace {

// The desktop's Documents folder as the user's xdg-user-dirs settings name
// it (in the test's private home); none named, or named but missing: home.
TEST(DesktopFoldersTest, DocumentsAsTheUsersSettingsNameIt) {
    const std::string home = std::getenv("HOME");
    // Only in the private home the test program made, never a user's.
    ASSERT_EQ(home, std::string(std::getenv("XDG_CONFIG_HOME")));
    ASSERT_NE(std::string::npos, home.find("/quillmark-")) << home;
    const std::string settings = std::string(std::getenv("XDG_CONFIG_HOME")) + "/user-dirs.dirs";
    const std::string documents = home + "/Dokumente";
    const struct {
        const char* name;
        const char* settings;  // null: no settings file
        bool made;
        std::string expected;
    } cases[] = {
        {"named and there", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", true, documents},
        {"named, missing", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", false, home},
        {"no settings", nullptr, false, home},
    };
    for (const auto& c : cases) {
        ::unlink(settings.c_str());
        ::rmdir(documents.c_str());
        if (c.settings != nullptr) {
            ASSERT_TRUE(testing::WriteBytes(settings, c.settings)) << c.name;
        }
        if (c.made) {
            ASSERT_EQ(0, ::mkdir(documents.c_str(), 0700)) << c.name;
        }
        g_reload_user_special_dirs_cache();
        EXPECT_EQ(c.expected, DesktopFolders().StartFolder("")) << c.name;
    }
    ::unlink(settings.c_str());
    ::rmdir(documents.c_str());
    g_reload_user_special_dirs_cache();
}

}  // namespace
}  // namespace quillmark
