#pragma once

#include <string>

namespace quillmark {

// True for an address the about page may open in the user's browser: one
// that starts with "http://" or "https://", in any case. Anything else (a
// file, a mail address, a command) is never opened.
bool IsWebLink(const std::string& href);

}  // namespace quillmark
