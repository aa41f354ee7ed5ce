#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "display/TextMeasurer.h"

namespace quillmark {

// Where UTF-8 text may be cut without splitting what reads as one
// character: after a code point, unless the next one joins it (a combining
// mark, a variation selector, an emoji modifier or tag, a zero width joiner
// and what it joins, the second of a flag's pair). Offsets in ascending order,
// from 0 to the text's size; a byte that continues no character stays with
// the one before it.
std::vector<std::size_t> CharacterBoundaries(const std::string& text);

// `text` broken into lines each strictly narrower than `maxWidth` in the
// given size and face: after whole words where a line holds one, between
// characters within a word no line holds. A character wider than a line gets
// one of its own. Spaces at a break are dropped. Stops once it has made
// `maxLines` + 1 lines (so that a caller sees the text does not fit); empty
// text makes no line.
std::vector<std::string> WrapText(TextMeasurer& measurer, const std::string& text,
                                  const std::string& face, int size, int maxWidth,
                                  std::size_t maxLines);

}  // namespace quillmark
