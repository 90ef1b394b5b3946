/*
 * Registers the functions that turn file bytes into assets, keyed by extension and by the asset
 * type asked for. Picture extensions get two entries built on one decoder, for a plain texture and
 * for a sprite made from it, while text and prefab files get one each.
 */
#include "engine/assets/AssetDecoders.h"

#include "engine/AssetLoaders.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/PrefabAsset.h"

namespace engine {

namespace {

// With the decoder as a template argument the lambdas need no capture; each instantiation has its
// function built in.
template <TexturePtr (*Decode)(const std::string&, std::string_view)>
void RegisterPicture(const char* extension) {
    auto& loaders = AssetLoaders::Get();
    loaders.Register(
        extension, typeid(Texture),
        [](const std::string& bytes, const std::string& path) -> AssetPtr { return Decode(bytes, path); });
    loaders.Register(extension, typeid(Sprite),
                     [](const std::string& bytes, const std::string& path) -> AssetPtr {
                         TexturePtr tex = Decode(bytes, path);
                         // A null texture is passed on as null, not wrapped in a sprite.
                         return tex ? Sprite::Whole(std::move(tex)) : nullptr;
                     });
}

} // namespace

void RegisterAssetDecoders() {
    RegisterPicture<DecodeImage>("png");
    RegisterPicture<DecodeImage>("jpg");
    RegisterPicture<DecodeImage>("jpeg");
    RegisterPicture<RasterizeSvg>("svg");
    // Bytes are copied unparsed, so malformed JSON still loads here as text.
    auto text = [](const std::string& bytes, const std::string&) -> AssetPtr {
        auto t = std::make_shared<TextAsset>();
        t->text = bytes;
        return t;
    };
    AssetLoaders::Get().Register("json", typeid(TextAsset), text);
    AssetLoaders::Get().Register("txt", typeid(TextAsset), text);
    AssetLoaders::Get().Register("prefab", typeid(PrefabAsset),
                                 [](const std::string& bytes, const std::string& path) -> AssetPtr {
                                     return PrefabAsset::Parse(bytes, path);
                                 });
}

} // namespace engine
