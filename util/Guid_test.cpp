/*
 * Draws a thousand identifiers and checks the form of each, from its length and dashes to the
 * digits that carry version and variant, then that no two are equal.
 */
#include "util/Guid.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace quillmark {
namespace {

TEST(GuidTest, IsARandomUuidInUpperCaseText) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string guid = NewGuid();
        ASSERT_EQ(36u, guid.size()) << guid;
        for (std::size_t at : {8u, 13u, 18u, 23u}) {
            EXPECT_EQ('-', guid[at]) << guid;
        }
        EXPECT_EQ(std::string::npos, guid.find_first_not_of("0123456789ABCDEF-")) << guid;
        EXPECT_EQ('4', guid[14]) << guid;                                          // version 4
        // NewGuid forces the top two bits of byte 8 to 10, so its first digit runs from 8 to B.
        EXPECT_NE(std::string::npos, std::string("89AB").find(guid[19])) << guid;  // variant
        seen.insert(guid);
    }
    EXPECT_EQ(1000u, seen.size());
}

}  // namespace
}  // namespace quillmark
