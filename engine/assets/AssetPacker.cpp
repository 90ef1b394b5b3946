/*
 * Reads every packable file below a project's Assets folder, turns vector pictures into PNG, and
 * writes the results into bundle files in one of two layouts. Both public packing calls start from
 * GatherFiles, whose records carry a path, a bundle name, bytes and sprite settings, and then
 * group those records by bundle into writers held in a name-sorted map. The packaged layout also
 * follows references between prefab files to learn which bundles need which, and records each
 * bundle's content hash. It builds the tree in a staging folder and renames it into place as the
 * last step, so hashes and manifests must be finished in that order.
 */
#include "engine/assets/AssetPacker.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/assets/ProjectPath.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

namespace engine {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Files outside the resource folder, or lying directly in it, share "assets". An empty answer
// means the folder name is unusable and callers must treat it as an error: "Assets/Res/My
// Art/a.png" gives "my art", which the space makes invalid.
std::string BundleNameFor(std::string_view path) {
    constexpr std::string_view res = "Assets/Res/";
    if (path.substr(0, res.size()) != res) return "assets";
    std::string_view rest = path.substr(res.size());
    auto slash = rest.find('/');
    if (slash == std::string_view::npos) return "assets";
    std::string name(rest.substr(0, slash));
    // The unsigned char parameter matters: passing tolower a negative char, as bytes above 127 can
    // be, is undefined.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // A dot would make the folder a variant of another bundle.
    if (name.find('.') != std::string::npos) return {};
    return IsValidBundleName(name) ? name : std::string();
}

// Compares whole folder names, case included. "Assets/Res/Debug/a.png" is tested as Assets, Res,
// Debug and matches at the third; "Assets/Res/Debug" does not match, because its last part counts
// as a file name.
bool IsReviewPath(std::string_view path) {
    for (size_t start = 0; start < path.size();) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) return false; // the file's own name
        const std::string_view folder = path.substr(start, slash - start);
        if (folder == kReviewFolderName || folder == kDeveloperFolderName) return true;
        start = slash + 1;
    }
    // Reached only for an empty path or one that ends in a slash.
    return false;
}

// MD5 yields 16 bytes, and each becomes two digits with the high half first: the byte 0xA7 adds
// "a", then "7".
std::string ContentHash(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

namespace {

// One file as it goes into a bundle.
struct PackedFile {
    std::string path; // the project path it is packed as ("X.png" for "X.svg")
    // Starts as the answer of BundleNameFor; PackPackaged overrides it in the review copies only.
    std::string bundle;
    // What the bundle will hold, so PNG data when the source was an SVG.
    std::string bytes;
    // Read from the sidecar of a picture; stays empty for other kinds of file.
    std::optional<SpriteImport> sprite;
};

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
        // Skipping a hidden folder's own entry is not enough, since the iterator would still
        // descend into it; recursion has to be switched off while the iterator stands on it.
        if (!file.empty() && file[0] == '.') {
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(ec)) continue;
        // Relative to the root with forward slashes, so each path begins with "Assets/", the form
        // that the prefix and folder tests elsewhere compare against.
        out.push_back(it->path().lexically_relative(root).generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Reads, rasterises and assigns every source file to its bundle; none (all failures logged) when
// any file fails.
std::optional<std::vector<PackedFile>> GatherFiles(const fs::path& root) {
    auto files = ListFiles(root);
    if (!files) return std::nullopt;
    // Lets an SVG find out whether a real PNG already claims the path it would be packed as.
    const std::set<std::string> present(files->begin(), files->end());
    std::vector<PackedFile> out;
    // A failure clears this flag instead of returning, so a single run logs the problems of all
    // files before the whole result is refused.
    bool ok = true;
    for (const std::string& path : *files) {
        const std::string ext = PathExtension(path);
        if (ext == "meta") continue;
        if (!IsSafeProjectPath(path)) {
            LogError("packer: path not allowed: \"" + path + "\"");
            ok = false;
            continue;
        }
        PackedFile packed;
        packed.path = path;
        std::optional<std::string> bytes = ReadFile(root / path);
        if (!bytes) {
            LogError("packer: cannot read " + path);
            ok = false;
            continue;
        }
        if (ext == "svg" || ext == "png" || ext == "jpg" || ext == "jpeg") {
            bool damaged = false;
            // Looked up beside the source file, before any renaming: X.svg takes the settings of
            // its own sidecar, not those of X.png. A damaged sidecar fails the pack.
            packed.sprite = SpriteImport::ReadSidecar(root / path, &damaged);
            if (damaged) ok = false;
        }
        if (ext == "svg") {
            packed.path = WithExtension(path, "png");
            // The real PNG is packed by its own turn in the loop, so skipping here is a warning
            // and not a failure. Packing both would put two records under one path.
            if (present.count(packed.path)) {
                LogWarning("packer: " + path + " not packed: " + packed.path + " exists");
                continue;
            }
            TexturePtr tex = RasterizeSvg(*bytes, path);
            // A null texture skips the encoder, so failing to draw and failing to encode both end
            // in the branch below.
            std::optional<std::string> png = tex ? EncodePng(*tex) : std::nullopt;
            if (!png) {
                LogError("packer: cannot rasterise " + path);
                ok = false;
                continue;
            }
            bytes = std::move(png);
        }
        packed.bundle = BundleNameFor(packed.path);
        if (packed.bundle.empty()) {
            LogError("packer: " + path + " is in a folder whose name cannot name a bundle");
            ok = false;
            continue;
        }
        packed.bytes = std::move(*bytes);
        out.push_back(std::move(packed));
    }
    if (!ok) return std::nullopt;
    return out;
}

// An already existing folder is a success, as create_directories reports no error for it.
bool CreateFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) LogError("packer: cannot create " + folder.string() + ": " + ec.message());
    return !ec;
}

// Gathers each string stored under the key "asset" at any depth of the JSON. Other values are only
// walked through; a plain string or number ends the recursion. The set drops repeated references.
void CollectAssetReferences(const Json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        if (auto a = j.find("asset"); a != j.end() && a->is_string()) out.insert(a->get<std::string>());
        for (auto& [key, value] : j.items())
            CollectAssetReferences(value, out);
    } else if (j.is_array()) {
        for (auto& value : j)
            CollectAssetReferences(value, out);
    }
}

// Walks the node tree: component fields go to the JSON overload above, child nodes come back to
// this one.
void CollectAssetReferences(const PrefabNode& node, std::set<std::string>& out) {
    for (auto& c : node.components)
        CollectAssetReferences(c.fields, out);
    for (auto& child : node.children)
        CollectAssetReferences(child, out);
}

// bundle → the bundles its window files refer into; none when a window file does not parse.
std::optional<std::map<std::string, std::set<std::string>>>
DirectDependencies(const std::vector<PackedFile>& files) {
    // Keyed by packed path, so a reference to an SVG picture resolves only when it is written with
    // the .png name.
    std::map<std::string, std::string> bundleOf;
    for (auto& f : files)
        bundleOf[f.path] = f.bundle;
    std::map<std::string, std::set<std::string>> deps;
    bool ok = true;
    for (auto& f : files) {
        // The bare lookup creates an empty entry, which gives bundles without prefabs or outside
        // references a place in the result. AllDependencies and the manifest rely on finding one
        // for each bundle.
        deps[f.bundle];
        if (PathExtension(f.path) != "prefab") continue;
        auto prefab = PrefabAsset::Parse(f.bytes, f.path);
        if (!prefab) {
            LogError("packer: " + f.path + " is not a window file");
            ok = false;
            continue;
        }
        std::set<std::string> refs;
        CollectAssetReferences(prefab->root, refs);
        // A reference to something that is not packed is only warned about; a prefab that does not
        // parse fails the whole result.
        for (auto& ref : refs) {
            auto it = bundleOf.find(ref);
            if (it == bundleOf.end()) {
                LogWarning("packer: " + f.path + " refers to " + ref + ", which is not packed");
                continue;
            }
            // References within the same bundle are left out, since a bundle does not depend on
            // itself.
            if (it->second != f.bundle) deps[f.bundle].insert(it->second);
        }
    }
    if (!ok) return std::nullopt;
    return deps;
}

// Every bundle each one needs, directly or through others (cycles included once), sorted.
std::map<std::string, std::vector<std::string>>
AllDependencies(const std::map<std::string, std::set<std::string>>& direct) {
    // Walks the graph separately from each bundle with a list of names still to visit. With a
    // needing b, b needing c and c needing a, the walk from a takes b, then c, then meets a again
    // and skips it, giving b and c.
    std::map<std::string, std::vector<std::string>> out;
    for (auto& [bundle, first] : direct) {
        std::set<std::string> seen;
        std::vector<std::string> todo(first.begin(), first.end());
        while (!todo.empty()) {
            std::string next = std::move(todo.back());
            todo.pop_back();
            // Dropping the starting bundle and names already seen is what ends the walk when
            // bundles need each other in a circle.
            if (next == bundle || !seen.insert(next).second) continue;
            if (auto it = direct.find(next); it != direct.end())
                todo.insert(todo.end(), it->second.begin(), it->second.end());
        }
        out[bundle] = std::vector<std::string>(seen.begin(), seen.end());
    }
    return out;
}

// The manifest asset: {"downloadURL":"","activeVariants":[],"bundles":[…],"dirs":[…],
// "assets":[{"bundle":0,"dir":0,"name":"a.png"},…]}, assets in path order.
std::string AssetsManifestJson(const std::vector<PackedFile>& files,
                               const std::vector<std::string>& bundles) {
    std::map<std::string, const PackedFile*> byPath;
    std::set<std::string> dirSet;
    for (auto& f : files) {
        byPath[f.path] = &f;
        // Every path contains a slash because it begins with "Assets/", so the search for the last
        // one succeeds.
        dirSet.insert(f.path.substr(0, f.path.rfind('/')));
    }
    const std::vector<std::string> dirs(dirSet.begin(), dirSet.end());
    // The binary search gives a correct index only if the list is sorted and holds the string. The
    // folder list comes from a set, and the bundle list must arrive in name order. With folders
    // "Assets/Res/Art" and "Assets/Res/UI", the second gets index 1.
    auto indexIn = [](const std::vector<std::string>& list, const std::string& s) {
        return static_cast<int>(std::lower_bound(list.begin(), list.end(), s) - list.begin());
    };
    Json assets = Json::array();
    for (auto& [path, f] : byPath) {
        const auto slash = path.rfind('/');
        Json a = Json::object();
        a["bundle"] = indexIn(bundles, f->bundle);
        a["dir"] = indexIn(dirs, path.substr(0, slash));
        a["name"] = path.substr(slash + 1);
        assets.push_back(std::move(a));
    }
    Json j = Json::object();
    j["downloadURL"] = "";
    j["activeVariants"] = Json::array();
    j["bundles"] = bundles;
    j["dirs"] = dirs;
    j["assets"] = std::move(assets);
    return j.dump();
}

// Writes a bundle file and answers its content hash; empty on failure.
std::string WriteBundle(const BundleWriter& writer, const fs::path& file) {
    if (!writer.Write(file)) return {};
    // The hash covers the finished archive as it lies on disk, not the contents that went into it,
    // so the file has to be read back.
    auto bytes = ReadFile(file);
    if (!bytes) {
        LogError("packer: cannot read back " + file.string());
        return {};
    }
    return ContentHash(*bytes);
}

} // namespace

std::optional<PackResult> PackAssets(const fs::path& root, const fs::path& outFolder) {
    auto files = GatherFiles(root);
    if (!files) {
        LogError("packer: nothing written to " + outFolder.string());
        return std::nullopt;
    }
    std::map<std::string, BundleWriter> writers;
    BundleIndex index;
    PackResult result;
    for (auto& f : *files) {
        // Creates the writer on the first file of a bundle and finds the same one afterwards; the
        // two arguments are the map key and the writer's own name. The bytes are moved out, so the
        // gathered records hold no contents after this loop.
        writers.try_emplace(f.bundle, f.bundle).first->second.Add(f.path, std::move(f.bytes), f.sprite);
        index.paths[f.path] = f.bundle;
        ++result.files;
    }
    if (!CreateFolder(outFolder)) return std::nullopt;
    for (auto& [name, writer] : writers) {
        if (!writer.Write(outFolder / BundleIndex::FileNameOf(name))) return std::nullopt;
        // Map order makes this list sorted by name, and it serves both the index and the result.
        index.bundles.push_back(name);
    }
    if (!index.Write(outFolder)) return std::nullopt;
    result.bundles = index.bundles;
    return result;
}

namespace {

// Writes one packaged pack of `files` (already checked) into <packagedFolder>/AssetBundles/<platform>/.
std::optional<PackResult> WritePackaged(const std::vector<PackedFile>& files, const fs::path& packagedFolder,
                                        const std::string& platform);

} // namespace

std::optional<PackResult> PackPackaged(const fs::path& root, const fs::path& packagedFolder,
                                       std::string_view platformView, const fs::path& reviewFolder) {
    const std::string platform(platformView);
    // An empty reason means the cause has already been logged, so only the closing line is added.
    auto fail = [&](const std::string& why) -> std::optional<PackResult> {
        if (!why.empty()) LogError("packer: " + why);
        LogError("packer: nothing written to " + packagedFolder.string());
        return std::nullopt;
    };
    // Without a dot, no platform folder can take the name of another platform's staging folder,
    // such as "Linux.packing".
    if (!IsValidBundleName(platform) || platform.find('.') != std::string::npos)
        return fail("platform name not allowed: \"" + platform + "\"");
    auto gathered = GatherFiles(root);
    if (!gathered) return fail("");

    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    // All files are checked against the reserved paths and names before either pack is started.
    bool ok = true;
    for (auto& f : *gathered) {
        if (f.path == kAssetsManifestPath) {
            LogError("packer: " + f.path + " is written by the packer; remove the source file");
            ok = false;
        }
        // The bundles the packer names itself; case-insensitive names would meet on some file systems.
        if (f.bundle == kAssetsManifestBundle || f.bundle == lower(platform) || f.bundle == kReviewBundle) {
            LogError("packer: " + f.path + " would go into the bundle \"" + f.bundle +
                     "\", whose name is reserved");
            ok = false;
        }
    }
    if (!ok) return fail("");
    std::vector<PackedFile> release, review;
    for (auto& f : *gathered) {
        // Copied, not moved, because the review pack may need the same record.
        if (!IsReviewPath(f.path)) release.push_back(f);
        if (reviewFolder.empty()) continue;
        review.push_back(f);
        // Changes the copy just added and leaves the release list alone. The reserved-name check
        // above keeps ordinary folders out of this bundle.
        if (IsReviewPath(f.path)) review.back().bundle = std::string(kReviewBundle);
    }
    // Frees the gathered contents before writing, as both lists own their copies.
    gathered.reset();
    // The review pack goes first, and its failure ends the call before the release pack is begun.
    if (!reviewFolder.empty() && !WritePackaged(review, reviewFolder, platform)) return std::nullopt;
    return WritePackaged(release, packagedFolder, platform);
}

namespace {

std::optional<PackResult> WritePackaged(const std::vector<PackedFile>& files, const fs::path& packagedFolder,
                                        const std::string& platform) {
    auto fail = [&](const std::string& why) -> std::optional<PackResult> {
        if (!why.empty()) LogError("packer: " + why);
        LogError("packer: nothing written to " + packagedFolder.string());
        return std::nullopt;
    };
    // Worked out before the disk is touched, so a prefab that does not parse leaves the folders as
    // they were.
    auto direct = DirectDependencies(files);
    if (!direct) return fail("");

    const fs::path parent = packagedFolder / std::string(kPackagedBundleFolder);
    const fs::path target = parent / platform;
    // Shares its parent with the target, so the final step is a rename between neighbours and not
    // a copy.
    const fs::path staging = parent / (platform + ".packing");
    std::error_code ec;
    // Files left by an interrupted run would otherwise be carried into the new pack.
    fs::remove_all(staging, ec);
    if (!CreateFolder(staging)) return fail("");

    PackResult result;
    result.dependencies = AllDependencies(*direct);
    auto writeAll = [&]() {
        std::map<std::string, BundleWriter> writers;
        for (auto& f : files) {
            // The bytes are copied here, since the caller's list is constant.
            writers.try_emplace(f.bundle, f.bundle).first->second.Add(f.path, f.bytes, f.sprite);
            ++result.files;
        }
        BundleManifest manifest;
        // Visiting writers in name order keeps the bundle list sorted, which the index search in
        // AssetsManifestJson depends on.
        for (auto& [name, writer] : writers) {
            std::string hash = WriteBundle(writer, staging / name);
            if (hash.empty()) return false;
            manifest.Add({name, hash, result.dependencies[name]});
            result.bundles.push_back(name);
        }
        // Built after the loop because it lists all the bundles written there. It gets a hash in
        // the platform manifest but does not appear in the result's bundle list.
        BundleWriter manifestBundle{std::string(kAssetsManifestBundle)};
        manifestBundle.Add(std::string(kAssetsManifestPath), AssetsManifestJson(files, result.bundles));
        std::string hash = WriteBundle(manifestBundle, staging / std::string(kAssetsManifestBundle));
        if (hash.empty()) return false;
        manifest.Add({std::string(kAssetsManifestBundle), hash, {}});
        // Written last, since it holds the hashes of all the other files; its own hash is recorded
        // nowhere.
        BundleWriter platformBundle(platform);
        platformBundle.Add(std::string(BundleManifest::kObjectName), manifest.ToJson(), std::nullopt,
                           "manifest");
        return platformBundle.Write(staging / platform);
    };
    if (!writeAll()) {
        fs::remove_all(staging, ec);
        return fail("");
    }

    // A directory cannot be renamed over one that still has contents, so the previous pack is
    // removed first, and only once the new one is complete.
    fs::remove_all(target, ec);
    if (ec) return fail("cannot remove the previous " + target.string() + ": " + ec.message());
    fs::rename(staging, target, ec);
    if (ec) return fail("cannot move " + staging.string() + " to " + target.string() + ": " + ec.message());
    return result;
}

} // namespace

} // namespace engine
