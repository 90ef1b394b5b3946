#pragma once
// libcurl, opened the first time a request is sent. An off-line start sends none, and libcurl
// brings some thirty libraries (TLS, Kerberos, LDAP…) whose loading cost every start about 8 ms.

#include <curl/curl.h>

#include <string>

namespace engine {

struct CurlLibrary {
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;

    // Why it cannot be used (not installed, a function missing, its set-up failed); empty when
    // it can.
    std::string error;
    bool ok() const { return error.empty(); }

    // Opened and set up once per process and kept: it never changes after that.
    static const CurlLibrary& Get();
};

} // namespace engine
