#pragma once

#include <string>

namespace quillmark::testing {

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes. Path() ends without a separator.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Whole content of a file as bytes; empty when it cannot be read.
std::string ReadBytes(const std::string& path);
// Writes bytes to a file, replacing it; false on failure.
bool WriteBytes(const std::string& path, const std::string& bytes);

}  // namespace quillmark::testing
