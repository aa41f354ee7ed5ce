/*
 * Wraps dlopen and dlsym: a failed load leaves a null handle, and a lookup on that answers null.
 */
#include "util/LoadedLibrary.h"

#include <dlfcn.h>

namespace quillmark {

LoadedLibrary::LoadedLibrary(const char* soname) : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {}

void* LoadedLibrary::Symbol(const char* name) const {
    return handle_ != nullptr ? dlsym(handle_, name) : nullptr;
}

}  // namespace quillmark
