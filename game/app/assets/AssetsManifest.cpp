#include "game/app/assets/AssetsManifest.h"

#include "engine/AssetLoaders.h"
#include "engine/Log.h"

#include <cstdint>

#include <nlohmann/json.hpp>

namespace game {

using Json = nlohmann::ordered_json;

namespace {

bool ReadStrings(const Json& value, std::vector<std::string>& out) {
    if (!value.is_array()) return false;
    std::vector<std::string> list;
    for (auto& v : value) {
        if (!v.is_string()) return false;
        list.push_back(v.get<std::string>());
    }
    out = std::move(list);
    return true;
}

bool ReadInt(const Json& value, int& out) {
    if (!value.is_number_integer()) return false;
    auto v = value.get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// Fills entries up to the first that is not an asset record; false then.
bool ReadAssets(const Json& value, std::vector<AssetData>& out) {
    if (!value.is_array()) return false;
    out.clear();
    for (auto& a : value) {
        if (!a.is_object()) return false;
        AssetData data;
        for (auto& [key, v] : a.items()) {
            bool ok = true;
            if (key == "bundle")
                ok = ReadInt(v, data.bundle);
            else if (key == "dir")
                ok = ReadInt(v, data.dir);
            else if (key == "name") {
                ok = v.is_string();
                if (ok) data.name = v.get<std::string>();
            }
            if (!ok) return false;
        }
        out.push_back(std::move(data));
    }
    return true;
}

} // namespace

std::shared_ptr<AssetsManifest> AssetsManifest::Parse(std::string_view text, std::string_view path) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::LogError("manifest asset " + std::string(path) + " is not a JSON object");
        return nullptr;
    }
    auto m = std::make_shared<AssetsManifest>();
    for (auto& [key, value] : j.items()) {
        bool ok = true;
        if (key == "downloadURL") {
            ok = value.is_string();
            if (ok) m->downloadURL = value.get<std::string>();
        } else if (key == "activeVariants") {
            ok = ReadStrings(value, m->activeVariants);
        } else if (key == "bundles") {
            ok = ReadStrings(value, m->bundles);
        } else if (key == "dirs") {
            ok = ReadStrings(value, m->dirs);
        } else if (key == "assets") {
            ok = ReadAssets(value, m->assets);
        }
        if (!ok) {
            engine::LogError("manifest asset " + std::string(path) + ": \"" + key +
                             "\" has the wrong type; the members after it are not read");
            break;
        }
    }
    return m;
}

void RegisterAssetsManifestDecoder() {
    engine::AssetLoaders::Get().Register(
        "asset", typeid(AssetsManifest),
        [](const std::string& bytes, const std::string& path) -> engine::AssetPtr {
            return AssetsManifest::Parse(bytes, path);
        });
}

} // namespace game
