/*
 * Gives the steady clock's reading in whole milliseconds; only differences between readings carry
 * meaning.
 */
#include "session/SteadyClock.h"

#include <chrono>

namespace quillmark {

std::int64_t SteadyClock::NowMilliseconds() {
    const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

}  // namespace quillmark
