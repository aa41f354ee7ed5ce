/*
 * Calls a function resolved from the C library, then checks that a missing symbol and a missing
 * library both give false and a null pointer.
 */
#include "util/LoadedLibrary.h"

#include <gtest/gtest.h>

#include <cstring>

namespace quillmark {
namespace {

using Length = std::size_t (*)(const char*);

TEST(LoadedLibraryTest, ResolvesOnlyWhatTheLoadedLibraryHas) {
    const LoadedLibrary libc("libc.so.6");
    ASSERT_TRUE(libc.IsLoaded());
    Length length = nullptr;
    ASSERT_TRUE(libc.Resolve("strlen", length));
    EXPECT_EQ(5u, length("hello"));
    // `length` still points to strlen here, so the null below shows that a failed lookup
    // overwrites the caller's pointer.
    EXPECT_FALSE(libc.Resolve("quillmark_no_such_function", length));
    EXPECT_EQ(nullptr, length);
}

TEST(LoadedLibraryTest, AMissingLibraryResolvesNothingNotEvenTheProgramsOwnSymbols) {
    const LoadedLibrary missing("libquillmark-no-such-library.so.0");
    EXPECT_FALSE(missing.IsLoaded());
    // dlsym with no handle would search the whole process and find strlen.
    Length length = &std::strlen;
    EXPECT_FALSE(missing.Resolve("strlen", length));
    EXPECT_EQ(nullptr, length);
}

}  // namespace
}  // namespace quillmark
