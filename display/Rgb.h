#pragma once

#include <cstdint>
#include <ostream>

namespace quillmark {

// An opaque screen colour, as the windows' rules reason about it without the
// toolkit: the theme's colours come in, the colours to paint with go out.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Rgb& a, const Rgb& b) {
        return a.red == b.red && a.green == b.green && a.blue == b.blue;
    }
    friend bool operator!=(const Rgb& a, const Rgb& b) { return !(a == b); }
    // "#2D2D2D", for test messages.
    friend std::ostream& operator<<(std::ostream& out, const Rgb& c) {
        const char* const digits = "0123456789ABCDEF";
        out << '#';
        for (std::uint8_t part : {c.red, c.green, c.blue}) {
            out << digits[part >> 4] << digits[part & 15];
        }
        return out;
    }
};

}  // namespace quillmark
