#include "engine/assets/AssetPacker.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/ProjectPath.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace engine {

namespace fs = std::filesystem;

std::string BundleNameFor(std::string_view path) {
    constexpr std::string_view res = "Assets/Res/";
    if (path.substr(0, res.size()) != res) return "assets";
    std::string_view rest = path.substr(res.size());
    auto slash = rest.find('/');
    if (slash == std::string_view::npos) return "assets";
    std::string name(rest.substr(0, slash));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return IsValidBundleName(name) ? name : std::string();
}

namespace {

// Project paths of every packable file, sorted so the output does not depend on directory order.
std::optional<std::vector<std::string>> ListFiles(const fs::path& root) {
    std::error_code ec;
    const fs::path assets = root / "Assets";
    if (!fs::is_directory(assets, ec)) {
        LogError("packer: no Assets folder in " + root.string());
        return std::nullopt;
    }
    std::vector<std::string> out;
    fs::recursive_directory_iterator it(assets, ec), end;
    if (ec) {
        LogError("packer: cannot list " + assets.string() + ": " + ec.message());
        return std::nullopt;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) {
            LogError("packer: cannot list " + assets.string() + ": " + ec.message());
            return std::nullopt;
        }
        const std::string file = it->path().filename().string();
        if (!file.empty() && file[0] == '.') {
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(ec)) continue;
        out.push_back(it->path().lexically_relative(root).generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

std::optional<PackResult> PackAssets(const fs::path& root, const fs::path& outFolder) {
    auto files = ListFiles(root);
    if (!files) return std::nullopt;
    const std::set<std::string> present(files->begin(), files->end());
    std::map<std::string, BundleWriter> writers;
    BundleIndex index;
    bool ok = true;
    PackResult result;

    for (const std::string& path : *files) {
        const std::string ext = PathExtension(path);
        if (ext == "meta") continue;
        if (!IsSafeProjectPath(path)) {
            LogError("packer: path not allowed: \"" + path + "\"");
            ok = false;
            continue;
        }
        std::string packedPath = path;
        std::optional<std::string> bytes = ReadFile(root / path);
        if (!bytes) {
            LogError("packer: cannot read " + path);
            ok = false;
            continue;
        }
        std::optional<SpriteImport> sprite;
        if (ext == "svg" || ext == "png" || ext == "jpg" || ext == "jpeg") {
            bool damaged = false;
            sprite = SpriteImport::ReadSidecar(root / path, &damaged);
            if (damaged) ok = false;
        }
        if (ext == "svg") {
            packedPath = WithExtension(path, "png");
            if (present.count(packedPath)) {
                LogWarning("packer: " + path + " not packed: " + packedPath + " exists");
                continue;
            }
            TexturePtr tex = RasterizeSvg(*bytes, path);
            std::optional<std::string> png = tex ? EncodePng(*tex) : std::nullopt;
            if (!png) {
                LogError("packer: cannot rasterise " + path);
                ok = false;
                continue;
            }
            bytes = std::move(png);
        }
        const std::string bundle = BundleNameFor(packedPath);
        if (bundle.empty()) {
            LogError("packer: " + path + " is in a folder whose name cannot name a bundle");
            ok = false;
            continue;
        }
        writers.try_emplace(bundle, bundle).first->second.Add(packedPath, std::move(*bytes), sprite);
        index.paths[packedPath] = bundle;
        ++result.files;
    }
    if (!ok) {
        LogError("packer: nothing written to " + outFolder.string());
        return std::nullopt;
    }

    std::error_code ec;
    fs::create_directories(outFolder, ec);
    if (ec) {
        LogError("packer: cannot create " + outFolder.string() + ": " + ec.message());
        return std::nullopt;
    }
    for (auto& [name, writer] : writers) {
        if (!writer.Write(outFolder / BundleIndex::FileNameOf(name))) return std::nullopt;
        index.bundles.push_back(name);
    }
    if (!index.Write(outFolder)) return std::nullopt;
    result.bundles = index.bundles;
    return result;
}

} // namespace engine
