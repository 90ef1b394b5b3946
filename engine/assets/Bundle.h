#pragma once
// A bundle file: a zip archive of packed files plus its own table "bundle.json":
//   {"version":1,"name":"ui","entries":[{"path":"Assets/Res/UI/Common/panel.png",
//     "entry":"Assets/Res/UI/Common/panel.png","kind":"texture","sprite":{"border":[8,8,8,8],
//     "pixelsPerUnit":100}}, …]}
// "path" is the project path, "entry" the archive member holding its bytes, "kind" a hint for
// loaders and "sprite" the picture's import settings (absent for the defaults). Every name read
// from a bundle is checked, so none can point outside the bundle's own tree.

#include "engine/assets/SpriteImport.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct BundleEntry {
    std::string path;
    std::string entry;
    std::string kind;
    std::optional<SpriteImport> sprite;
};

class Bundle {
public:
    static constexpr std::string_view kTableName = "bundle.json";
    static constexpr int kVersion = 1;

    // None, with the reason logged, when the file is missing, truncated or damaged.
    static std::unique_ptr<Bundle> Open(const std::filesystem::path& file);
    // The same from the file's bytes, read beforehand (a read spread over frames); `file` names it
    // in messages.
    static std::unique_ptr<Bundle> OpenBytes(std::string bytes, const std::filesystem::path& file);
    ~Bundle();
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    const std::string& name() const { return name_; }
    const std::filesystem::path& file() const { return file_; }

    bool Contains(std::string_view path) const { return entries_.count(path) != 0; }
    // The packed bytes; none (logged) when the path is not packed or its data is damaged.
    std::optional<std::string> Read(std::string_view path) const;
    // Every packed project path, sorted.
    std::vector<std::string> Paths() const;
    const BundleEntry* Find(std::string_view path) const;

private:
    struct Archive;
    Bundle();
    static std::unique_ptr<Bundle> ReadArchive(std::unique_ptr<Bundle> b);
    bool LoadTable();
    std::optional<std::string> ReadMember(const std::string& member) const;

    std::filesystem::path file_;
    std::string name_;
    std::unique_ptr<Archive> archive_;
    std::map<std::string, uint64_t, std::less<>> members_; // archive member → index
    std::map<std::string, BundleEntry, std::less<>> entries_;
};

// Collects files and writes one bundle file. Output depends only on what was added: members are
// sorted by path and carry a fixed time stamp.
class BundleWriter {
public:
    explicit BundleWriter(std::string name) : name_(std::move(name)) {}

    // Packs `bytes` as `path` (a later Add of the same path replaces it); `kind` empty means the
    // hint from the extension.
    void Add(std::string path, std::string bytes, std::optional<SpriteImport> sprite = std::nullopt,
             std::string kind = {});
    size_t size() const { return items_.size(); }
    // Writes the file (replacing it whole); false, with the reason logged, on failure.
    bool Write(const std::filesystem::path& file) const;

private:
    struct Item {
        BundleEntry entry;
        std::string bytes;
    };
    std::string name_;
    std::map<std::string, Item> items_;
};

// The kind hint for a project path: "texture", "text", "prefab", "audio" or "data".
std::string KindHintFor(std::string_view path);

// Bundle names are file names of letters, digits, '_' and '-'; a variant bundle adds its variant
// after a dot ("ui.hd"). The packer names its bundles in lower case; the platform's manifest
// bundle is named like the platform ("Linux").
bool IsValidBundleName(std::string_view name);

// The table of a packed output folder, "index.json":
//   {"version":1,"bundles":["configs","ui"],"paths":{"Assets/Res/UI/Home.prefab":"ui", …}}
// Bundle N lives in the file "N.bundle" next to it.
struct BundleIndex {
    static constexpr std::string_view kFileName = "index.json";

    std::vector<std::string> bundles;
    std::map<std::string, std::string> paths;

    static std::string FileNameOf(std::string_view bundle) { return std::string(bundle) + ".bundle"; }
    // None, with the reason logged, when the index is missing or damaged.
    static std::optional<BundleIndex> Read(const std::filesystem::path& folder);
    bool Write(const std::filesystem::path& folder) const;
};

} // namespace engine
