#pragma once
// A window file (".prefab"): a JSON node tree with rect values, components by type name and their
// field values. Parsing checks the tree's shape; field values are checked against each
// component's Fields() when an instance is made. The format is described in docs/window-files.md.

#include "engine/Asset.h"
#include "engine/Math.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Rect values given in the file; the rest keep the transform's defaults.
struct PrefabRect {
    std::optional<Vector2> anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    std::optional<float> positionZ; // the third value of "anchoredPosition"
    std::optional<Vector3> scale;
    std::optional<float> rotation; // degrees around z
};

struct PrefabComponent {
    std::string type;
    bool enabled = true;
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
};

struct PrefabNode {
    std::string name;
    bool active = true;
    int layer = 0;
    PrefabRect rect;
    std::vector<PrefabComponent> components;
    std::vector<PrefabNode> children;
};

class PrefabAsset final : public Asset {
public:
    PrefabNode root;

    // None (error logged, naming `path`) for text that is not a window file.
    static std::shared_ptr<PrefabAsset> Parse(std::string_view text, std::string_view path);
};

using PrefabPtr = std::shared_ptr<PrefabAsset>;

// Builds the file's tree under `parent` (a scene root when none) with nothing awake, applies the
// fields, resolves node references inside the new tree and asset references through `assets` (the
// current asset source when none), then activates it: active objects run Awake and OnEnable
// before this returns. The root is named after the file's root node plus "(Clone)". An unknown
// component type is logged and skipped. Returns the root.
GameObject* Instantiate(const PrefabAsset& prefab, GameObject* parent = nullptr,
                        AssetSource* assets = nullptr);

struct PrefabWriteOptions {
    // Leaves out what loading would give anyway: a node's active and layer 0, a transform's own
    // values, a component's enabled, and each field equal to that of a new component of its type.
    // Off, every member is written (a full dump, to compare trees by).
    bool leaveOutDefaults = true;
};

// A live tree in the window-file format (for dumps and tools); references inside `root` become
// paths, anything else null.
nlohmann::ordered_json PrefabToJson(const GameObject& root, const PrefabWriteOptions& options = {});

// The text of a window file: one member per line, nested blocks indented by two, a number array
// always on one line and any other array or object on one line when it fits; whole numbers
// without ".0"; non-ASCII text as it is; a final newline.
std::string WindowFileText(const nlohmann::ordered_json& tree);

} // namespace engine
