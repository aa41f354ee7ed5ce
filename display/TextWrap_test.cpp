/*
 * Checks the cutting and wrapping of UTF-8 text with two tables of cases, spelled in byte escapes
 * so that the expected offsets can be counted by hand. Wrapping runs against a fake measurer whose
 * widths follow from the byte count, so the expected lines do not depend on fonts.
 */
#include "display/TextWrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/FakeTextMeasurer.h"

namespace quillmark {
namespace {

using Offsets = std::vector<std::size_t>;

TEST(TextWrapTest, CharactersKeepTheirMarksJoinersModifiersAndFlagPairs) {
    // Offsets count bytes. The family is three four-byte emoji and two three-byte joiners, 18
    // bytes without a cut inside; the emoji with a skin tone is 4 + 4, so its first cut is at 8.
    const struct Case {
        const char* name;
        std::string text;
        Offsets boundaries;
    } cases[] = {
        {"empty", "", {0}},
        {"ASCII", "ab", {0, 1, 2}},
        {"two-byte letter", "a\xC3\xA9z", {0, 1, 3, 4}},
        {"combining accent", "e\xCC\x81x", {0, 3, 4}},
        {"emoji with skin tone", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBDx", {0, 8, 9}},
        {"joined family",
         "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7",
         {0, 18}},
        {"heart with variation selector", "\xE2\x9D\xA4\xEF\xB8\x8F!", {0, 6, 7}},
        {"three flag letters", "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA\xF0\x9F\x87\xAB", {0, 8, 12}},
        {"stray continuation byte", "a\x80z", {0, 2, 3}},
        {"sequence cut short", "a\xE2\x80", {0, 1, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.boundaries, CharacterBoundaries(c.text)) << c.name;
    }
}

// The fake measurer makes a text (bytes × size / 2) wide: at size 10, five
// bytes a line of 30.
TEST(TextWrapTest, WrapsAtWordsElseBetweenCharacters) {
    using Lines = std::vector<std::string>;
    // Five bytes measure 25 and fit; six measure 30, which is not narrower than the limit. The
    // tail of a cut word shares its line with the word after it, as "kl m" shows.
    const struct Case {
        const char* name;
        std::string text;
        std::size_t maxLines;
        Lines lines;
    } cases[] = {
        {"fits", "ab cd", 3, {"ab cd"}},
        {"at words, spaces dropped", "ab  cd ef\tgh ", 3, {"ab", "cd ef", "gh"}},
        {"a word wider than a line", "abcdefghijkl m", 5, {"abcde", "fghij", "kl m"}},
        {"a short word, then a long one", "a bcdefgh", 5, {"a", "bcdef", "gh"}},
        {"stops one line past the limit", "ab cd ef gh ij kl", 1, {"ab cd", "ef gh"}},
        {"empty", "", 3, {}},
        {"only spaces", "   ", 3, {}},
        // "é" is two bytes: two of them fit a line, three do not.
        {"never inside a letter", "\xC3\xA9\xC3\xA9\xC3\xA9", 3, {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
        // An eight-byte emoji is wider than a line: it gets one to itself.
        {"a character wider than a line",
         "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"
         "ab",
         3,
         {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", "ab"}},
    };
    for (const Case& c : cases) {
        testing::FakeTextMeasurer measurer;
        EXPECT_EQ(c.lines, WrapText(measurer, c.text, "Sans", 10, 30, c.maxLines)) << c.name;
    }
}

}  // namespace
}  // namespace quillmark
