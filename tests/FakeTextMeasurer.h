#pragma once

#include <string>

#include "display/TextMeasurer.h"

namespace quillmark::testing {

// Every character is half the point size wide and a text is one and a half
// times the point size high, whatever the face: easy arithmetic in tests.
class FakeTextMeasurer : public TextMeasurer {
public:
    TextSize Measure(int fontSize, const std::string& fontFace, const std::string& text) override {
        ++calls;
        lastFace = fontFace;
        return {static_cast<int>(text.size()) * fontSize / 2, fontSize * 3 / 2};
    }

    int calls = 0;
    std::string lastFace;
};

}  // namespace quillmark::testing
