#include "engine/assets/SvgLibrary.h"

#include "engine/DynamicLibrary.h"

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
    // librsvg brings cairo, GObject and GLib with it; its handle finds their functions too.
    DynamicLibrary rsvg("librsvg-2.so.2", "the SVG renderer", lib.error);
    rsvg.Load(lib.newFromData, "rsvg_handle_new_from_data");
    rsvg.Load(lib.setDpi, "rsvg_handle_set_dpi");
    rsvg.Load(lib.intrinsicSizeInPixels, "rsvg_handle_get_intrinsic_size_in_pixels");
    rsvg.Load(lib.intrinsicDimensions, "rsvg_handle_get_intrinsic_dimensions");
    rsvg.Load(lib.renderDocument, "rsvg_handle_render_document");
    rsvg.Load(lib.objectUnref, "g_object_unref");
    rsvg.Load(lib.errorFree, "g_error_free");
    rsvg.Load(lib.imageSurfaceCreate, "cairo_image_surface_create");
    rsvg.Load(lib.imageSurfaceData, "cairo_image_surface_get_data");
    rsvg.Load(lib.imageSurfaceStride, "cairo_image_surface_get_stride");
    rsvg.Load(lib.surfaceFlush, "cairo_surface_flush");
    rsvg.Load(lib.surfaceDestroy, "cairo_surface_destroy");
    rsvg.Load(lib.create, "cairo_create");
    rsvg.Load(lib.destroy, "cairo_destroy");
    return lib;
}

} // namespace

const SvgLibrary& SvgLibrary::Get() {
    static const SvgLibrary lib = Open();
    return lib;
}

} // namespace engine
