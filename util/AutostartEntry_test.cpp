/*
 * Pins down how a login entry is written, read back, switched and located. ExecArgument's output
 * is compared with exact file text and also decoded by ReadExecArgument, a small reader kept apart
 * from the writer, so a slip in either expectation shows. The switching tests work on real files
 * in a temporary folder, each step starting from the file the step before left. The last test
 * changes the process environment, which other tests share, and puts it back at its end.
 */
#include "util/AutostartEntry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/TempDir.h"
#include "util/FileUtility.h"

namespace quillmark {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// An Exec value read back as a desktop reads it: the string escapes first,
// then the quoting, then "%%"; one argument is expected.
std::string ReadExecArgument(const std::string& value) {
    // The first pass undoes the escapes of string values. Two backslashes before "$" in the file
    // become one here, and that one is left for the quoting pass below.
    std::string unescaped;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash that ends the value has no partner, so it is kept as an ordinary character.
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char next = value[++i];
            unescaped += next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
        } else {
            unescaped += value[i];
        }
    }
    std::string argument;
    bool quoted = false;
    for (std::size_t i = 0; i < unescaped.size(); ++i) {
        const char c = unescaped[i];
        if (c == '"') {
            // Quotes switch the state and never reach the argument. An escaped quote does not get
            // here, because the next branch consumes it together with its backslash.
            quoted = !quoted;
        } else if (quoted && c == '\\' && i + 1 < unescaped.size()) {
            argument += unescaped[++i];
        } else if (c == '%' && i + 1 < unescaped.size() && unescaped[i + 1] == '%') {
            // "%%" gives one "%" inside quotes as well as outside; a single "%" goes to the last
            // branch and stays.
            argument += '%';
            ++i;
        } else {
            // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
            // returns a value. A bare space, for one, would split the path into two arguments.
            EXPECT_TRUE(quoted ||
                        std::string(" \t\n\"'\\><~|&;$*?#()`").find(c) == std::string::npos)
                << "reserved '" << c << "' unquoted in " << value;
            argument += c;
        }
    }
    // An odd number of unescaped quotes would leave the state open here.
    EXPECT_FALSE(quoted) << value;
    return argument;
}

TEST(AutostartEntryTest, TheProgramsPathIsOneArgumentOfExecWhateverItHolds) {
    // The file form carries two layers. The one backslash of "back\slash" is doubled by the
    // quoting and doubled again as a string escape, which makes four; "$" gets one backslash from
    // the quoting, written as two. "%" and non-ASCII letters alone do not bring quotes.
    const struct {
        const char* path;
        const char* value;  // as written in the file
    } cases[] = {
        {"/usr/bin/quillmark", "/usr/bin/quillmark"},
        {"/home/ann/My Programs/quillmark", "\"/home/ann/My Programs/quillmark\""},
        {"/opt/100%/quillmark", "/opt/100%%/quillmark"},
        {"/opt/$HOME/quillmark", "\"/opt/\\\\$HOME/quillmark\""},
        {"/opt/back\\slash/quillmark", "\"/opt/back\\\\\\\\slash/quillmark\""},
        {"/opt/\"q\"/quillmark", "\"/opt/\\\\\"q\\\\\"/quillmark\""},
        {"/opt/it's/quillmark", "\"/opt/it's/quillmark\""},
        {"/opt/`x`;#(y)/q", "\"/opt/\\\\`x\\\\`;#(y)/q\""},
        {"/opt/new\nline/q", "\"/opt/new\\nline/q\""},
        {"/opt/größe/quillmark", "/opt/größe/quillmark"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string value = AutostartEntry::ExecArgument(c.path);
        EXPECT_EQ(c.value, value);
        // Reading back must give the original path, so the expected text above is shown to mean
        // what it should.
        EXPECT_EQ(c.path, ReadExecArgument(value));
    }
}

TEST(AutostartEntryTest, TheEntryStartsTheProgramHidden) {
    const std::string text = AutostartEntry::Text("/home/ann/My Programs/quillmark");
    // Position 0: the group header has to come before every key.
    EXPECT_EQ(0u, text.find("[Desktop Entry]\n"));
    // Each text includes the line breaks on both sides, so a key matches only as a whole line.
    // TryExec holds the plain path, without the quotes that Exec needs.
    for (const char* line : {"\nType=Application\n", "\nName=Quillmark\n",
                             "\nExec=\"/home/ann/My Programs/quillmark\" --hidden\n",
                             "\nTryExec=/home/ann/My Programs/quillmark\n",
                             "\nIcon=org.quillmark.Quillmark\n", "\nTerminal=false\n"}) {
        EXPECT_NE(std::string::npos, text.find(line)) << line;
    }
}

TEST(AutostartEntryTest, TheFileSaysWhetherItIsOnAndOneWrittenByHandStays) {
    const TempDir dir;
    // Neither "config" nor "autostart" exists yet, so the first checks run without a folder and
    // TurnOn has to make both.
    const AutostartEntry entry(dir.File("config/autostart/") + AutostartEntry::kFileName);
    std::string reason;
    EXPECT_FALSE(entry.IsOn());
    EXPECT_TRUE(entry.TurnOff(reason)) << "nothing to remove is no failure";

    ASSERT_TRUE(entry.TurnOn("/usr/bin/quillmark", reason)) << reason;  // its folders made
    EXPECT_TRUE(entry.IsOn());
    EXPECT_EQ(AutostartEntry::Text("/usr/bin/quillmark"), ReadBytes(entry.GetPath()));

    const std::string byHand =
        "[Desktop Entry]\nType=Application\nName=Mine\nExec=quillmark --hidden --x\n";
    ASSERT_TRUE(WriteBytes(entry.GetPath(), byHand));
    EXPECT_TRUE(entry.IsOn());
    // Success here means that an entry is on, not that it was written: the bytes must still be the
    // handwritten ones.
    ASSERT_TRUE(entry.TurnOn("/usr/bin/quillmark", reason));
    EXPECT_EQ(byHand, ReadBytes(entry.GetPath()));

    // An entry switched off in the desktop's ways is off; turned on, it is ours.
    for (const char* off : {"Hidden=true", "X-GNOME-Autostart-enabled=false"}) {
        SCOPED_TRACE(off);
        // The handwritten text ends inside its main group, so the added line belongs to that
        // group. "Hidden=false" in the later group must not switch the entry on again.
        ASSERT_TRUE(WriteBytes(entry.GetPath(), byHand + off + "\n[Other]\nHidden=false\n"));
        EXPECT_FALSE(entry.IsOn());
        ASSERT_TRUE(entry.TurnOn("/usr/bin/quillmark", reason));
        EXPECT_EQ(AutostartEntry::Text("/usr/bin/quillmark"), ReadBytes(entry.GetPath()));
    }
    // Only the main group says so.
    ASSERT_TRUE(WriteBytes(entry.GetPath(), byHand + "[Desktop Action x]\nHidden=true\n"));
    EXPECT_TRUE(entry.IsOn());

    // The file is the handwritten one at this point, so this also shows that removal does not
    // depend on who wrote it.
    EXPECT_TRUE(entry.TurnOff(reason));
    EXPECT_FALSE(entry.IsOn());
    EXPECT_FALSE(FileExists(entry.GetPath()));
}

TEST(AutostartEntryTest, SaysWhyWhenTheFolderRefusesIt) {
    const TempDir dir;
    // The path leads through "file", which becomes a regular file on the next line, so no folder
    // can be made below it.
    const AutostartEntry inFile(dir.File("file/autostart/") + AutostartEntry::kFileName);
    ASSERT_TRUE(WriteBytes(dir.File("file"), "not a folder"));
    std::string reason;
    EXPECT_FALSE(inFile.TurnOn("/usr/bin/quillmark", reason));
    EXPECT_EQ("Not a directory", reason);

    // Removing fails only for a reason of the system's: told, not hidden.
    const AutostartEntry underFile(dir.File("file/") + AutostartEntry::kFileName);
    // Unlike a missing entry, which counts as removed, a path through a regular file is an error
    // to report.
    EXPECT_FALSE(underFile.TurnOff(reason));
    EXPECT_EQ("Not a directory", reason);
}

TEST(AutostartEntryTest, GoesIntoTheUsersConfigurationFolder) {
    // Copies the value, because a later setenv may invalidate the pointer from getenv. An unset
    // variable stays distinct from an empty one, so each can be restored as it was.
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto home = saved("HOME");
    const auto config = saved("XDG_CONFIG_HOME");
    // An unset, empty or relative XDG_CONFIG_HOME leads to the folder under HOME; with HOME empty
    // too, the path is empty.
    const struct {
        const char* home;
        const char* config;  // null: unset
        const char* path;
    } cases[] = {
        {"/home/ann", "/home/ann/.cfg", "/home/ann/.cfg/autostart/org.quillmark.Quillmark.desktop"},
        {"/home/ann", nullptr, "/home/ann/.config/autostart/org.quillmark.Quillmark.desktop"},
        {"/home/ann", "", "/home/ann/.config/autostart/org.quillmark.Quillmark.desktop"},
        {"/home/ann", "cfg", "/home/ann/.config/autostart/org.quillmark.Quillmark.desktop"},
        {"", nullptr, ""},
    };
    for (const auto& c : cases) {
        setenv("HOME", c.home, 1);
        if (c.config != nullptr) {
            setenv("XDG_CONFIG_HOME", c.config, 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
        // A failed EXPECT lets the loop go on, so the restoring below is still reached.
        EXPECT_EQ(c.path, AutostartEntry::DefaultPath())
            << c.home << " " << (c.config ? c.config : "-");
    }
    const auto restore = [](const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    };
    restore("HOME", home);
    restore("XDG_CONFIG_HOME", config);
}

}  // namespace
}  // namespace quillmark
