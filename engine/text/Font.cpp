/*
 * Builds font assets that hold either a family name or a font file's bytes, and registers the
 * decoders that make them from files. No font is opened here: a file with damaged contents still
 * becomes an asset, and the failure shows when FontFaces first opens it at some size.
 */
#include "engine/text/Font.h"

#include "engine/AssetLoaders.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/text/FontLibrary.h"

#include <nlohmann/json.hpp>

namespace engine {

FontPtr Font::Default() {
    return FontLibrary::Get().defaultFont();
}

FontPtr Font::FromFamily(std::string family) {
    auto f = std::make_shared<Font>();
    f->name = family;
    f->family = std::move(family);
    return f;
}

FontPtr Font::FromData(std::string bytes, int faceIndex) {
    auto f = std::make_shared<Font>();
    // FontFaces finds a face by this string's address, so copies of the asset that share the
    // pointer share the face too.
    f->data = std::make_shared<const std::string>(std::move(bytes));
    f->faceIndex = faceIndex;
    return f;
}

void RegisterFontDecoders() {
    auto& loaders = AssetLoaders::Get();
    auto fromFile = [](const std::string& bytes, const std::string& path) -> AssetPtr {
        if (bytes.empty()) {
            LogError("font " + path + ": empty file");
            return nullptr;
        }
        // No face index is passed, so a collection loaded from a file uses face 0.
        auto f = Font::FromData(bytes);
        f->path = path;
        return f;
    };
    for (const char* ext : {"ttf", "otf", "ttc"})
        loaders.Register(ext, typeid(Font), fromFile);
    loaders.Register("font", typeid(Font), [](const std::string& bytes, const std::string& path) -> AssetPtr {
        auto doc = TryParseJsonText<nlohmann::json>(bytes);
        if (!doc || !doc->is_object() || !doc->contains("family") || !doc->at("family").is_string()) {
            LogError("font " + path + ": expected {\"family\": \"...\"}");
            return nullptr;
        }
        auto f = Font::FromFamily(doc->at("family").get<std::string>());
        f->path = path;
        return f;
    });
}

} // namespace engine
