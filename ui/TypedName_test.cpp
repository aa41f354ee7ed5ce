/*
 * Checks the trimming, the minimum of two characters and the cut of long names. Characters of one,
 * two and four bytes are used, so counting bytes instead of characters would fail.
 */
#include "ui/TypedName.h"

#include <gtest/gtest.h>

namespace quillmark {
namespace {

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

TEST(TypedNameTest, TrimsSpacesAndRefusesShortNames) {
    const struct {
        const char* typed;
        std::optional<std::string> accepted;
    } cases[] = {
        {"  ab  ", "ab"},
        {"Untitled List", "Untitled List"},
        {"  Morning   Routine ", "Morning   Routine"},  // inner spaces stay
        {"\tab\t", "\tab\t"},                           // only spaces are trimmed
        {"", std::nullopt},
        {"a", std::nullopt},
        {"  a  ", std::nullopt},
        {"    ", std::nullopt},
        {"\xC3\xA9", std::nullopt},  // one character of two bytes
        {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.accepted, AcceptTypedName(c.typed)) << "'" << c.typed << "'";
    }
}

TEST(TypedNameTest, LongNamesAreCutToWholeCharacters) {
    const struct {
        const char* name;
        std::string character;
    } cases[] = {{"ascii", "x"}, {"e acute", "\xC3\xA9"}, {"emoji", "\xF0\x9F\x8C\xB1"}};
    for (const auto& c : cases) {
        // 300 emoji are 1200 bytes and must come back as 250 characters, 1000 bytes. If the cut
        // came before the trimming, the leading space would use up one of the 250 places.
        EXPECT_EQ(Repeat(c.character, kMaxNameLength),
                  AcceptTypedName(" " + Repeat(c.character, 300) + " "))
            << c.name;
        // A name of exactly the maximum length passes unchanged.
        EXPECT_EQ(Repeat(c.character, kMaxNameLength),
                  AcceptTypedName(Repeat(c.character, kMaxNameLength)))
            << c.name;
    }
}

}  // namespace
}  // namespace quillmark
