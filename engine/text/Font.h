#pragma once
// A font asset: a family found through fontconfig, or a font file's own bytes. Glyphs are
// rasterised from it per pixel size by the font library; the asset itself never changes.

#include "engine/Asset.h"

#include <memory>
#include <string>

namespace engine {

class Font final : public Asset {
public:
    // The CJK family every label uses unless it names another.
    static constexpr const char* kDefaultFamily = "WenQuanYi Micro Hei";

    // Looked up through fontconfig; a family that is not installed falls back to a font
    // that covers Simplified Chinese.
    std::string family;
    // A font file loaded as an asset (.ttf, .otf, .ttc): used instead of the family.
    std::shared_ptr<const std::string> data;
    int faceIndex = 0; // the face inside a collection

    // The default font of the running game: the CJK family. Always available, so a label
    // without a font still draws.
    static std::shared_ptr<Font> Default();
    static std::shared_ptr<Font> FromFamily(std::string family);
    static std::shared_ptr<Font> FromData(std::string bytes, int faceIndex = 0);
};

using FontPtr = std::shared_ptr<Font>;

// Decoders for font assets: ".ttf", ".otf" and ".ttc" files (their bytes), and ".font" files,
// a JSON object {"family": "..."} that names an installed family.
void RegisterFontDecoders();

} // namespace engine
