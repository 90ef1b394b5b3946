#pragma once
// The manifest asset "Assets/Manifest.asset" (packed in the bundle "manifest"): which bundle packs
// each project path. Written by the packer (engine/assets/AssetPacker.h) as JSON:
//   {"downloadURL":"","activeVariants":[],"bundles":["textures","ui"],"dirs":["Assets/Res/UI"],
//    "assets":[{"bundle":1,"dir":0,"name":"Sample.prefab"}]}
// Members are read in order; one of the wrong type ends the reading, keeping what came before.

#include "engine/Asset.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct AssetData {
    int bundle = 0; // index into `bundles`
    int dir = 0;    // index into `dirs`
    std::string name;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("bundle", s.bundle);
        v("dir", s.dir);
        v("name", s.name);
    }
};

class AssetsManifest final : public engine::Asset {
public:
    std::string downloadURL;
    std::vector<std::string> activeVariants;
    std::vector<std::string> bundles;
    std::vector<std::string> dirs;
    std::vector<AssetData> assets;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("downloadURL", s.downloadURL);
        v("activeVariants", s.activeVariants);
        v("bundles", s.bundles);
        v("dirs", s.dirs);
        v("assets", s.assets);
    }

    // None (logged, naming `path`) for text that is not a JSON object.
    static std::shared_ptr<AssetsManifest> Parse(std::string_view text, std::string_view path);
};

// Puts the ".asset" decoder into engine::AssetLoaders; calling again is harmless.
void RegisterAssetsManifestDecoder();

} // namespace game
