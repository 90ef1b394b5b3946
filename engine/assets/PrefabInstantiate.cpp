#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/assets/JsonFields.h"
#include "engine/assets/PrefabAsset.h"

#include <exception>

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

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
        Build(child, cgo, nodePath.empty() ? child.name : nodePath + "/" + child.name, file, pending);
    }
}

Json RectJson(const RectTransform& t) {
    Json r = Json::object();
    r["anchorMin"] = ValueToJson(t.anchorMin);
    r["anchorMax"] = ValueToJson(t.anchorMax);
    r["pivot"] = ValueToJson(t.pivot);
    r["sizeDelta"] = ValueToJson(t.sizeDelta);
    Json pos = ValueToJson(t.anchoredPosition);
    if (t.positionZ != 0) pos.push_back(TidyFloat(t.positionZ));
    r["anchoredPosition"] = std::move(pos);
    r["scale"] = ValueToJson(t.localScale);
    r["rotation"] = TidyFloat(t.localRotationZ);
    return r;
}

Json NodeJson(const GameObject& go, const GameObject& root) {
    Json n = Json::object();
    n["name"] = go.name();
    n["active"] = go.activeSelf();
    n["layer"] = go.layer;
    n["rect"] = RectJson(*go.transform());
    Json comps = Json::array();
    for (auto& c : go.components()) {
        if (c.get() == go.transform() || c->IsDestroyPending()) continue;
        Json cj = Json::object();
        cj["type"] = c->type().name;
        cj["enabled"] = c->enabled();
        cj["fields"] = JsonFieldWriter::Write(*c, &root);
        comps.push_back(std::move(cj));
    }
    if (!comps.empty()) n["components"] = std::move(comps);
    Json children = Json::array();
    for (auto& ch : go.children())
        if (!ch->IsDestroyPending()) children.push_back(NodeJson(*ch, root));
    if (!children.empty()) n["children"] = std::move(children);
    return n;
}

} // namespace

GameObject* Instantiate(const PrefabAsset& prefab, GameObject* parent, AssetSource* assets) {
    const std::string file = prefab.path.empty() ? std::string("window file") : prefab.path;
    GameObject* root = GameObject::Create(prefab.root.name + "(Clone)", parent);
    root->SetActive(false);
    std::vector<PendingFields> pending;
    Build(prefab.root, root, "", file, pending);

    // Fields go in once every object exists, so references may point anywhere in the tree.
    for (const PendingFields& p : pending) {
        JsonFieldContext context;
        context.root = root;
        context.assets = assets;
        context.where = file + ": node '" + p.nodePath + "', " + p.source->type;
        try {
            JsonFieldReader reader(p.source->fields, std::move(context));
            reader.Populate(*p.component);
        } catch (const std::exception& e) {
            LogError(file + ": node '" + p.nodePath + "', " + p.source->type + ": " + e.what());
        }
    }
    root->SetActive(prefab.root.active);
    return root;
}

Json PrefabToJson(const GameObject& root) {
    return NodeJson(root, root);
}

} // namespace engine
