#pragma once
// Loaded resources (pictures, sprites, materials, fonts, sounds, texts, window templates) are
// assets: shared, loaded once per project path, never changed by their users.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    // The project path it was loaded from, "Assets/Res/UI/Common/panel.png"; empty when made at run time.
    std::string path;
    std::string name;
};

using AssetPtr = std::shared_ptr<Asset>;

// Where assets come from: the folder tree in development, bundles in a release. Window files
// resolve their asset references through it.
class AssetSource {
public:
    virtual ~AssetSource() = default;
    // The asset at `path` of the given kind, or none (with the reason logged).
    virtual AssetPtr Load(std::string_view path, const std::type_info& kind) = 0;
};

// The source the running game loads through; set by the runtime's owner (the game, a test).
AssetSource* CurrentAssetSource();
void SetAssetSource(AssetSource* source);

template <class T>
std::shared_ptr<T> LoadAsset(std::string_view path) {
    AssetSource* src = CurrentAssetSource();
    if (!src) return nullptr;
    return std::dynamic_pointer_cast<T>(src->Load(path, typeid(T)));
}

// A text file: tables, window files.
class TextAsset final : public Asset {
public:
    std::string text;
};

} // namespace engine
