#pragma once

#include <string>
#include <string_view>

namespace quillmark {

// A file replaced whole or not at all. The bytes go to a temporary file
// beside the target ("<target>.tmp"), reach the disk, and only Commit renames
// it over the target, so a reader sees the old file or the whole new one,
// never a part. A symbolic link at the path stays: the file it names is
// replaced. A new file gets mode 0600; a replaced one keeps its mode. The
// temporary name is fixed (one program instance writes these files), so a
// write cut short by a crash leaves at most one stray file, which the next
// write reuses. Dropped without Commit, the temporary file is removed.
class AtomicFile {
public:
    explicit AtomicFile(const std::string& path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // False once any step has failed; later calls then do nothing.
    bool IsGood() const { return fd_ >= 0; }
    bool Append(std::string_view bytes);
    // Writes what is buffered, syncs, and renames over the target. False when
    // any step failed; the target is then as it was.
    bool Commit();

private:
    bool Flush();
    void Abandon();

    std::string target_;
    std::string temporary_;
    std::string buffer_;
    int fd_ = -1;
};

}  // namespace quillmark
