#pragma once

#include <wx/string.h>

#include <string>

#include "util/TextUtility.h"

namespace quillmark {

// A stored text as a window shows it: bytes that are no UTF-8 (or a NUL)
// read as U+FFFD, where wxString::FromUTF8 alone would give an empty string.
inline wxString ToToolkitText(const std::string& text) {
    return wxString::FromUTF8(ToValidUtf8(text));
}

}  // namespace quillmark
