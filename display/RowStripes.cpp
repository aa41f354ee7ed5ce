#include "display/RowStripes.h"

#include "display/Contrast.h"

namespace quillmark {

namespace {

// About #F4F4F4 on white: a stripe the eye follows, behind text that keeps
// nearly all of its contrast.
constexpr double kStripe = 1.09;

}  // namespace

RowStripes RowStripes::For(Rgb background, Rgb text) {
    RowStripes stripes;
    stripes.odd = background;
    const Rgb ink = contrast::ReadableInk(background, text);
    stripes.even = contrast::TintReaching(background, ink, kStripe);
    stripes.text = contrast::ReadableInk(stripes.even, ink);
    return stripes;
}

}  // namespace quillmark
