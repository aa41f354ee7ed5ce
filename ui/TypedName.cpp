/*
 * Trims a typed name before measuring it, so outer spaces count towards neither the minimum nor
 * the maximum.
 */
#include "ui/TypedName.h"

#include "util/TextUtility.h"

namespace quillmark {

std::optional<std::string> AcceptTypedName(const std::string& typed) {
    const std::string trimmed = Trim(typed, " ");
    if (CountCodePoints(trimmed) < 2) {
        return std::nullopt;
    }
    return CutToCodePoints(trimmed, kMaxNameLength);
}

}  // namespace quillmark
