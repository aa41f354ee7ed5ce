/*
 * Computes a colour between two ends from the time passed since the start.
 */
#include "display/ColourFade.h"

#include <algorithm>

namespace quillmark {

namespace {

std::uint8_t Blend(std::uint8_t from, std::uint8_t to, float t) {
    const float value = static_cast<float>(from) + (static_cast<float>(to) - from) * t;
    return static_cast<std::uint8_t>(std::clamp(static_cast<int>(value), 0, 255));
}

}  // namespace

bool ColourFade::Step(std::uint32_t nowMs) {
    const std::uint32_t elapsed = nowMs - startMs;
    // Also catches a duration of 0, which would otherwise be the divisor below.
    if (elapsed >= durationMs) {
        current = to;
        return false;
    }
    const float t = static_cast<float>(elapsed) / static_cast<float>(durationMs);
    current.red = Blend(from.red, to.red, t);
    current.green = Blend(from.green, to.green, t);
    current.blue = Blend(from.blue, to.blue, t);
    return true;
}

// Leaves `current` as it was until the next Step. A start of 0xFFFFFF00 read at 0x00000300 gives
// 1024 ms elapsed.
void ColourFade::Start(ActivityColour fromColour, ActivityColour toColour, std::uint32_t nowMs,
                       std::uint32_t duration) {
    from = fromColour;
    to = toColour;
    startMs = nowMs;
    durationMs = duration;
}

}  // namespace quillmark
