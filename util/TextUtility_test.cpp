/*
 * Checks the text and number helpers, mostly through tables whose rows hold an input and the
 * result it must give. The loops use EXPECT and print the row's name or input, so a failing row is
 * identified and the rows after it still run. The locale test differs from the rest: it changes
 * LC_NUMERIC and LOCPATH for the whole process, proves that the change took effect, and puts both
 * back at its end.
 */
#include "util/TextUtility.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/TempDir.h"

namespace quillmark {
namespace {

TEST(TextUtilityTest, TrimDropsOnlyTheOuterCharactersOfTheSet) {
    // Text made up wholly of the set has no first character to keep, so the result is empty.
    EXPECT_EQ("", Trim("   ", " "));
    EXPECT_EQ("a b", Trim("  a b  ", " "));
    // The set is a list of single characters, not a sequence: tab and blank go in whatever order
    // they stand.
    EXPECT_EQ("x", Trim("\t x\n", " \t\n"));
    EXPECT_EQ("", Trim("", " "));
}

TEST(TextUtilityTest, CaseFoldingTouchesAsciiLettersOnly) {
    EXPECT_EQ("true 1\xC3\x84", ToLower("TRUE 1\xC3\x84"));
    const struct {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"TRUE", "true", 0}, {"abc", "ABD", -1}, {"b", "A", 1},
        {"ab", "abc", -1},   {"abc", "ab", 1},   {"\xC3", "z", 1},  // bytes compare unsigned
    };
    // The row with \xC3 tells unsigned from signed comparison: 0xC3 is 195 and sorts after "z"
    // (122), but as a signed char it would be negative and sort first.
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, CompareIgnoreCase(c.a, c.b)) << c.a << " vs " << c.b;
    }
}

// Where a hex digit follows a hex escape the literal is split in two, because the escape would
// otherwise take that digit in: "\x80" "ab" is three bytes.
TEST(TextUtilityTest, CutToCodePointsNeverSplitsACharacter) {
    auto repeat = [](const std::string& piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) {
            text += piece;
        }
        return text;
    };
    // One character of each UTF-8 length, from one byte to four. 250 euro signs are 750 bytes, so
    // a cut that counted bytes would fail here.
    const struct {
        const char* name;
        std::string piece;  // one character
    } cases[] = {{"ascii", "a"},
                 {"e acute", "\xC3\xA9"},
                 {"euro", "\xE2\x82\xAC"},
                 {"emoji", "\xF0\x9F\x98\x80"}};
    for (const auto& c : cases) {
        const std::string text = repeat(c.piece, 300);
        EXPECT_EQ(300u, CountCodePoints(text)) << c.name;
        EXPECT_EQ(repeat(c.piece, 250), CutToCodePoints(text, 250)) << c.name;
        // Asking for more characters than there are gives the whole text back.
        EXPECT_EQ(repeat(c.piece, 3), CutToCodePoints(repeat(c.piece, 3), 250)) << c.name;
        EXPECT_EQ("", CutToCodePoints(text, 0)) << c.name;
    }
    // A cut inside mixed text keeps the character that straddles the byte limit whole.
    EXPECT_EQ("a\xF0\x9F\x98\x80", CutToCodePoints("a\xF0\x9F\x98\x80"
                                                   "b",
                                                   2));
    // A stray continuation byte is no character of its own.
    EXPECT_EQ(2u, CountCodePoints("\x80"
                                  "ab"));
}

TEST(TextUtilityTest, ToValidUtf8ReplacesEachIllFormedPieceWithOneReplacementCharacter) {
    const std::string r = "\xEF\xBF\xBD";  // U+FFFD
    // How many replacements a row expects follows from how far a sequence stays well-formed. In E2
    // 82 "z" both bytes fit before the "z" breaks it, so they become one. After E0 the second byte
    // must be at least A0, so in E0 80 AF the lead stands alone, the other two bytes are strays,
    // and three come out.
    const struct {
        const char* name;
        // Holds its own length, which the NUL rows need: "Stretch\0ing" is given as 11 bytes,
        // while a C string would end after the first 7.
        std::string text;
        std::string expected;
    } cases[] = {
        {"empty", "", ""},
        {"ascii", "Morning Routine", "Morning Routine"},
        {"every length, at each end of its range",
         "\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
         "\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
        {"a byte that begins nothing", "a\xFFz", "a" + r + "z"},
        {"stray continuation bytes", "\x80\xBFz", r + r + "z"},
        {"a lead byte followed by no continuation", "\xC3z\xE2z", r + "z" + r + "z"},
        {"a sequence broken after its second byte", "\xE2\x82z", r + "z"},
        {"overlong two bytes", "\xC0\xAF\xC1\xBF", r + r + r + r},
        {"overlong three bytes", "\xE0\x80\xAF", r + r + r},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", r + r + r + r},
        {"surrogates, alone and paired", "\xED\xA0\x80\xED\xB0\x80", r + r + r + r + r + r},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80\xF5\x80", r + r + r + r + r + r},
        {"cut short by the end: two bytes", "ok\xC3", "ok" + r},
        {"cut short by the end: three bytes", "ok\xE2\x82", "ok" + r},
        {"cut short by the end: four bytes", "ok\xF0\x9F\x98", "ok" + r},
        {"NUL", std::string("Stretch\0ing", 11), "Stretch" + r + "ing"},
        {"NUL at the end", std::string("a\0", 2), "a" + r},
        {"valid text around the damage kept", "\xC3\xA9t\xE9\xF0\x9F\x98\x80",
         "\xC3\xA9t" + r + "\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, ToValidUtf8(c.text)) << c.name;
    }
}

TEST(TextUtilityTest, ReplaceAll) {
    const struct {
        const char* text;
        const char* pattern;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {"a{b}", "{", "{{", "a{b}"},  // replacement holds the pattern: unchanged
        {"a{b}", "", "x", "a{b}"},    // empty pattern: unchanged
        {"a////b//c", "//", "/", "a/b/c"},
        {"{GUID}", "{", "", "GUID}"},
        {"aaa", "a", "b", "bbb"},
        {"xaab", "ab", "b", "xb"},    // replacements forming new matches before the cut
        {"bab", "ab", "aab", "bab"},  // each replacement forms a new match: gives up
        {"aaaaaaaaaaaaaaaaab", "ab", "bba", "aaaaaaaaaaaaaaaaab"},  // exponential: gives up
        {"ab", "ab", "bba", "bba"},
        {"aab", "ab", "bba", "bbbbaa"},  // a short cascade still completes
    };
    // The rewrite gives up after 64 moves per character, counting one extra: 256 moves for "bab",
    // whose replacement always leaves another "ab". With "bba" each "a" that a "b" passes doubles
    // the "b"s, so a long run of "a" hits the limit, while "aab" settles: abba, bbaba, bbbbaa.
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, ReplaceAll(c.text, c.pattern, c.replacement)) << c.text;
    }
}

TEST(TextUtilityTest, NumberTextsFollowTheCLibrary) {
    EXPECT_EQ("-42", IntToText(-42));
    EXPECT_EQ("0", IntToText(0));
    EXPECT_EQ("0.00000", FloatToText(5, 0.0f));
    EXPECT_EQ("42.85714", FloatToText(5, 300.0f / 7.0f));
    EXPECT_EQ("100.00", FloatToText(2, 100.0f));
    // Out-of-range numbers stop at the 32-bit limits. The lowest is written as -2147483647 - 1
    // because 2147483648 does not fit an int, even with a minus before it.
    const struct {
        const char* text;
        int expected;
    } ints[] = {{"  -12abc", -12},
                {"+7", 7},
                {"abc", 0},
                {"", 0},
                {"99999999999", 2147483647},
                {"-99999999999", -2147483647 - 1}};
    for (const auto& c : ints) {
        EXPECT_EQ(c.expected, TextToInt(c.text)) << c.text;
    }
    // The leading blank is skipped and the parse ends at the "x".
    EXPECT_DOUBLE_EQ(42.5, TextToFloat(" 42.5x"));
    EXPECT_EQ("true", BoolToText(true));
    EXPECT_EQ("false", BoolToText(false));
}

// A German locale, whose decimal separator is a comma, compiled for this
// test into a folder of its own (the machine need not have it); null when
// the locale sources are missing.
const char* UseCommaLocale(const testing::TempDir& dir) {
    const std::string command =
        "localedef -i de_DE -f UTF-8 " + dir.File("de_DE.UTF-8") + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        return nullptr;
    }
    ::setenv("LOCPATH", dir.Path().c_str(), 1);
    // LOCPATH has to be set before this call, since the C library looks there for the compiled
    // locale. The result is null as well when the locale cannot be loaded.
    return std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
}

TEST(TextUtilityTest, NumberTextsIgnoreTheUsersLocale) {
    testing::TempDir dir;
    const char* comma = UseCommaLocale(dir);
    ASSERT_NE(nullptr, comma) << "no de_DE locale could be made (package locales)";
    char check[16];
    std::snprintf(check, sizeof check, "%.1f", 0.5);
    // Without this check the expectations below would also pass in a locale that writes a point,
    // and prove nothing.
    ASSERT_STREQ("0,5", check);  // the locale really writes a comma

    EXPECT_EQ("42.85714", FloatToText(5, 300.0f / 7.0f));
    EXPECT_EQ("100.00", FloatToText(2, 100.0f));
    EXPECT_DOUBLE_EQ(42.5, TextToFloat("42.5"));
    // In the "C" locale the comma ends the number, so 42 is left; the German locale would read
    // 42.5.
    EXPECT_DOUBLE_EQ(42.0, TextToFloat("42,5"));
    std::snprintf(check, sizeof check, "%.1f", 0.5);
    EXPECT_STREQ("0,5", check);  // the caller's locale is back

    // The locale belongs to the process, so tests that run later in it would otherwise still get
    // the comma.
    std::setlocale(LC_NUMERIC, "C");
    ::unsetenv("LOCPATH");
}

TEST(TextUtilityTest, WideToNarrowGivesUtf8OrFailsWhole) {
    std::string narrow = "old";
    ASSERT_TRUE(WideToNarrow(L"/home/\u00e5sa/\u65e5\U0001F600", narrow));
    EXPECT_EQ("/home/\xC3\xA5sa/\xE6\x97\xA5\xF0\x9F\x98\x80", narrow);

    std::wstring lone(L"a");
    lone += static_cast<wchar_t>(0xD800);  // a lone surrogate is no character
    EXPECT_FALSE(WideToNarrow(lone, narrow));
    // The "a" before the surrogate converts, yet neither it nor the path from the first call may
    // remain.
    EXPECT_EQ("", narrow);
}

}  // namespace
}  // namespace quillmark
