#include "engine/assets/SvgLibrary.h"

#include <dlfcn.h>

#include <type_traits>

#if defined(__SANITIZE_ADDRESS__)
// librsvg lays out an SVG's text with pango, which sets fontconfig up once for the whole process and
// never frees it. That memory is not ours to free, so the leak check passes over it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif

namespace engine {

namespace {

SvgLibrary Open() {
    SvgLibrary lib;
    // Never closed: the functions stay valid for the rest of the process.
    void* rsvg = dlopen("librsvg-2.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!rsvg) {
        const char* why = dlerror();
        lib.error = std::string("the SVG renderer (librsvg-2.so.2) is not installed: ") + (why ? why : "");
        return lib;
    }
    // librsvg brings cairo, GObject and GLib with it; the handle finds their functions too.
    auto load = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(rsvg, name));
        if (!fn && lib.error.empty()) lib.error = std::string("the SVG renderer lacks ") + name;
    };
    load(lib.newFromData, "rsvg_handle_new_from_data");
    load(lib.setDpi, "rsvg_handle_set_dpi");
    load(lib.intrinsicSizeInPixels, "rsvg_handle_get_intrinsic_size_in_pixels");
    load(lib.intrinsicDimensions, "rsvg_handle_get_intrinsic_dimensions");
    load(lib.renderDocument, "rsvg_handle_render_document");
    load(lib.objectUnref, "g_object_unref");
    load(lib.errorFree, "g_error_free");
    load(lib.imageSurfaceCreate, "cairo_image_surface_create");
    load(lib.imageSurfaceData, "cairo_image_surface_get_data");
    load(lib.imageSurfaceStride, "cairo_image_surface_get_stride");
    load(lib.surfaceFlush, "cairo_surface_flush");
    load(lib.surfaceDestroy, "cairo_surface_destroy");
    load(lib.create, "cairo_create");
    load(lib.destroy, "cairo_destroy");
    return lib;
}

} // namespace

const SvgLibrary& SvgLibrary::Get() {
    static const SvgLibrary lib = Open();
    return lib;
}

} // namespace engine
