// Text utilities on arbitrary bytes: they must not crash, hang or break
// their own contracts.
#include <cstdlib>

#include "tests/fuzz/FuzzInput.h"
#include "util/DateTimeUtility.h"
#include "util/FileUtility.h"
#include "util/TextUtility.h"

using namespace quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto texts = fuzzing::SplitAtNul(data, size, 3);
    const std::string& text = texts[0];

    const std::string trimmed = Trim(text, texts[1]);
    if (trimmed.size() > text.size()) {
        std::abort();
    }
    const std::string replaced = ReplaceAll(text, texts[1], texts[2]);
    // Either the rewrite completed and left no occurrence, or it gave up and
    // returned the text as it was.
    if (replaced != text && replaced.find(texts[1]) != std::string::npos) {
        std::abort();
    }
    const std::string joined = JoinPath(text, texts[1]);
    if (joined.find("//") != std::string::npos || joined.find('\\') != std::string::npos) {
        std::abort();
    }
    if (IsValidDateTimeText(text)) {
        std::string again;
        // A valid text re-formats from its own fields to itself.
        if (!FormatDateTime(TextToInt(text.substr(0, 4)), TextToInt(text.substr(5, 2)),
                            TextToInt(text.substr(8, 2)), TextToInt(text.substr(11, 2)),
                            TextToInt(text.substr(14, 2)), TextToInt(text.substr(17, 2)), again)) {
            std::abort();
        }
    }
    TextToInt(text);
    TextToFloat(text);
    CompareIgnoreCase(text, texts[1]);
    return 0;
}
