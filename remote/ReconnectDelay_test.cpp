/*
 * Takes nine waits from one object, where 16000 doubled would be 32000 but is held at 30000, then
 * resets it and expects 500 and 1000 again.
 */
#include "remote/ReconnectDelay.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillmark {
namespace {

TEST(ReconnectDelayTest, DoublesFromHalfASecondToHalfAMinuteAndStartsOverOnceReached) {
    ReconnectDelay delay;
    std::vector<int> waits;
    for (int i = 0; i < 9; ++i) {
        waits.push_back(delay.Next());
    }
    EXPECT_EQ(std::vector<int>({500, 1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000}), waits);
    delay.Reset();
    EXPECT_EQ(500, delay.Next());
    EXPECT_EQ(1000, delay.Next());
}

}  // namespace
}  // namespace quillmark
