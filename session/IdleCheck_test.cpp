#include "session/IdleCheck.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quillmark {
namespace {

using Change = IdleCheck::Change;

// Readings of the idle time one after another, each taken when the step
// before asked; for a threshold of five minutes.
TEST(IdleCheckTest, ReadsOnlyWhenTheThresholdCouldBeReached) {
    constexpr std::int64_t kFive = 5 * 60000;
    const struct Reading {
        const char* what;
        std::int64_t idle;
        Change change;
        std::int64_t next;
    } readings[] = {
        {"active: wait until it could be five minutes", 1000, Change::None, kFive - 1000},
        {"input came meanwhile: wait again", 120000, Change::None, kFive - 120000},
        {"a little early", kFive - 10, Change::None, IdleCheck::kShortestWait},
        {"reached", kFive + 240, Change::BecameIdle, IdleCheck::kWhileIdleMilliseconds},
        {"still idle", kFive + 5240, Change::None, IdleCheck::kWhileIdleMilliseconds},
        {"input: back", 800, Change::CameBack, kFive - 800},
        {"idle again much later", kFive + 3000, Change::BecameIdle,
         IdleCheck::kWhileIdleMilliseconds},
        {"back at once, the idle time read as 0", 0, Change::CameBack, kFive},
    };
    IdleCheck check(kFive);
    for (const Reading& r : readings) {
        SCOPED_TRACE(r.what);
        const IdleCheck::Step step = check.Read(r.idle);
        EXPECT_EQ(r.change, step.change);
        EXPECT_EQ(r.next, step.nextReading);
    }
}

// A short threshold: input soon after a reading is found even though the
// idle time has grown past that reading's by the next.
TEST(IdleCheckTest, InputIsTheIdleTimeFallingShortOfTheTimeSince) {
    IdleCheck check(2000);
    EXPECT_EQ(Change::BecameIdle, check.Read(2100).change);
    EXPECT_EQ(Change::None, check.Read(2100 + 5000 - 200).change) << "within the slack";
    EXPECT_EQ(Change::None, check.Read(6900 + 5000 + 3000).change) << "a reading late";
    EXPECT_EQ(Change::CameBack, check.Read(4800).change);
}

// Already idle past the threshold at the first reading (watching began while
// nobody was there): idle at once.
TEST(IdleCheckTest, AFirstReadingPastTheThresholdIsIdleAtOnce) {
    IdleCheck check(10 * 60000);
    EXPECT_EQ(Change::BecameIdle, check.Read(25 * 60000).change);
    EXPECT_EQ(Change::None, check.Read(25 * 60000 + 5000).change);
}

}  // namespace
}  // namespace quillmark
