/*
 * Turns picture bytes and SVG documents into textures of straight RGBA, and textures back into
 * PNG. DecodeImage gives PNG data to libpng and everything else to SDL_image, while RasterizeSvg
 * draws through the functions held by SvgLibrary. All of them produce rows without padding, width
 * * 4 bytes each, which is also the layout EncodePng reads. Every decoding path passes its size
 * through FitsBound, and failures are logged and returned as none.
 */
#include "engine/assets/ImageCodec.h"

#include "engine/Log.h"
#include "engine/assets/SvgLibrary.h"

#include <SDL_image.h>
#include <png.h>

#include <climits>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

namespace engine {

namespace {

// Pictures larger than this on a side, or in all (64 MB of pixels, some twenty full screens),
// are refused from their declared size, before anything is decoded or allocated.
constexpr int kMaxSide = 8192;
// This is 16,777,216 pixels, which at 4 bytes each makes the 64 MB. The first factor is 64-bit so
// the product is computed that way.
constexpr int64_t kMaxPixels = int64_t{4096} * 4096;

// The comparisons are phrased so that NaN fails them, and doubles keep w * h from overflowing.
// 8192 x 2048 just fits; 8192 x 2049 keeps to the side limit but has too many pixels.
bool FitsBound(double w, double h) {
    return w >= 1 && h >= 1 && w <= kMaxSide && h <= kMaxSide && w * h <= static_cast<double>(kMaxPixels);
}

// The size a JPEG's frame header declares; none when the bytes hold none.
std::optional<std::pair<int, int>> JpegSize(const std::string& bytes) {
    // Plain char may be signed: 0xFF would then read as -1 and spoil both the comparisons and the
    // shifts.
    auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() < 4 || at(0) != 0xFF || at(1) != 0xD8) return std::nullopt;
    size_t i = 2;
    // The body reads up to byte i + 8, so this bound keeps every access inside the data.
    while (i + 9 < bytes.size()) {
        if (at(i) != 0xFF) return std::nullopt;
        const unsigned char marker = at(i + 1);
        // A marker may be preceded by extra 0xFF fill bytes; move on by one and look again.
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        // The length is big-endian and counts its own two bytes but not the marker. With FF E0 00
        // 10 at i = 2 it is 16, and the next marker is at 2 + 2 + 16 = 20.
        const size_t length = (static_cast<size_t>(at(i + 2)) << 8) | at(i + 3);
        // C0 to CF start a frame, except C4, C8 and CC, which are not frame headers.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // The header stores the height before the width, after one precision byte; the pair is
        // returned width first. Bytes 04 38 07 80 give 1920 x 1080.
        if (frame)
            return std::pair{static_cast<int>((at(i + 7) << 8) | at(i + 8)), static_cast<int>((at(i + 5) << 8) | at(i + 6))};
        // The image's end or its scan data came before any frame header, or the length is too
        // small to cover even itself.
        if (marker == 0xD9 || marker == 0xDA || length < 2) return std::nullopt;
        i += 2 + length;
    }
    return std::nullopt;
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Taking void* lets this release a GObject of any type.
struct GObjectUnref {
    void operator()(void* p) const { SvgLibrary::Get().objectUnref(p); }
};
struct CairoSurfaceFree {
    void operator()(cairo_surface_t* s) const { SvgLibrary::Get().surfaceDestroy(s); }
};
struct CairoFree {
    void operator()(cairo_t* c) const { SvgLibrary::Get().destroy(c); }
};

// Takes over the error: the text is copied before the error is freed, and the caller must not use
// it afterwards. A null error still gives a usable text.
std::string TakeError(GError* error) {
    std::string text = error && error->message ? error->message : "unknown error";
    if (error) SvgLibrary::Get().errorFree(error);
    return text;
}

// libpng reports a failure by a long jump out of the writing function: that function holds
// nothing with a destructor, and the message is kept here.
struct PngWriter {
    std::string bytes;
    std::string error;
};

// libpng calls this many times for one picture, and each piece is appended to the writer
// registered in WritePng.
void PngAppend(png_structp png, png_bytep data, png_size_t size) {
    static_cast<PngWriter*>(png_get_io_ptr(png))->bytes.append(reinterpret_cast<const char*>(data), size);
}
void PngFlush(png_structp) {}
// libpng requires that its error function never returns. The message is copied first, then control
// jumps to the setjmp in WritePng.
void PngFail(png_structp png, png_const_charp message) {
    static_cast<PngWriter*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}
void PngWarn(png_structp, png_const_charp) {}

bool WritePng(const Texture& texture, PngWriter& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, PngFail, PngWarn);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp gives 0 at first and 1 when PngFail jumps back, so this block cleans up after a
    // missing info struct and after any later failure. Both pointers are set before it and stay
    // unchanged until the final clean-up, so they are still valid after a jump.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, PngAppend, PngFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(texture.width()),
                 static_cast<png_uint_32>(texture.height()), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Our pictures are flat drawn art: unfiltered rows pack as small as filtered ones and decode
    // three times as fast (the start-up decodes several screen-sized ones).
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    // The strongest zlib level costs time when packing, not when the picture is loaded.
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    const uint8_t* rows = texture.pixels().data();
    for (int y = 0; y < texture.height(); ++y)
        png_write_row(png, rows + static_cast<size_t>(y) * texture.width() * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// png_sig_cmp reads eight bytes, so the length is checked first.
bool IsPng(const std::string& bytes) {
    return bytes.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0;
}

// Straight into the texture's pixels, in one pass (the start-up's pictures are screen-sized).
TexturePtr DecodePng(const std::string& bytes, std::string_view where) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Frees what libpng still holds on every way out, including the early returns.
    std::unique_ptr<png_image, void (*)(png_imagep)> done(&image, png_image_free);
    auto fail = [&](const std::string& why) {
        LogError("cannot decode picture " + std::string(where) + ": " + why);
        return nullptr;
    };
    // Reads only the header, so the size can be checked before the pixel buffer is allocated.
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return fail(image.message);
    if (!FitsBound(image.width, image.height)) {
        LogError("picture " + std::string(where) + " is too large");
        return nullptr;
    }
    // 16-bit pictures without gamma are taken as they are usually meant, not as linear light.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    // PNG_IMAGE_SIZE depends on the format, so it is set first: 100 x 50 in RGBA needs 20,000
    // bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A stride of 0 asks for tightly packed rows, and no background is needed since alpha is kept.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return fail(image.message);
    return std::make_shared<Texture>(static_cast<int>(image.width), static_cast<int>(image.height),
                                     std::move(pixels));
}

} // namespace

TexturePtr DecodeImage(const std::string& bytes, std::string_view where) {
    // SDL takes the size as an int, so larger data must be stopped before the cast below.
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
        LogError("picture " + std::string(where) + " is too large");
        return nullptr;
    }
    if (IsPng(bytes)) return DecodePng(bytes, where);
    // Refuses a huge JPEG before SDL_image allocates its pixels. When no size is found, decoding
    // goes ahead and the result is checked instead.
    if (auto size = JpegSize(bytes); size && !FitsBound(size->first, size->second)) {
        LogError("picture " + std::string(where) + " is too large (" + std::to_string(size->first) + " x " +
                 std::to_string(size->second) + ")");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream itself, on failure as well.
    SurfacePtr loaded(rw ? IMG_Load_RW(rw, 1) : nullptr);
    if (!loaded) {
        LogError("cannot decode picture " + std::string(where) + ": " + IMG_GetError());
        return nullptr;
    }
    if (!FitsBound(loaded->w, loaded->h)) {
        LogError("picture " + std::string(where) + " is too large");
        return nullptr;
    }
    // RGBA32 means the bytes R, G, B, A in memory order on any byte order, as textures expect.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        LogError("cannot convert picture " + std::string(where) + ": " + SDL_GetError());
        return nullptr;
    }
    const int w = rgba->w, h = rgba->h;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
    // Copied row by row because the surface's pitch may be larger than w * 4.
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(w) * 4);
    if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
    return std::make_shared<Texture>(w, h, std::move(pixels));
}

TexturePtr RasterizeSvg(const std::string& bytes, std::string_view where) {
    const SvgLibrary& svg = SvgLibrary::Get();
    if (!svg.ok()) {
        LogError("cannot draw SVG " + std::string(where) + ": " + svg.error);
        return nullptr;
    }
    // GLib expects an error pointer to start as null; it is filled only on failure.
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, GObjectUnref> handle(
        svg.newFromData(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(), &error));
    if (!handle) {
        LogError("cannot read SVG " + std::string(where) + ": " + TakeError(error));
        return nullptr;
    }
    // Set before the size is asked for, since it turns physical units into pixels: one inch
    // becomes 96.
    svg.setDpi(handle.get(), 96);
    double w = 0, h = 0;
    if (!svg.intrinsicSizeInPixels(handle.get(), &w, &h)) {
        // No absolute width and height: fall back to the view box.
        gboolean hasW, hasH, hasViewBox;
        RsvgLength lw, lh;
        RsvgRectangle viewBox;
        svg.intrinsicDimensions(handle.get(), &hasW, &lw, &hasH, &lh, &hasViewBox, &viewBox);
        // View box units are taken as pixels here.
        if (hasViewBox) {
            w = viewBox.width;
            h = viewBox.height;
        }
    }
    // Rounded up so that a fractional edge keeps its pixel: 10.2 becomes 11.
    w = std::ceil(w);
    h = std::ceil(h);
    // Checked as doubles: a huge or NaN size must not reach the integer conversion.
    if (!FitsBound(w, h)) {
        LogError("SVG " + std::string(where) + " has no usable size (" + std::to_string(w) + " x " +
                 std::to_string(h) + ")");
        return nullptr;
    }
    const int width = static_cast<int>(w), height = static_cast<int>(h);
    std::unique_ptr<cairo_surface_t, CairoSurfaceFree> surface(
        svg.imageSurfaceCreate(CAIRO_FORMAT_ARGB32, width, height));
    std::unique_ptr<cairo_t, CairoFree> cr(svg.create(surface.get()));
    // The drawing is fitted to the rounded size, so it covers the whole surface.
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    if (!svg.renderDocument(handle.get(), cr.get(), &viewport, &error)) {
        LogError("cannot draw SVG " + std::string(where) + ": " + TakeError(error));
        return nullptr;
    }
    // Cairo may still hold back drawing; it must be flushed before the pixels are read directly.
    svg.surfaceFlush(surface.get());
    const unsigned char* data = svg.imageSurfaceData(surface.get());
    // Rows may be padded, so the source steps by stride while the texture steps by width * 4.
    const int stride = svg.imageSurfaceStride(surface.get());
    auto tex = std::make_shared<Texture>(width, height);
    auto& out = tex->mutablePixels();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Cairo keeps native-endian premultiplied ARGB words; textures hold straight RGBA bytes.
            uint32_t argb;
            std::memcpy(&argb, data + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4, 4);
            uint32_t a = argb >> 24, r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
            uint8_t* px = out.data() + (static_cast<size_t>(y) * width + x) * 4;
            // A clear pixel has no colour to recover, and the division below would be by zero.
            if (a == 0) {
                px[0] = px[1] = px[2] = px[3] = 0;
                continue;
            }
            // Undoes the premultiplication, with a / 2 added to round to nearest: r = 64 at a =
            // 128 gives (16320 + 64) / 128 = 128. The minimum caps a channel that exceeds its
            // alpha.
            px[0] = static_cast<uint8_t>(std::min<uint32_t>(255, (r * 255 + a / 2) / a));
            px[1] = static_cast<uint8_t>(std::min<uint32_t>(255, (g * 255 + a / 2) / a));
            px[2] = static_cast<uint8_t>(std::min<uint32_t>(255, (b * 255 + a / 2) / a));
            px[3] = static_cast<uint8_t>(a);
        }
    }
    return tex;
}

std::optional<std::string> EncodePng(const Texture& texture) {
    // The sides must be positive before they are cast to size_t, and the buffer must cover all the
    // rows WritePng will read.
    if (texture.width() <= 0 || texture.height() <= 0 ||
        texture.pixels().size() < static_cast<size_t>(texture.width()) * texture.height() * 4) {
        LogError("cannot encode an empty picture as PNG");
        return std::nullopt;
    }
    PngWriter out;
    if (!WritePng(texture, out)) {
        // The message stays empty when libpng's structs could not be created without a reported
        // error.
        LogError("cannot encode PNG: " + (out.error.empty() ? std::string("out of memory") : out.error));
        return std::nullopt;
    }
    // A member of a local is not moved implicitly, so without std::move the bytes would be copied.
    return std::move(out.bytes);
}

} // namespace engine
