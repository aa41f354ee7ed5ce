#pragma once

#include <optional>
#include <string>

namespace quillmark {

// The longest name, in characters, that an editor stores or its field takes.
constexpr int kMaxNameLength = 250;

// The rule for every name the user types (activities and lists): leading and
// trailing spaces go (other blanks stay), fewer than 2 characters is refused
// (empty result), more than kMaxNameLength characters are cut to that many.
// Characters are UTF-8 code points, so a cut never splits one.
std::optional<std::string> AcceptTypedName(const std::string& typed);

}  // namespace quillmark
