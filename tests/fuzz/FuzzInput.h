#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quillmark::fuzzing {

// Splits fuzz input into texts at NUL bytes, so one input can feed a
// function that takes several texts. Missing texts are empty.
inline std::vector<std::string> SplitAtNul(const std::uint8_t* data, std::size_t size,
                                           std::size_t count) {
    std::vector<std::string> parts(count);
    std::size_t part = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && part + 1 < count) {
            ++part;
        } else {
            parts[part] += static_cast<char>(data[i]);
        }
    }
    return parts;
}

}  // namespace quillmark::fuzzing
