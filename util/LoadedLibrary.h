#pragma once

namespace quillmark {

// A shared library loaded at its first use, for code that should not map it
// in runs that never need it. Never closed: the libraries loaded so register
// types or start threads that cannot be unloaded safely.
class LoadedLibrary {
public:
    // Loads `soname` with every symbol bound now and kept to itself;
    // IsLoaded() is false when it cannot be loaded.
    explicit LoadedLibrary(const char* soname);

    bool IsLoaded() const { return handle_ != nullptr; }

    // Sets `function` to the library's symbol `name`; false when the library
    // is not loaded or has no such symbol.
    template <typename Function>
    bool Resolve(const char* name, Function& function) const {
        function = reinterpret_cast<Function>(Symbol(name));
        return function != nullptr;
    }

private:
    void* Symbol(const char* name) const;

    void* handle_;
};

}  // namespace quillmark
