#pragma once
// The SVG renderer (librsvg and the cairo it draws with), opened the first time an SVG is drawn.
// Only the project tree and the packer draw SVGs; the packed game never does, so it neither loads
// the renderer's dozens of libraries at every start nor needs them installed.

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <string>

namespace engine {

struct SvgLibrary {
    decltype(&rsvg_handle_new_from_data) newFromData = nullptr;
    decltype(&rsvg_handle_set_dpi) setDpi = nullptr;
    decltype(&rsvg_handle_get_intrinsic_size_in_pixels) intrinsicSizeInPixels = nullptr;
    decltype(&rsvg_handle_get_intrinsic_dimensions) intrinsicDimensions = nullptr;
    decltype(&rsvg_handle_render_document) renderDocument = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;
    decltype(&g_error_free) errorFree = nullptr;
    decltype(&cairo_image_surface_create) imageSurfaceCreate = nullptr;
    decltype(&cairo_image_surface_get_data) imageSurfaceData = nullptr;
    decltype(&cairo_image_surface_get_stride) imageSurfaceStride = nullptr;
    decltype(&cairo_surface_flush) surfaceFlush = nullptr;
    decltype(&cairo_surface_destroy) surfaceDestroy = nullptr;
    decltype(&cairo_create) create = nullptr;
    decltype(&cairo_destroy) destroy = nullptr;

    // Why it could not be opened; empty when every function is there.
    std::string error;
    bool ok() const { return error.empty(); }

    // Opened once per process and kept: it never changes after that.
    static const SvgLibrary& Get();
};

} // namespace engine
