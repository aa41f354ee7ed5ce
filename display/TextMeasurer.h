#pragma once

#include <string>

namespace quillmark {

struct TextSize {
    int width = 0;
    int height = 0;
};

// Measures a text drawn in the display's font of a given point size and face.
// Abstract so the layout arithmetic runs in tests without a display; the
// program's one measures through a toolkit device context.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual TextSize Measure(int fontSize, const std::string& fontFace,
                             const std::string& text) = 0;
};

}  // namespace quillmark
