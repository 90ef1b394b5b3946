#pragma once
// The platform's bundle manifest: every bundle of a packaged folder with its content hash and the
// full list of bundles it needs. It is packed as the object "AssetBundleManifest" in the bundle
// named like the platform ("Linux"):
//   {"version":1,"bundles":[{"name":"textures","hash":"<32 hex digits>","dependencies":[]},
//                           {"name":"ui","hash":"…","dependencies":["textures"]}]}
// A bundle name with a dot ("ui.hd") is a variant of the bundle before the dot. Every name read
// from the file is checked to be a bundle name, so none can reach outside the bundle folder.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BundleManifest {
public:
    static constexpr std::string_view kObjectName = "AssetBundleManifest";
    static constexpr int kVersion = 1;

    struct Entry {
        std::string name;
        std::string hash;                      // MD5 of the bundle file, 32 lower-case hex digits
        std::vector<std::string> dependencies; // every bundle it needs, directly or not
    };

    // None, with the reason logged (naming `where`), for text that is not such a manifest.
    static std::optional<BundleManifest> Parse(std::string_view text, std::string_view where);
    std::string ToJson() const;

    // Adds or replaces the entry of that name; entries keep the order they were first added in.
    void Add(Entry entry);

    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<std::string> GetAllAssetBundles() const;
    std::vector<std::string> GetAllAssetBundlesWithVariant() const;
    // None for a bundle the manifest does not list.
    const std::vector<std::string>* GetAllDependencies(std::string_view bundle) const;
    // Empty for a bundle the manifest does not list.
    std::string GetAssetBundleHash(std::string_view bundle) const;

private:
    const Entry* Find(std::string_view bundle) const;
    std::vector<Entry> entries_;
};

} // namespace engine
