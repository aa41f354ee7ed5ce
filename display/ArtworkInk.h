#pragma once

#include <string>

#include "display/Rgb.h"

namespace quillmark {

// The pictures are drawn for a light ground: dark ink, saturated accents.
// On a dark ground (a dark theme's tool bar, button or row) the parts drawn
// straight onto the ground would almost vanish, so each picture marks them
// with class="on-ground" and those parts take light ink and lighter accents
// there; what is drawn on the picture's own white paper stays as it is.
class ArtworkInk {
public:
    enum class Variant { ForLightGround, ForDarkGround };

    // The variant whose ink stands out more from `ground`.
    static Variant For(Rgb ground);
    // `svg` as the variant draws it: the picture itself for a light ground;
    // for a dark one, the colours of every element marked on-ground changed
    // to their light counterparts (a colour without one is left).
    static std::string Apply(const std::string& svg, Variant variant);

    // The ink of the pictures as drawn, and its counterpart for dark grounds.
    static constexpr Rgb kInk{0x3c, 0x40, 0x43};
    static constexpr Rgb kLightInk{0xe3, 0xe5, 0xe8};
};

}  // namespace quillmark
