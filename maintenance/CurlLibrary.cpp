/*
 * Binds the few libcurl functions the update check needs at run time, under a once flag, and hands
 * out the shared table only when each step succeeded.
 */
#include "maintenance/CurlLibrary.h"

#include <mutex>

#include "util/LoadedLibrary.h"

namespace quillmark {

const CurlLibrary* CurlLibrary::Get() {
    static std::once_flag loaded;
    static CurlLibrary* instance = nullptr;
    std::call_once(loaded, [] {
        // Never closed: curl's TLS back end cannot be unloaded safely.
        static const LoadedLibrary library("libcurl.so.4");
        static CurlLibrary curl;
        CURLcode (*globalInit)(long) = nullptr;
        // globalInit runs last, once all symbols are found. One missing symbol ends the chain,
        // instance stays null, and later calls return that null without another try.
        if (library.Resolve("curl_global_init", globalInit) &&
            library.Resolve("curl_easy_init", curl.easyInit) &&
            library.Resolve("curl_easy_setopt", curl.easySetopt) &&
            library.Resolve("curl_easy_perform", curl.easyPerform) &&
            library.Resolve("curl_easy_getinfo", curl.easyGetinfo) &&
            library.Resolve("curl_easy_cleanup", curl.easyCleanup) &&
            globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK) {
            instance = &curl;
        }
    });
    return instance;
}

}  // namespace quillmark
