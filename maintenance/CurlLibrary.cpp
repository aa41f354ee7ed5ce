#include "maintenance/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace quillmark {

namespace {

template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    static std::once_flag loaded;
    static CurlLibrary* instance = nullptr;
    std::call_once(loaded, [] {
        // Never closed: curl's TLS back end cannot be unloaded safely.
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            return;
        }
        static CurlLibrary curl;
        CURLcode (*globalInit)(long) = nullptr;
        if (Resolve(library, "curl_global_init", globalInit) &&
            Resolve(library, "curl_easy_init", curl.easyInit) &&
            Resolve(library, "curl_easy_setopt", curl.easySetopt) &&
            Resolve(library, "curl_easy_perform", curl.easyPerform) &&
            Resolve(library, "curl_easy_getinfo", curl.easyGetinfo) &&
            Resolve(library, "curl_easy_cleanup", curl.easyCleanup) &&
            globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK) {
            instance = &curl;
        }
    });
    return instance;
}

}  // namespace quillmark
