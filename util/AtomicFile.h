#pragma once

#include <string>
#include <string_view>

namespace quillmark {

// A file replaced whole or not at all. The bytes go to a temporary file
// beside the target, reach the disk, and only Commit renames it over the
// target, so a reader sees the old file or the whole new one, never a part.
// A symbolic link at the path stays: the file it names is replaced. A new
// file gets mode 0600; a replaced one keeps its mode. Dropped without Commit,
// the temporary file is removed.
class AtomicFile {
public:
    enum class Temporary {
        // "<target>.tmp": for the program's own files, which one program
        // instance writes, so a write cut short by a crash leaves at most one
        // stray file, which the next write reuses.
        Fixed,
        // "<target>.tmp-XXXXXX", made new and never an existing file: for a
        // file the user names, whose folder may hold files of any name.
        Unique,
    };

    explicit AtomicFile(const std::string& path, Temporary temporary = Temporary::Fixed);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // False once any step has failed; later calls then do nothing.
    bool IsGood() const { return fd_ >= 0; }
    bool Append(std::string_view bytes);
    // Writes what is buffered, syncs, and renames over the target. False when
    // any step failed; the target is then as it was.
    bool Commit();

    // The system's reason for the first step that failed ("No space left on
    // device"); empty while nothing failed.
    const std::string& GetError() const { return error_; }

private:
    void Fail();
    bool Flush();
    void Abandon();

    std::string target_;
    std::string temporary_;
    std::string buffer_;
    std::string error_;
    int fd_ = -1;
};

}  // namespace quillmark
