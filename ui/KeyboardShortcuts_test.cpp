#include "ui/KeyboardShortcuts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace quillmark {
namespace {

// The README's table is written by hand: every key the program lists must be
// there, under its window's heading, with the same words.
TEST(KeyboardShortcutsTest, TheReadmeShowsEveryKeyUnderItsWindow) {
    std::ifstream file(std::string(QUILLMARK_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(file) << "README.md";
    std::stringstream text;
    text << file.rdbuf();
    const std::string readme = text.str();
    const std::size_t section = readme.find("## Keyboard shortcuts");
    ASSERT_NE(std::string::npos, section);
    for (const ShortcutGroup& group : KeyboardShortcuts()) {
        const std::size_t heading = readme.find("### " + group.window + "\n", section);
        ASSERT_NE(std::string::npos, heading) << group.window;
        const std::size_t end = readme.find("\n#", heading + 1);
        const std::string table = readme.substr(heading, end - heading);
        for (const Shortcut& shortcut : group.shortcuts) {
            EXPECT_NE(std::string::npos,
                      table.find("| " + shortcut.keys + " | " + shortcut.action + " |\n"))
                << group.window << ": " << shortcut.keys;
        }
    }
}

}  // namespace
}  // namespace quillmark
