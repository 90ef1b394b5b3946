/*
 * Turns manifest text into a checked list of bundles and back, and answers lookups by name. Parse
 * fills the list in one pass, checks the dependencies against the complete set of names in a
 * second, and hands out a manifest only when everything passed. Lookups scan the list from the
 * front. Add and ToJson repeat none of Parse's checks, so whoever builds a manifest by hand must
 * supply valid names, hashes and dependencies for Parse to accept the text again.
 */
#include "engine/assets/BundleManifest.h"

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/assets/Bundle.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

// An empty hash passes, meaning that none is known. Otherwise the length must be exactly 32 and
// upper-case digits are refused.
bool IsHash(const std::string& hash) {
    if (hash.empty()) return true;
    if (hash.size() != 32) return false;
    return std::all_of(hash.begin(), hash.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

} // namespace

std::optional<BundleManifest> BundleManifest::Parse(std::string_view text, std::string_view where) {
    // Logs and yields none in one expression, so every check below can leave with a single return
    // and no half-read manifest gets out.
    auto damaged = [&](const std::string& why) -> std::optional<BundleManifest> {
        LogError("damaged bundle manifest in " + std::string(where) + ": " + why);
        return std::nullopt;
    };
    std::string parseError;
    auto parsed = TryParseJsonText<Json>(text, &parseError);
    if (!parsed) return damaged(parseError);
    Json& j = *parsed;
    if (!j.is_object()) return damaged("not a JSON object");
    // The key is looked for first because operator[] on a non-const JSON object would insert a
    // missing one as null.
    if (!j.contains("version") || j["version"] != kVersion) return damaged("unknown version");
    if (!j.contains("bundles") || !j["bundles"].is_array()) return damaged("no bundle list");
    BundleManifest manifest;
    std::set<std::string> names;
    for (auto& b : j["bundles"]) {
        if (!b.is_object() || !b.contains("name") || !b["name"].is_string())
            return damaged("a bundle without a name");
        Entry entry;
        entry.name = b["name"].get<std::string>();
        if (!IsValidBundleName(entry.name)) return damaged("bundle name not allowed: " + b["name"].dump());
        // The set catches duplicates here and serves the dependency check after the loop.
        if (!names.insert(entry.name).second) return damaged("bundle " + entry.name + " is listed twice");
        // Without a "hash" key the entry's hash stays empty, just as if the text held an empty
        // one.
        if (auto h = b.find("hash"); h != b.end()) {
            if (!h->is_string() || !IsHash(h->get<std::string>()))
                return damaged("bundle " + entry.name + " has a hash that is not 32 hex digits");
            entry.hash = h->get<std::string>();
        }
        if (auto d = b.find("dependencies"); d != b.end()) {
            if (!d->is_array()) return damaged("bundle " + entry.name + " has dependencies that are no list");
            for (auto& dep : *d) {
                if (!dep.is_string() || !IsValidBundleName(dep.get<std::string>()))
                    return damaged("bundle " + entry.name +
                                   " needs a bundle whose name is not allowed: " + dep.dump());
                std::string name = dep.get<std::string>();
                // A bundle never waits for itself, and one that needs another twice opens it once.
                if (name == entry.name) continue;
                // A search of the list rather than a set keeps the order of first mention: for
                // "ui", the list ["b","ui","b","a"] becomes b, a.
                if (std::find(entry.dependencies.begin(), entry.dependencies.end(), name) ==
                    entry.dependencies.end())
                    entry.dependencies.push_back(std::move(name));
            }
        }
        manifest.entries_.push_back(std::move(entry));
    }
    // This waits until all names are known, so a bundle may need one that is listed after it.
    for (auto& e : manifest.entries_)
        for (auto& dep : e.dependencies)
            if (!names.count(dep))
                return damaged("bundle " + e.name + " needs " + dep + ", which is not listed");
    return manifest;
}

// Keys come out in the order they are set here, and entries in list order, so equal manifests give
// equal text. Empty hashes and dependency lists are written too.
std::string BundleManifest::ToJson() const {
    Json list = Json::array();
    for (auto& e : entries_) {
        Json b = Json::object();
        b["name"] = e.name;
        b["hash"] = e.hash;
        b["dependencies"] = e.dependencies;
        list.push_back(std::move(b));
    }
    Json j = Json::object();
    j["version"] = kVersion;
    j["bundles"] = std::move(list);
    return j.dump();
}

void BundleManifest::Add(Entry entry) {
    for (auto& e : entries_)
        if (e.name == entry.name) {
            // Assigning in place keeps the entry's position in the list.
            e = std::move(entry);
            return;
        }
    // Growth may move the entries, so a pointer from GetAllDependencies must not be kept across an
    // Add.
    entries_.push_back(std::move(entry));
}

std::vector<std::string> BundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> out;
    for (auto& e : entries_)
        out.push_back(e.name);
    return out;
}

std::vector<std::string> BundleManifest::GetAllAssetBundlesWithVariant() const {
    std::vector<std::string> out;
    for (auto& e : entries_)
        if (e.name.find('.') != std::string::npos) out.push_back(e.name);
    return out;
}

// The pointer leads into the manifest's own entry and lives no longer than it. An empty list means
// the bundle needs nothing; null means it is unknown.
const std::vector<std::string>* BundleManifest::GetAllDependencies(std::string_view bundle) const {
    const Entry* e = Find(bundle);
    return e ? &e->dependencies : nullptr;
}

// Empty can also mean a listed bundle that has no hash.
std::string BundleManifest::GetAssetBundleHash(std::string_view bundle) const {
    const Entry* e = Find(bundle);
    return e ? e->hash : std::string();
}

const BundleManifest::Entry* BundleManifest::Find(std::string_view bundle) const {
    for (auto& e : entries_)
        if (e.name == bundle) return &e;
    return nullptr;
}

} // namespace engine
