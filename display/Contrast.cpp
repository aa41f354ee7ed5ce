#include "display/Contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quillmark::contrast {

namespace {

double Linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::uint8_t MixChannel(std::uint8_t from, std::uint8_t to, double amount) {
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * amount));
}

}  // namespace

double RelativeLuminance(Rgb colour) {
    return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) +
           0.0722 * Linear(colour.blue);
}

double Ratio(Rgb a, Rgb b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb Mix(Rgb from, Rgb to, double amount) {
    amount = std::clamp(amount, 0.0, 1.0);
    return {MixChannel(from.red, to.red, amount), MixChannel(from.green, to.green, amount),
            MixChannel(from.blue, to.blue, amount)};
}

Rgb TintReaching(Rgb ground, Rgb ink, double ratio) {
    if (Ratio(ground, ink) < ratio) {
        return ink;
    }
    // In steps of one level of the channel that moves most: each step is
    // checked on the rounded colour, the one that is painted, and the
    // contrast need not grow evenly when the channels move different ways.
    const int steps = std::max({std::abs(ink.red - ground.red), std::abs(ink.green - ground.green),
                                std::abs(ink.blue - ground.blue), 1});
    for (int step = 1; step < steps; ++step) {
        const Rgb tint = Mix(ground, ink, double(step) / steps);
        if (Ratio(ground, tint) >= ratio) {
            return tint;
        }
    }
    return ink;
}

Rgb ExtremeAgainst(Rgb ground) {
    const Rgb black{0, 0, 0};
    const Rgb white{255, 255, 255};
    return Ratio(ground, black) >= Ratio(ground, white) ? black : white;
}

Rgb ReadableInk(Rgb ground, Rgb text) {
    return Ratio(ground, text) >= kText ? text : ExtremeAgainst(ground);
}

Rgb QuietText(Rgb ground, Rgb text) {
    constexpr double kQuiet = 7.0;
    return TintReaching(ground, ReadableInk(ground, text), kQuiet);
}

}  // namespace quillmark::contrast
