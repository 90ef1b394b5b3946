/*
 * Turns the text of a window file into a PrefabAsset: a tree of plain node records, with nothing
 * instantiated. Parse reads the JSON under a nesting limit and hands the root to a PrefabParser,
 * whose Node method calls Rect and Component for a node's parts and itself for its children. The
 * first malformed value logs one error naming the node and unwinds the whole parse through false
 * returns, while unknown members only cause warnings. A caller therefore gets a complete tree or
 * null.
 */
#include "engine/assets/PrefabAsset.h"

#include "engine/JsonText.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/assets/JsonFields.h"

#include <cfloat>
#include <climits>
#include <cmath>

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

// Deeper trees than this are taken for damage, not for a window.
constexpr int kMaxDepth = 200;

class PrefabParser {
public:
    explicit PrefabParser(std::string_view path) : path_(path) {}

    // Fills `out` from one node and everything below it. Members may come in any order, and those
    // left out keep the record's defaults. `at` is the slash-separated path used in messages, and
    // the root has depth 0.
    bool Node(const Json& j, PrefabNode& out, const std::string& at, int depth) {
        if (depth > kMaxDepth) return Fail(at, "nodes are nested too deeply");
        if (!j.is_object()) return Fail(at, "a node must be a JSON object");
        for (auto& [key, value] : j.items()) {
            if (key == "name") {
                if (!value.is_string()) return Fail(at, "\"name\" must be a string");
                out.name = value.get<std::string>();
            } else if (key == "active") {
                if (!value.is_boolean()) return Fail(at, "\"active\" must be true or false");
                out.active = value.get<bool>();
            } else if (key == "layer") {
                if (value.is_string()) {
                    auto layer = LayerByName(value.get<std::string>());
                    if (!layer) return Fail(at, "no layer named \"" + value.get<std::string>() + "\"");
                    out.layer = *layer;
                } else {
                    // Numbers above the signed 64-bit range come out negative from get, so the
                    // first comparison refuses them as well. The later read as int is then within
                    // range.
                    if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 31)
                        return Fail(at, "\"layer\" must be a layer name or a number from 0 to 31");
                    out.layer = value.get<int>();
                }
            } else if (key == "rect") {
                if (!Rect(value, out.rect, at)) return false;
            } else if (key == "components") {
                if (!value.is_array()) return Fail(at, "\"components\" must be an array");
                for (auto& c : value) {
                    out.components.emplace_back();
                    if (!Component(c, out.components.back(), at)) return false;
                }
            } else if (key == "children") {
                if (!value.is_array()) return Fail(at, "\"children\" must be an array");
                // Room for all children is made at once, so finished subtrees are not moved as
                // siblings are added.
                out.children.reserve(value.size());
                for (auto& c : value) {
                    out.children.emplace_back();
                    PrefabNode& child = out.children.back();
                    // The child's name is looked up ahead of parsing it, because an error may come
                    // before its "name" member, or the child may not be an object at all. A
                    // nameless child of Top shows as "Top/?".
                    std::string childAt = at + "/" +
                                          (c.is_object() && c.contains("name") && c["name"].is_string()
                                               ? c["name"].get<std::string>()
                                               : "?");
                    if (!Node(c, child, childAt, depth + 1)) return false;
                }
            } else {
                LogWarning(Where(at) + ": unknown member \"" + key + "\" (ignored)");
            }
        }
        return true;
    }

    bool Failed() const { return failed_; }

private:
    bool Rect(const Json& j, PrefabRect& r, const std::string& at) {
        if (!j.is_object()) return Fail(at, "\"rect\" must be an object");
        for (auto& [key, value] : j.items()) {
            // Stores into the optional only after a successful conversion, so a rect member
            // missing from the file stays unset and can be told apart from one given as zero.
            auto vec2 = [&](std::optional<Vector2>& slot) {
                Vector2 v;
                if (!JsonToValue(value, v)) return Fail(at, "rect \"" + key + "\" must be [x, y]");
                slot = v;
                return true;
            };
            if (key == "anchorMin") {
                if (!vec2(r.anchorMin)) return false;
            } else if (key == "anchorMax") {
                if (!vec2(r.anchorMax)) return false;
            } else if (key == "pivot") {
                if (!vec2(r.pivot)) return false;
            } else if (key == "sizeDelta") {
                if (!vec2(r.sizeDelta)) return false;
            } else if (key == "anchoredPosition") {
                Vector3 v;
                if (!JsonToValue(value, v))
                    return Fail(at, "rect \"anchoredPosition\" must be [x, y] or [x, y, z]");
                r.anchoredPosition = v.xy();
                // The z position is set only when the file gives a third number; [10, 20] leaves
                // it unset.
                if (value.size() == 3) r.positionZ = v.z;
            } else if (key == "scale") {
                Vector3 v{1, 1, 1};
                if (!JsonToValue(value, v)) return Fail(at, "rect \"scale\" must be [x, y, z]");
                // JsonToValue replaces the whole vector, so the ones it started with do not
                // survive and z must be put back for the short form. [2, 2] becomes a scale of 2,
                // 2, 1.
                if (value.size() == 2) v.z = 1;
                r.scale = v;
            } else if (key == "rotation") {
                // The size is compared as a double before narrowing, as a value beyond the float
                // range could not be converted.
                if (!value.is_number() || std::fabs(value.get<double>()) > FLT_MAX)
                    return Fail(at, "rect \"rotation\" must be a number");
                r.rotation = value.get<float>();
            } else {
                LogWarning(Where(at) + ": unknown rect member \"" + key + "\" (ignored)");
            }
        }
        return true;
    }

    bool Component(const Json& j, PrefabComponent& c, const std::string& at) {
        if (!j.is_object()) return Fail(at, "a component must be a JSON object");
        // Looked up before the loop because the messages below name the type, wherever the member
        // stands in the object.
        auto type = j.find("type");
        if (type == j.end() || !type->is_string() || type->get_ref<const std::string&>().empty())
            return Fail(at, "a component needs a \"type\" name");
        c.type = type->get<std::string>();
        for (auto& [key, value] : j.items()) {
            if (key == "type") continue;
            if (key == "enabled") {
                if (!value.is_boolean()) return Fail(at, c.type + " \"enabled\" must be true or false");
                c.enabled = value.get<bool>();
            } else if (key == "fields") {
                if (!value.is_object()) return Fail(at, c.type + " \"fields\" must be an object");
                // Kept as raw JSON. Which fields exist and what types they take is not checked
                // here, so a wrong field value does not fail the window file.
                c.fields = value;
            } else {
                LogWarning(Where(at) + ": " + c.type + ": unknown member \"" + key + "\" (ignored)");
            }
        }
        return true;
    }

    std::string Where(const std::string& at) const { return std::string(path_) + ": node '" + at + "'"; }

    // Returns false so that callers can report and leave in one statement. Callers further up pass
    // the false on without logging, which keeps it to one error per file.
    bool Fail(const std::string& at, const std::string& why) {
        LogError("malformed window file " + std::string(path_) + ": node '" + at + "': " + why);
        failed_ = true;
        return false;
    }

    // A view, not a copy: the parser must not outlive the text it was given. Parse keeps it as a
    // local, within the life of its own argument.
    std::string_view path_;
    bool failed_ = false;
};

} // namespace

std::shared_ptr<PrefabAsset> PrefabAsset::Parse(std::string_view text, std::string_view path) {
    Json j;
    try {
        // Each node level is two JSON levels (the node and its children list), plus its fields.
        j = ParseJsonText<Json>(text, 2 * kMaxDepth + 16);
    } catch (const std::exception& e) {
        LogError("malformed window file " + std::string(path) + ": " + e.what());
        return nullptr;
    }
    auto prefab = std::make_shared<PrefabAsset>();
    PrefabParser parser(path);
    // The root's name is read ahead for messages only, and Node checks and stores it properly. A
    // root without a usable name appears as an empty path.
    std::string rootName =
        j.is_object() && j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
    // On failure the half-filled asset is released with its last pointer and is not seen by the
    // caller.
    if (!parser.Node(j, prefab->root, rootName, 0)) return nullptr;
    prefab->path = std::string(path);
    return prefab;
}

} // namespace engine
