#pragma once

#include <cstdint>
#include <string>

namespace quillmark {

// One display colour. Its text form is "red,green,blue,alpha" in decimal,
// with no blanks: an opaque white is "255,255,255,255".
struct ActivityColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 0;

    std::string ToText() const;

    // Reads red, green and blue up to each ",", then alpha from the rest; each
    // channel as atoi, clamped to 0..255. Returns false when a "," is missing;
    // the channels read before that stay set.
    bool FromText(const std::string& text);

    // One of six base display colours, each channel scaled by a random factor
    // between 0.5 and 1.245, opaque. Draws from the C library's rand().
    void Random();

    friend bool operator==(const ActivityColour& a, const ActivityColour& b) {
        return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
    }
    friend bool operator!=(const ActivityColour& a, const ActivityColour& b) { return !(a == b); }
};

}  // namespace quillmark
