#pragma once

#include "display/Rgb.h"

namespace quillmark {

// Colour contrast as the accessibility guidelines measure it: the relative
// luminance of sRGB colours and the ratio of two, from 1 (the same) to 21
// (black on white). Text wants at least 4.5:1 against its ground, a line or
// shape that carries meaning at least 3:1.
namespace contrast {

constexpr double kText = 4.5;
constexpr double kGraphic = 3.0;

// 0 for black to 1 for white.
double RelativeLuminance(Rgb colour);
// The same whichever of the two is given first.
double Ratio(Rgb a, Rgb b);
// `from` moved by `amount` (0 to 1) toward `to`, channel by channel.
Rgb Mix(Rgb from, Rgb to, double amount);
// The colour on the way from `ground` to `ink` nearest `ground` that stands
// out from `ground` by at least `ratio`: a tint for a quiet line, a softened
// ink for a label. `ink` itself when even it does not reach the ratio.
Rgb TintReaching(Rgb ground, Rgb ink, double ratio);
// Black or white, whichever stands out more from `ground`.
Rgb ExtremeAgainst(Rgb ground);
// `text` when it reads on `ground` (4.5:1), else black or white.
Rgb ReadableInk(Rgb ground, Rgb text);
// Text for a hint or a label that should not shout: the readable ink
// softened toward `ground` down to 7:1, or as it is where it stays below.
Rgb QuietText(Rgb ground, Rgb text);

}  // namespace contrast

}  // namespace quillmark
