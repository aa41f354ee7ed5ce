#pragma once

#include <cstdint>

#include "model/ActivityColour.h"

namespace quillmark {

// One animated colour. Times are the low 32 bits of a millisecond clock and
// are only ever subtracted, in unsigned arithmetic, so the clock wrapping
// around (every 49.7 days) does not disturb a fade in progress.
struct ColourFade {
    // Moves `current` to where the fade is at `nowMs`. Red, green and blue go
    // linearly from `from` to `to`; alpha is left alone until the end, when
    // `current` becomes `to` whole. True while the fade is still running.
    bool Step(std::uint32_t nowMs);
    bool IsRunning(std::uint32_t nowMs) const { return nowMs - startMs < durationMs; }
    // Begins a fade from `fromColour` to `toColour` at `nowMs`.
    void Start(ActivityColour fromColour, ActivityColour toColour, std::uint32_t nowMs,
               std::uint32_t duration);

    ActivityColour from;
    ActivityColour to;
    ActivityColour current;
    std::uint32_t startMs = 0;
    std::uint32_t durationMs = 0;
};

}  // namespace quillmark
