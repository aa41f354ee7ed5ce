#pragma once

#include <string>

namespace quillmark {

// A new random (version 4) identifier as 36 upper-case hexadecimal characters
// in groups 8-4-4-4-12 joined by "-", without braces. Empty on failure.
std::string NewGuid();

}  // namespace quillmark
