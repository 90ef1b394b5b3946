#include "engine/net/CurlLibrary.h"

#include "engine/DynamicLibrary.h"

namespace engine {

namespace {

CurlLibrary Open() {
    CurlLibrary lib;
    DynamicLibrary curl("libcurl.so.4", "libcurl", lib.error);
    curl.Load(lib.easy_init, "curl_easy_init");
    curl.Load(lib.easy_cleanup, "curl_easy_cleanup");
    curl.Load(lib.easy_setopt, "curl_easy_setopt");
    curl.Load(lib.easy_getinfo, "curl_easy_getinfo");
    curl.Load(lib.easy_strerror, "curl_easy_strerror");
    curl.Load(lib.slist_append, "curl_slist_append");
    curl.Load(lib.slist_free_all, "curl_slist_free_all");
    curl.Load(lib.multi_init, "curl_multi_init");
    curl.Load(lib.multi_cleanup, "curl_multi_cleanup");
    curl.Load(lib.multi_add_handle, "curl_multi_add_handle");
    curl.Load(lib.multi_remove_handle, "curl_multi_remove_handle");
    curl.Load(lib.multi_perform, "curl_multi_perform");
    curl.Load(lib.multi_poll, "curl_multi_poll");
    curl.Load(lib.multi_info_read, "curl_multi_info_read");
    decltype(&curl_global_init) globalInit = nullptr;
    curl.Load(globalInit, "curl_global_init");
    if (lib.ok() && globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) lib.error = "libcurl failed to initialise";
    return lib;
}

} // namespace

const CurlLibrary& CurlLibrary::Get() {
    static const CurlLibrary lib = Open();
    return lib;
}

} // namespace engine
