#pragma once

#include <curl/curl.h>

namespace quillmark {

// libcurl, loaded at its first use. The update check is its only user and
// runs at most once a start (never in a build without an update host), so
// the program does not map curl and its TLS, Kerberos and LDAP libraries
// at every start — time and memory spent before the first window shows.
class CurlLibrary {
public:
    // The library, loaded and initialised once per process; nullptr when it
    // cannot be loaded (the caller then treats the server as unreachable).
    static const CurlLibrary* Get();

    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;

private:
    CurlLibrary() = default;
};

}  // namespace quillmark
