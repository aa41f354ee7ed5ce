#pragma once

#include "model/ActivityColour.h"

namespace quillmark {

// The display's fixed colours, all opaque.
struct DisplayColours {
    // Background and text while paused or without a current activity.
    static constexpr ActivityColour kIdleBackground{32, 32, 32, 255};
    static constexpr ActivityColour kIdleForeground{128, 128, 128, 255};
    // Tint of the button under the pointer and of its caption.
    static constexpr ActivityColour kHighlight{255, 255, 64, 255};
    // Text colours until the first layout with a current activity.
    static constexpr ActivityColour kNameStart{228, 228, 228, 255};
    static constexpr ActivityColour kLabelStart{255, 255, 222, 255};
    // A session run after start-up fades its background in from this.
    static constexpr ActivityColour kFirstBackground{255, 0, 0, 255};
};

// The tint of a button that cannot be pressed now, and of its caption: a
// third of the way from `background` to `colour`, opaque.
constexpr ActivityColour Dimmed(ActivityColour colour, ActivityColour background) {
    const auto third = [](std::uint8_t on, std::uint8_t under) {
        return static_cast<std::uint8_t>((on + 2 * under) / 3);
    };
    return {third(colour.red, background.red), third(colour.green, background.green),
            third(colour.blue, background.blue), 255};
}

// The colour as the toolkit draws it: the display ignores stored alpha.
constexpr ActivityColour Opaque(ActivityColour colour) {
    colour.alpha = 255;
    return colour;
}

}  // namespace quillmark
