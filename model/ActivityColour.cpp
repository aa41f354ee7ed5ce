/*
 * Converts a colour to and from its comma-separated text and picks random display colours. Parsed
 * and scaled values are clamped before they are narrowed to a byte, so 300 becomes 255 instead of
 * wrapping to 44.
 */
#include "model/ActivityColour.h"

#include <algorithm>
#include <cstdlib>

#include "util/TextUtility.h"

namespace quillmark {

namespace {

std::uint8_t ClampChannel(long value) {
    return static_cast<std::uint8_t>(std::clamp<long>(value, 0, 255));
}

}  // namespace

std::string ActivityColour::ToText() const {
    return IntToText(red) + "," + IntToText(green) + "," + IntToText(blue) + "," + IntToText(alpha);
}

bool ActivityColour::FromText(const std::string& text) {
    std::uint8_t* const leading[] = {&red, &green, &blue};
    std::string rest(text);
    for (std::uint8_t* channel : leading) {
        const auto comma = rest.find(',');
        if (comma == std::string::npos) {
            return false;
        }
        *channel = ClampChannel(TextToInt(rest.substr(0, comma)));
        rest.erase(0, comma + 1);
    }
    // The rest may be empty or hold further commas: "1,2,3," gives alpha 0, and "1,2,3,4,5" gives
    // 4 because the number ends at the comma.
    alpha = ClampChannel(TextToInt(rest));
    return true;
}

void ActivityColour::Random() {
    static const std::uint8_t bases[6][3] = {
        {192, 8, 8}, {8, 192, 8}, {8, 8, 192}, {192, 8, 192}, {192, 192, 8}, {192, 96, 8},
    };
    const std::uint8_t* base = bases[std::rand() % 6];
    std::uint8_t* const channels[] = {&red, &green, &blue};
    for (int i = 0; i < 3; ++i) {
        // Drawn anew for each channel, so the hue shifts as well as the brightness. A draw of 0
        // gives 0.5 and 149 gives 1.245, which takes 192 to 96 and 239.
        const float factor = static_cast<float>(std::rand() % 150) / 100.0f * 0.5f + 0.5f;
        *channels[i] = ClampChannel(static_cast<long>(static_cast<float>(base[i]) * factor));
    }
    alpha = 255;
}

}  // namespace quillmark
