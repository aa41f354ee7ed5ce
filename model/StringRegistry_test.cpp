/*
 * Checks the tree in memory first, then its XML file: exact bytes, round trips, characters that
 * cannot be written, links, lenient reading and failed writes. Most comparisons go through Dump,
 * which flattens a whole tree into one text, so a difference in order, name or value shows up in a
 * single failed expectation. Each test that touches the disk works in its own TempDir, and the
 * failed write is forced by lowering the process's file size limit for one scope.
 */
#include "model/StringRegistry.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "tests/TempDir.h"

namespace quillmark {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// The whole content of a tree as one text, so that a mismatch shows where.
std::string Dump(const StringRegistry& node) {
    // Entries print as key:[text] and children as a nested dump, each followed by a space, so a
    // root r with one entry a of "1" gives r=[]{a:[1] }. Entries come before children, as in the
    // file.
    std::string out = node.GetName() + "=[" + node.GetNodeValue() + "]{";
    for (const auto& [key, texts] : node.GetValues()) {
        for (const auto& text : texts) {
            out += key + ":[" + text + "] ";
        }
    }
    for (const auto& [name, children] : node.GetChildren()) {
        for (const auto& child : children) {
            out += Dump(*child) + " ";
        }
    }
    return out + "}";
}

TEST(StringRegistryTest, EntriesAndChildrenKeepTheirOrderPerKey) {
    StringRegistry root("root", "v");
    // Keys are added out of order, with "b" used twice, to tell the order between keys (byte-wise)
    // from the order within a key (as added).
    root.AddValue("b", "1");
    root.AddValue("a", "x");
    root.AddValue("b", "2");
    EXPECT_EQ(2, root.GetValueCount("b"));
    std::string text = "unchanged";
    EXPECT_TRUE(root.GetValue("b", text, 1));
    EXPECT_EQ("2", text);
    // Reset once for the three failing reads below: none of them may touch the text.
    text = "unchanged";
    EXPECT_FALSE(root.GetValue("a", text, 1));
    // A negative index has to be refused before it is cast to an unsigned size.
    EXPECT_FALSE(root.GetValue("a", text, -1));
    EXPECT_FALSE(root.GetValue("missing", text));
    EXPECT_EQ("unchanged", text);

    EXPECT_TRUE(root.SetValue("b", "two", 1));
    EXPECT_FALSE(root.SetValue("b", "three", 2));  // never adds
    EXPECT_FALSE(root.SetValue("c", "x"));
    EXPECT_EQ(0, root.GetValueCount("c"));

    auto first = root.AddChild("n", "1");
    auto second = root.AddChild("n", "2");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second, root.GetChild("n", 1));
    EXPECT_EQ(nullptr, root.GetChild("n", 2));
    EXPECT_EQ(nullptr, root.GetChild("n", -1));
    EXPECT_EQ(nullptr, root.GetChild("missing"));

    EXPECT_EQ(nullptr, root.AddChild("a", ""));  // "a" is an entry key
    // The refused call must not leave an empty slot behind, because HasChild looks only for the
    // name in the map.
    EXPECT_FALSE(root.HasChild("a"));
    // "a" precedes "b" although it was added later, and the second text of "b" is the replaced
    // one.
    EXPECT_EQ("root=[v]{a:[x] b:[1] b:[two] n=[1]{} n=[2]{} }", Dump(root));
}

TEST(StringRegistryTest, WritesTheFileFormatByteForByte) {
    TempDir dir;
    StringRegistry root("settings", "");
    auto themes = root.AddChild("themes", "default");  // children come after entries
    themes->AddChild("theme", "")->AddValue("window_display_large_size_x", "800");
    // Added before list_last_selected but written after it, since entries follow the byte order of
    // their keys.
    root.AddValue("window_main_maximized", "false");
    root.AddValue("list_last_selected", "");
    ASSERT_TRUE(StringRegistry::WriteFile(root, dir.File("Settings.xml")));
    EXPECT_EQ(
        "<?xml version=\"1.0\" standalone=\"no\" ?>\r\n"
        "<settings value=\"\">\r\n"
        "    <list_last_selected value=\"\" />\r\n"
        "    <window_main_maximized value=\"false\" />\r\n"
        "    <themes value=\"default\">\r\n"
        "        <theme value=\"\">\r\n"
        "            <window_display_large_size_x value=\"800\" />\r\n"
        "        </theme>\r\n"
        "    </themes>\r\n"
        "</settings>\r\n",
        ReadBytes(dir.File("Settings.xml")));
}

TEST(StringRegistryTest, AnyTextSurvivesAWriteAndARead) {
    TempDir dir;
    // Holds quotes, markup, multi-byte UTF-8, CR LF and a tab. The trailing &amp; is five literal
    // characters: its ampersand must be escaped again, or it would read back as a lone &.
    const std::string awkward = "say \"hi\" & <b>'x'</b> \xC3\xA5sa \xE6\x97\xA5 a\r\nb\tc &amp;";
    StringRegistry root("root", awkward);
    root.AddValue("z", "last key");
    root.AddValue("a", awkward);
    root.AddValue("a", "");
    auto list = root.AddChild("list", "second name first");
    // Each child in this test gets an entry, because an element with no content reads back as an
    // entry of its parent instead of a node.
    list->AddValue("k", "1");
    list->AddChild("deep", "x")->AddValue("k", awkward);
    root.AddChild("list", "2")->AddValue("k", "2");
    root.AddChild("b_list", "")->AddValue("k", "3");

    const std::string path = dir.File("tree.xml");
    ASSERT_TRUE(StringRegistry::WriteFile(root, path));
    auto read = StringRegistry::ReadFile(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(Dump(root), Dump(*read));
}

TEST(StringRegistryTest, CharactersXmlCannotHoldAreLeftOutAndTheRestSurvive) {
    TempDir dir;
    using namespace std::string_literals;
    // The NUL cases need the s suffix: a plain literal converted to std::string would end at the
    // NUL. EF BF BE and EF BF BF are dropped as three bytes each, while EF BF BD differs only in
    // its last byte and stays.
    const struct {
        std::string written;
        std::string readBack;
    } cases[] = {
        {"tab\tLF\nCR\rend", "tab\tLF\nCR\rend"},
        {"nul\0inside"s, "nulinside"},
        {"\x01\x08\x0B\x0C\x1F controls", " controls"},
        {"x\xEF\xBF\xBEy\xEF\xBF\xBFz", "xyz"},  // U+FFFE, U+FFFF
        {"\xEF\xBF\xBD \xEE\x80\x80 \xF0\x9F\x98\x80",
         "\xEF\xBF\xBD \xEE\x80\x80 \xF0\x9F\x98\x80"},
        {"ends in \xEF\xBF", "ends in \xEF\xBF"},  // cut short: not a non-character
        {"\x7F delete", "\x7F delete"},
    };
    StringRegistry root("root", "nul\0node"s);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        root.AddValue("k" + std::to_string(i), cases[i].written);
    }
    // Keys pass through the same filter as texts, so this one is written as badkey.
    root.AddValue("bad\x01key", "kept under its cleaned name");
    const std::string path = dir.File("tree.xml");
    ASSERT_TRUE(StringRegistry::WriteFile(root, path));
    auto read = StringRegistry::ReadFile(path);
    // Prints the file when it does not parse, since the offending byte would otherwise be hard to
    // find.
    ASSERT_TRUE(read) << ReadBytes(path);
    EXPECT_EQ("nulnode", read->GetNodeValue());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::string text;
        EXPECT_TRUE(read->GetValue("k" + std::to_string(i), text)) << i;
        EXPECT_EQ(cases[i].readBack, text) << i;
    }
    EXPECT_TRUE(read->HasValue("badkey"));
}

TEST(StringRegistryTest, WritingThroughASymbolicLinkKeepsTheLink) {
    TempDir dir;
    // create_directory returns true only when it made the folder, which maps to 0 here.
    ASSERT_EQ(0, std::filesystem::create_directory(dir.File("elsewhere")) ? 0 : 1);
    const std::string target = dir.File("elsewhere/tree.xml");
    ASSERT_TRUE(WriteBytes(target, "old"));
    const std::string link = dir.File("tree.xml");
    // The link text is relative, so it has to be resolved from the folder holding the link, not
    // from the working directory.
    std::filesystem::create_symlink("elsewhere/tree.xml", link);

    StringRegistry root("root", "new");
    ASSERT_TRUE(StringRegistry::WriteFile(root, link));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // Reads the target by its own path, to show that the new content landed there.
    auto read = StringRegistry::ReadFile(target);
    ASSERT_TRUE(read);
    EXPECT_EQ("new", read->GetNodeValue());
    // No temporary file may remain beside the link or beside the target.
    EXPECT_FALSE(std::filesystem::exists(dir.File("tree.xml.tmp")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("elsewhere/tree.xml.tmp")));
}

TEST(StringRegistryTest, ReadsLeniently) {
    // Any text or comment inside an element counts as content and makes it a node, while
    // whitespace alone does not, as the parser drops it. So <a value="1">text</a> becomes a child
    // and the same tag with only line breaks an entry.
    const struct {
        const char* name;
        const char* file;
        const char* expected;  // Dump of the tree; nullptr when the read fails
    } cases[] = {
        {"empty start and end tag is an entry", "<r><a value=\"1\"></a></r>", "r=[]{a:[1] }"},
        {"line breaks only are no content", "<r>\r\n  <a value=\"1\">\r\n  </a>\r\n</r>",
         "r=[]{a:[1] }"},
        {"entities translated", "<r value=\"&lt;\"><a value=\"&amp;\" /></r>", "r=[<]{a:[&] }"},
        {"text content makes an empty node", "<r><a value=\"1\">text</a></r>", "r=[]{a=[1]{} }"},
        {"comment content makes an empty node", "<r><a><!-- c --></a></r>", "r=[]{a=[]{} }"},
        {"missing value and other attributes", "<r x=\"y\"><a other=\"1\" /></r>", "r=[]{a:[] }"},
        {"node named like an earlier entry is skipped",
         "<r><a value=\"1\" /><a value=\"2\"><b value=\"3\" /></a><c value=\"4\" /></r>",
         "r=[]{a:[1] c:[4] }"},
        // Kept, the entry would be written before the node and the node
        // then skipped on the next read: the settings would lose a section.
        {"entry named like an earlier node is skipped",
         "<r><a value=\"n\"><b /></a><a value=\"e\" /></r>", "r=[]{a=[n]{b:[] } }"},
        {"declaration and comment before the root",
         "<?xml version=\"1.0\" ?>\n<!-- c -->\n<r value=\"v\" />", "r=[v]{}"},
        {"empty file", "", nullptr},
        {"ill-formed", "<r><a></r>", nullptr},
        {"no element", "<?xml version=\"1.0\" ?><!-- only a comment -->", nullptr},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const std::string path = dir.File("case.xml");
        ASSERT_TRUE(WriteBytes(path, c.file));
        auto root = StringRegistry::ReadFile(path);
        if (c.expected == nullptr) {
            EXPECT_EQ(nullptr, root) << c.name;
        } else {
            ASSERT_TRUE(root) << c.name;
            EXPECT_EQ(c.expected, Dump(*root)) << c.name;
        }
    }
    EXPECT_EQ(nullptr, StringRegistry::ReadFile(dir.File("missing.xml")));
}

// Restores the file size limit and SIGXFSZ so the limit cannot leak into
// other cases.
class FileSizeLimit {
public:
    // By default SIGXFSZ ends the process, so it is ignored before the limit drops, and a write
    // past the limit then fails with an error instead. Only the soft limit changes, which an
    // unprivileged process may raise again up to the hard one.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes back first, so the old handler is never active under the lowered limit.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST(StringRegistryTest, AFailedWriteLeavesThePreviousFileWhole) {
    TempDir dir;
    const std::string path = dir.File("Settings.xml");
    StringRegistry small("settings", "old");
    ASSERT_TRUE(StringRegistry::WriteFile(small, path));
    const std::string before = ReadBytes(path);

    StringRegistry large("settings", "new");
    // 4096 characters exceed the 1024 bytes allowed below, whatever the markup adds.
    large.AddValue("text", std::string(4096, 'x'));
    {
        // Even root cannot write past the size limit: the write itself fails.
        FileSizeLimit limit(1024);
        // The limit ends with this scope, before the checks and the writes that follow.
        EXPECT_FALSE(StringRegistry::WriteFile(large, path));
    }
    EXPECT_EQ(before, ReadBytes(path));
    // Counting the folder's files finds a leftover under any name.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        ++files;
    }
    EXPECT_EQ(1, files) << "the temporary file was left behind";

    ASSERT_TRUE(WriteBytes(dir.File("plain"), "a file, not a folder"));
    // A path that runs through a regular file cannot be opened, so this fails without any size
    // limit.
    EXPECT_FALSE(StringRegistry::WriteFile(small, dir.File("plain/Settings.xml")));
}

}  // namespace
}  // namespace quillmark
