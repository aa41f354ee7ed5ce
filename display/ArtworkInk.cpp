/*
 * Chooses light or dark ink for a ground by contrast ratio, and recolours an SVG as plain text,
 * without parsing it as XML. Apply walks the text tag by tag, sends the marked tags through
 * Recolour and copies everything between tags unchanged. Nothing is kept between calls.
 */
#include "display/ArtworkInk.h"

#include <cstddef>
#include <string_view>

#include "display/Contrast.h"

namespace quillmark {

namespace {

// The colours drawn on the ground and their counterparts for a dark ground,
// each at least 3:1 against the dark themes' bars.
struct Counterpart {
    std::string_view light;
    std::string_view dark;
};
constexpr Counterpart kCounterparts[] = {
    {"#3c4043", "#e3e5e8"},  // ink
    {"#2f6fc4", "#7eb0f2"},  // blue
    {"#c0392b", "#f28b7d"},  // red
    {"#2e8b57", "#6fcf97"},  // green
};

constexpr std::string_view kMark = "class=\"on-ground\"";

// Matches the exact lowercase spelling, so "#3C4043" stays as it is.
void Recolour(std::string& element) {
    for (const Counterpart& c : kCounterparts) {
        for (std::size_t at = element.find(c.light); at != std::string::npos;
             at = element.find(c.light, at + c.dark.size())) {
            element.replace(at, c.light.size(), c.dark);
        }
    }
}

}  // namespace

ArtworkInk::Variant ArtworkInk::For(Rgb ground) {
    // Equal ratios count as a light ground, which leaves the picture as drawn.
    return contrast::Ratio(ground, kLightInk) > contrast::Ratio(ground, kInk)
               ? Variant::ForDarkGround
               : Variant::ForLightGround;
}

std::string ArtworkInk::Apply(const std::string& svg, Variant variant) {
    if (variant == Variant::ForLightGround) {
        return svg;
    }
    std::string out;
    out.reserve(svg.size());
    std::size_t done = 0;
    for (std::size_t open = svg.find('<'); open != std::string::npos;
         open = svg.find('<', done)) {
        const std::size_t close = svg.find('>', open);
        if (close == std::string::npos) {
            break;
        }
        std::string element = svg.substr(open, close + 1 - open);
        // The mark covers only the tag it stands in; children of a marked group need their own.
        if (element.find(kMark) != std::string::npos) {
            Recolour(element);
        }
        out.append(svg, done, open - done);
        out += element;
        done = close + 1;
    }
    // Copies what follows the last complete tag, including a '<' that is never closed.
    out.append(svg, done, std::string::npos);
    return out;
}

}  // namespace quillmark
