#pragma once
// Pictures to and from bytes: PNG/JPEG decoding, PNG encoding and SVG rasterising. The folder
// source and the packer share these, so a picture looks the same in development and in a release.

#include "engine/render/Texture.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// PNG or JPEG bytes → RGBA rows, top row first; none (reason logged with `where`) when undecodable.
TexturePtr DecodeImage(const std::string& bytes, std::string_view where);

// SVG bytes → RGBA rows at the picture's own size (its width and height, else its view box),
// colours not premultiplied; none (reason logged) when the SVG is broken or has no size.
TexturePtr RasterizeSvg(const std::string& bytes, std::string_view where);

// The texture as PNG bytes; none (reason logged) on failure.
std::optional<std::string> EncodePng(const Texture& texture);

} // namespace engine
