#pragma once

#include <stdlib.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace quillmark::fuzzing {

// A private folder for the files one fuzzing process reads and writes,
// made once per process. Left behind on exit (libFuzzer exits abruptly).
inline const std::string& ScratchFolder() {
    static const std::string folder = [] {
        std::string pattern = "/tmp/quillmark-fuzz-XXXXXX";
        return ::mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
    }();
    return folder;
}

inline std::string WriteScratchFile(const std::string& name, const std::uint8_t* data,
                                    std::size_t size) {
    const std::string path = ScratchFolder() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

}  // namespace quillmark::fuzzing
