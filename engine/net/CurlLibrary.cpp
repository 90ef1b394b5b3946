#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <type_traits>

namespace engine {

namespace {

CurlLibrary Open() {
    CurlLibrary lib;
    // Never closed: the functions stay valid for the rest of the process.
    void* curl = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!curl) {
        const char* why = dlerror();
        lib.error = std::string("libcurl (libcurl.so.4) is not installed: ") + (why ? why : "");
        return lib;
    }
    auto load = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(curl, name));
        if (!fn && lib.error.empty()) lib.error = std::string("libcurl lacks ") + name;
    };
    load(lib.easy_init, "curl_easy_init");
    load(lib.easy_cleanup, "curl_easy_cleanup");
    load(lib.easy_setopt, "curl_easy_setopt");
    load(lib.easy_getinfo, "curl_easy_getinfo");
    load(lib.easy_strerror, "curl_easy_strerror");
    load(lib.slist_append, "curl_slist_append");
    load(lib.slist_free_all, "curl_slist_free_all");
    load(lib.multi_init, "curl_multi_init");
    load(lib.multi_cleanup, "curl_multi_cleanup");
    load(lib.multi_add_handle, "curl_multi_add_handle");
    load(lib.multi_remove_handle, "curl_multi_remove_handle");
    load(lib.multi_perform, "curl_multi_perform");
    load(lib.multi_poll, "curl_multi_poll");
    load(lib.multi_info_read, "curl_multi_info_read");
    decltype(&curl_global_init) globalInit = nullptr;
    load(globalInit, "curl_global_init");
    if (lib.ok() && globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) lib.error = "libcurl failed to initialise";
    return lib;
}

} // namespace

const CurlLibrary& CurlLibrary::Get() {
    static const CurlLibrary lib = Open();
    return lib;
}

} // namespace engine
