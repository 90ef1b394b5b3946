/*
 * Turns a parsed window file into live objects and writes a live tree back as JSON. Instantiate
 * works in passes: Build creates the tree under an inactive root and queues each component's
 * fields, then the fields are applied, and last the root takes the active state from its file. The
 * paths of files under construction sit in one list held by the current Runtime, which nested
 * calls share. In the other direction, PrefabToJson runs a TreeWriter that walks the objects
 * recursively and, when defaults are left out, compares values with those of freshly made objects.
 */
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/assets/JsonFields.h"
#include "engine/assets/PrefabAsset.h"

#include <exception>
#include <map>
#include <memory>

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

// The window files whose instances are being built right now, outermost first: a component that
// wakes in an instance may instantiate its templates in turn.
struct FilesBeingBuilt {
    std::vector<std::string> files;
};

// Keeps a file on the list for the guard's lifetime, also when an exception leaves the scope. The
// destructor pops the last entry without looking at it, so guards must end in reverse order of
// creation, as local variables do.
class BuildingFile {
public:
    BuildingFile(std::vector<std::string>& files, const std::string& path) : files_(files) {
        files_.push_back(path);
    }
    ~BuildingFile() { files_.pop_back(); }
    BuildingFile(const BuildingFile&) = delete;
    BuildingFile& operator=(const BuildingFile&) = delete;

private:
    std::vector<std::string>& files_;
};

// Fields waiting for the whole tree to exist. `source` points into the prefab, which must stay
// unchanged until they are applied.
struct PendingFields {
    Component* component;
    const PrefabComponent* source;
    std::string nodePath;
};

void ApplyRect(RectTransform& t, const PrefabRect& r) {
    if (r.anchorMin) t.anchorMin = *r.anchorMin;
    if (r.anchorMax) t.anchorMax = *r.anchorMax;
    if (r.pivot) t.pivot = *r.pivot;
    if (r.sizeDelta) t.sizeDelta = *r.sizeDelta;
    if (r.anchoredPosition) t.anchoredPosition = *r.anchoredPosition;
    if (r.positionZ) t.positionZ = *r.positionZ;
    if (r.scale) t.localScale = *r.scale;
    if (r.rotation) t.localRotationZ = *r.rotation;
}

// Creates the node's objects and components; nothing wakes, because the instance root stays
// inactive until the whole tree and its fields are in place.
void Build(const PrefabNode& node, GameObject* go, const std::string& nodePath, const std::string& file,
           std::vector<PendingFields>& pending) {
    go->layer = node.layer;
    ApplyRect(*go->transform(), node.rect);
    for (const PrefabComponent& pc : node.components) {
        Component* c = nullptr;
        if (pc.type == "RectTransform") {
            // The object already has its transform, so this entry only supplies fields for it; its
            // `enabled` is not applied.
            c = go->transform();
        } else if (ComponentRegistry::Get().Find(pc.type)) {
            c = go->AddComponent(pc.type);
        } else {
            LogError(file + ": node '" + nodePath + "': unknown component type '" + pc.type + "' (skipped)");
            continue;
        }
        if (!c) continue;
        if (c != go->transform()) c->SetEnabled(pc.enabled);
        pending.push_back({c, &pc, nodePath});
    }
    for (const PrefabNode& child : node.children) {
        GameObject* cgo = GameObject::Create(child.name, go);
        cgo->SetActive(child.active);
        // The root's own name is left out of paths: its child is "Panel", and the child below that
        // "Panel/Title".
        Build(child, cgo, nodePath.empty() ? child.name : nodePath + "/" + child.name, file, pending);
    }
}

Json RectJson(const RectTransform& t, const RectTransform& defaults, bool leaveOutDefaults) {
    Json r = Json::object();
    auto put = [&](const char* key, auto value, auto defaultValue) {
        if (!leaveOutDefaults || value != defaultValue) r[key] = ValueToJson(value);
    };
    put("anchorMin", t.anchorMin, defaults.anchorMin);
    put("anchorMax", t.anchorMax, defaults.anchorMax);
    put("pivot", t.pivot, defaults.pivot);
    put("sizeDelta", t.sizeDelta, defaults.sizeDelta);
    if (!leaveOutDefaults || t.anchoredPosition != defaults.anchoredPosition ||
        t.positionZ != defaults.positionZ) {
        // Depth is an optional third number: (10, 20) with positionZ 5 gives [10, 20, 5], with
        // positionZ 0 just [10, 20].
        Json pos = ValueToJson(t.anchoredPosition);
        if (t.positionZ != 0) pos.push_back(TidyFloat(t.positionZ));
        r["anchoredPosition"] = std::move(pos);
    }
    put("scale", t.localScale, defaults.localScale);
    if (!leaveOutDefaults || t.localRotationZ != defaults.localRotationZ)
        r["rotation"] = TidyFloat(t.localRotationZ);
    return r;
}

// Writes one tree. It holds references to the root and the options, so both must outlive it.
class TreeWriter {
public:
    TreeWriter(const GameObject& root, const PrefabWriteOptions& options) : root_(root), options_(options) {}

    Json Node(const GameObject& go) {
        const bool lean = options_.leaveOutDefaults;
        Json n = Json::object();
        n["name"] = go.name();
        if (!lean || !go.activeSelf()) n["active"] = go.activeSelf();
        if (!lean || go.layer != 0) n["layer"] = go.layer;
        Json rect = RectJson(*go.transform(), rectDefaults_, lean);
        if (!lean || !rect.empty()) n["rect"] = std::move(rect);
        Json comps = Json::array();
        for (auto& c : go.components()) {
            // The transform is already written as "rect".
            if (c.get() == go.transform() || c->IsDestroyPending()) continue;
            Json cj = Json::object();
            cj["type"] = c->type().name;
            if (!lean || !c->enabled()) cj["enabled"] = c->enabled();
            Json fields = JsonFieldWriter::Write(*c, &root_);
            if (lean) LeaveOutDefaults(c->type(), fields);
            if (!lean || !fields.empty()) cj["fields"] = std::move(fields);
            comps.push_back(std::move(cj));
        }
        if (!comps.empty()) n["components"] = std::move(comps);
        Json children = Json::array();
        for (auto& ch : go.children())
            if (!ch->IsDestroyPending()) children.push_back(Node(*ch));
        if (!children.empty()) n["children"] = std::move(children);
        return n;
    }

private:
    // A new component's fields stand for the defaults: what loading leaves in a field the file
    // does not name.
    void LeaveOutDefaults(const ComponentType& type, Json& fields) {
        // Defaults are worked out once per type and kept for this writer's life. When no component
        // can be created they are an empty object, so every field stays.
        auto it = defaults_.find(type.name);
        if (it == defaults_.end()) {
            std::unique_ptr<Component> fresh = type.create();
            it = defaults_.emplace(type.name, fresh ? JsonFieldWriter::Write(*fresh) : Json::object()).first;
        }
        Json lean = Json::object();
        for (auto& [key, value] : fields.items()) {
            auto d = it->second.find(key);
            // A field unknown to the defaults is kept. Defaults {"size": 14, "bold": false}
            // against {"size": 20, "bold": false} leave {"size": 20}.
            if (d == it->second.end() || *d != value) lean[key] = value;
        }
        fields = std::move(lean);
    }

    const GameObject& root_;
    const PrefabWriteOptions& options_;
    const RectTransform rectDefaults_;
    std::map<std::string, Json, std::less<>> defaults_;
};

} // namespace

GameObject* Instantiate(const PrefabAsset& prefab, GameObject* parent, AssetSource* assets) {
    const std::string file = prefab.path.empty() ? std::string("window file") : prefab.path;
    auto& building = Runtime::Current().Singleton<FilesBeingBuilt>().files;
    // Lives until the return, so the file is still listed while SetActive below wakes components:
    // if A's instance makes one of B, the list is [A, B].
    BuildingFile guard(building, prefab.path);
    GameObject* root = GameObject::Create(prefab.root.name + "(Clone)", parent);
    // Must come before Build, or components could wake before their fields are set.
    root->SetActive(false);
    std::vector<PendingFields> pending;
    Build(prefab.root, root, "", file, pending);

    // Fields go in once every object exists, so references may point anywhere in the tree.
    for (const PendingFields& p : pending) {
        JsonFieldContext context;
        context.root = root;
        context.assets = assets;
        context.where = file + ": node '" + p.nodePath + "', " + p.source->type;
        context.filesBeingBuilt = &building;
        // Exceptions are caught per component, so one bad entry does not cost the others their
        // values.
        try {
            JsonFieldReader reader(p.source->fields, std::move(context));
            reader.Populate(*p.component);
        } catch (const std::exception& e) {
            LogError(file + ": node '" + p.nodePath + "', " + p.source->type + ": " + e.what());
        }
    }
    // When the file's root is inactive, the instance is returned without waking.
    root->SetActive(prefab.root.active);
    return root;
}

Json PrefabToJson(const GameObject& root, const PrefabWriteOptions& options) {
    return TreeWriter(root, options).Node(root);
}

} // namespace engine
