/*
 * Runs IsWebLink over a table of addresses that should open and others that should not.
 */
#include "maintenance/WebLink.h"

#include <gtest/gtest.h>

namespace quillmark {
namespace {

TEST(WebLinkTest, OnlyWebAddressesOpen) {
    // "https:" and "http:/example.org" are near misses that lack one or both slashes of the
    // prefix; the empty text is shorter than either prefix.
    const struct {
        const char* href;
        bool opens;
    } cases[] = {
        {"https://www.sqlite.org/", true},
        {"http://example.org/quillmark", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"HtTp://example.org", true},
        {"mailto:someone@example.org", false},
        {"file:///etc/passwd", false},
        {"About.htm", false},
        {"#top", false},
        {"javascript:alert(1)", false},
        {" https://example.org", false},  // not at the start
        {"https:", false},
        {"http:/example.org", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.opens, IsWebLink(c.href)) << c.href;
    }
}

}  // namespace
}  // namespace quillmark
