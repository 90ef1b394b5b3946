#pragma once
// A system library opened when first needed and kept for the rest of the process (never closed,
// so the functions stay valid): its functions are looked up by name into pointers.

#include <dlfcn.h>

#include <string>
#include <utility>

namespace engine {

class DynamicLibrary {
public:
    // Opens `file`; `what` names it in `error` ("libcurl", "the SVG renderer"), which is set on
    // the first failure and left empty while all goes well.
    DynamicLibrary(const char* file, std::string what, std::string& error)
        : what_(std::move(what)), error_(error), handle_(dlopen(file, RTLD_NOW | RTLD_LOCAL)) {
        if (handle_) return;
        const char* why = dlerror();
        error_ = what_ + " (" + file + ") is not installed: " + (why ? why : "");
    }

    // Points `fn` at the library's function `name`; none when it is missing.
    template <class F>
    void Load(F& fn, const char* name) {
        fn = handle_ ? reinterpret_cast<F>(dlsym(handle_, name)) : nullptr;
        if (!fn && error_.empty()) error_ = what_ + " lacks " + name;
    }

private:
    std::string what_;
    std::string& error_;
    void* handle_;
};

} // namespace engine
