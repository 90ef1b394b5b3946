/*
 * Converts component fields between JSON and memory by acting as the visitor that a component's
 * Fields() list calls back. The reader runs that list twice over one document: the first pass
 * records a verdict per field name, Populate then walks the members to decide which are accepted,
 * and the second pass stores only those. Verdicts, accepted names and the current pass are state
 * shared by the visit methods, so these make sense only inside Populate. The writer needs one run
 * and collects its output in a JSON object. Both sides rely on the same value shapes, so what the
 * writer emits for vectors, colours, references and assets passes the reader's shape checks.
 */
#include "engine/assets/JsonFields.h"

#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/assets/ProjectPath.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

// The unsigned case comes first because the JSON library also reports unsigned numbers as
// integers, and reading one above INT64_MAX as signed would turn it negative. A number written
// with a fraction, even 1.0, is stored as floating point and refused.
bool ToInt64(const Json& j, int64_t& out) {
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(INT64_MAX)) return false;
        out = static_cast<int64_t>(u);
        return true;
    }
    if (!j.is_number_integer()) return false;
    out = j.get<int64_t>();
    return true;
}

bool ToFloat(const Json& j, float& out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    // The range is checked while the value is still a double, since converting a double beyond the
    // float range is undefined. 1e39 is a fine double but is refused here.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return false;
    out = static_cast<float>(d);
    return true;
}

bool FromJson(const Json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}
bool FromJson(const Json& j, int64_t& out) {
    return ToInt64(j, out);
}
bool FromJson(const Json& j, int& out) {
    int64_t v;
    // Going through 64 bits lets 3000000000 be refused instead of wrapping to a negative int.
    if (!ToInt64(j, v) || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}
bool FromJson(const Json& j, float& out) {
    return ToFloat(j, out);
}
bool FromJson(const Json& j, double& out) {
    if (!j.is_number()) return false;
    out = j.get<double>();
    return true;
}
bool FromJson(const Json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}
bool FromJson(const Json& j, Vector2& out) {
    return JsonToValue(j, out);
}
bool FromJson(const Json& j, Vector3& out) {
    return JsonToValue(j, out);
}
bool FromJson(const Json& j, Color& out) {
    return JsonToValue(j, out);
}
// One bad element fails the whole list and may leave `out` partly filled. Visit passes in a
// temporary, so the component's own list is not touched by that.
bool FromJson(const Json& j, std::vector<int>& out) {
    if (!j.is_array()) return false;
    out.clear();
    for (auto& e : j) {
        int v;
        if (!FromJson(e, v)) return false;
        out.push_back(v);
    }
    return true;
}
bool FromJson(const Json& j, std::vector<std::string>& out) {
    if (!j.is_array()) return false;
    out.clear();
    for (auto& e : j) {
        if (!e.is_string()) return false;
        out.push_back(e.get<std::string>());
    }
    return true;
}

// The text completes the log sentence "should be ..., not ..." in Populate. There is no general
// definition, so a new field type needs its own specialisation as well as a FromJson overload.
template <class T>
const char* Expected();
template <>
const char* Expected<bool>() {
    return "a boolean";
}
template <>
const char* Expected<int>() {
    return "a whole number that fits in 32 bits";
}
template <>
const char* Expected<int64_t>() {
    return "a whole number";
}
template <>
const char* Expected<float>() {
    return "a number";
}
template <>
const char* Expected<double>() {
    return "a number";
}
template <>
const char* Expected<std::string>() {
    return "a string";
}
template <>
const char* Expected<Vector2>() {
    return "[x, y]";
}
template <>
const char* Expected<Vector3>() {
    return "[x, y] or [x, y, z]";
}
template <>
const char* Expected<Color>() {
    return "[r, g, b, a] or \"#RRGGBB(AA)\"";
}
template <>
const char* Expected<std::vector<int>>() {
    return "an array of whole numbers";
}
template <>
const char* Expected<std::vector<std::string>>() {
    return "an array of strings";
}

// Checks only the shape, not whether the node exists. Members other than "node" and "component"
// make it fail, so a misspelt "component" is reported instead of silently pointing at the node.
// ResolveReference depends on this check when it reads "node" without testing for it.
bool IsReferenceJson(const Json& j) {
    if (j.is_null()) return true;
    if (!j.is_object() || !j.contains("node") || !j["node"].is_string()) return false;
    for (auto& [key, value] : j.items()) {
        if (key == "node") continue;
        if (key != "component" || !value.is_string()) return false;
    }
    return true;
}

// The size test refuses extra members. ResolveAsset reads "asset" unchecked on the strength of
// this.
bool IsAssetJson(const Json& j) {
    return j.is_null() || (j.is_object() && j.size() == 1 && j.contains("asset") && j["asset"].is_string());
}

bool IsListOf(const Json& j, bool (*element)(const Json&)) {
    if (!j.is_array()) return false;
    for (auto& e : j)
        if (!element(e)) return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

bool JsonToValue(const Json& j, Vector2& out) {
    if (!j.is_array() || j.size() != 2) return false;
    // Filled in a local first, so a bad second number leaves `out` as it was.
    Vector2 v;
    if (!ToFloat(j[0], v.x) || !ToFloat(j[1], v.y)) return false;
    out = v;
    return true;
}

bool JsonToValue(const Json& j, Vector3& out) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 3)) return false;
    Vector3 v;
    // With two numbers z keeps whatever a new Vector3 holds, not the caller's old z. Callers that
    // want another z for the short form must set it themselves, as the window file parser does for
    // scale.
    if (!ToFloat(j[0], v.x) || !ToFloat(j[1], v.y) || (j.size() == 3 && !ToFloat(j[2], v.z))) return false;
    out = v;
    return true;
}

bool JsonToValue(const Json& j, Color& out) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        float ch[4] = {1, 1, 1, 1};
        // Each step takes two digits, with i at 1, 3, 5 and, for nine characters, 7. "#FF8000"
        // gives 255/255 = 1, 128/255 (about 0.502) and 0, and alpha keeps its initial 1.
        for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
            int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
            if (hi < 0 || lo < 0) return false;
            ch[k] = static_cast<float>(hi * 16 + lo) / 255.f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
    Color c;
    if (!ToFloat(j[0], c.r) || !ToFloat(j[1], c.g) || !ToFloat(j[2], c.b) ||
        (j.size() == 4 && !ToFloat(j[3], c.a)))
        return false;
    out = c;
    return true;
}

double TidyFloat(float value) {
    if (!std::isfinite(value)) return value;
    char buf[64];
    // Without a precision, to_chars writes the fewest digits that identify this float, and parsing
    // them as a double gives the double nearest to that short text. The float 0.1 becomes "0.1"
    // and then the double 0.1, which the JSON library prints briefly. One byte is held back for
    // the terminator that strtod needs.
    auto res = std::to_chars(buf, buf + sizeof buf - 1, value);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}

Json ValueToJson(Vector2 v) {
    return Json::array({TidyFloat(v.x), TidyFloat(v.y)});
}
Json ValueToJson(Vector3 v) {
    return Json::array({TidyFloat(v.x), TidyFloat(v.y), TidyFloat(v.z)});
}
Json ValueToJson(Color c) {
    return Json::array({TidyFloat(c.r), TidyFloat(c.g), TidyFloat(c.b), TidyFloat(c.a)});
}

// Climbs from the target to the root, putting each name in front: for Bar inside Top inside the
// root the path grows from "Bar" to "Top/Bar". The root's own name is left out. Running past the
// topmost parent means the target lies outside the root.
std::optional<std::string> PathFromRoot(const GameObject* root, const GameObject* target) {
    if (!root || !target) return std::nullopt;
    std::string path;
    for (const GameObject* o = target; o != root; o = o->parent()) {
        if (!o) return std::nullopt;
        path = path.empty() ? o->name() : o->name() + "/" + path;
    }
    return path;
}

// ---- reading

JsonFieldReader::JsonFieldReader(const Json& fields, JsonFieldContext context)
    : fields_(fields), context_(std::move(context)) {}

bool JsonFieldReader::Populate(Component& component) {
    if (!fields_.is_object()) {
        LogError(context_.where + ": fields are not a JSON object");
        return false;
    }
    // Cleared so that a reader used for a second component does not carry over verdicts from the
    // first.
    verdicts_.clear();
    accepted_.clear();
    pass_ = Pass::Check;
    component.Fields(*this);

    bool complete = true;
    // Walks the document, not the field list, and stops at the first misfit. With members a, b, c
    // where b has the wrong type, only a is accepted, even if the component declares c before a.
    for (auto& [key, value] : fields_.items()) {
        auto it = verdicts_.find(key);
        if (it == verdicts_.end()) {
            LogWarning(context_.where + ": no field '" + key + "' (ignored)");
            continue;
        }
        if (!it->second.ok) {
            LogError(context_.where + ": field '" + key + "' should be " + it->second.expected + ", not " +
                     value.dump() + "; the fields after it are not read");
            complete = false;
            break;
        }
        accepted_[key] = true;
    }
    // Every accepted member has passed its shape check by now, so this pass stores values.
    // References that lead nowhere and assets that fail to load turn up only here; they are logged
    // but do not make the result false.
    pass_ = Pass::Apply;
    component.Fields(*this);
    return complete;
}

// The pointer leads into the caller's document, not to a copy. A null result means the member is
// absent, which differs from a member whose value is JSON null.
const Json* JsonFieldReader::Member(std::string_view name) const {
    auto it = fields_.find(std::string(name));
    return it == fields_.end() ? nullptr : &*it;
}

bool JsonFieldReader::Accepted(std::string_view name) const {
    return accepted_.count(name) != 0;
}

// `expected` is kept as a bare pointer until Populate logs it, so pass string literals.
void JsonFieldReader::Record(std::string_view name, bool ok, const char* expected) {
    auto it = verdicts_.find(name);
    if (it == verdicts_.end())
        verdicts_.emplace(std::string(name), Verdict{ok, expected});
    else if (!ok) // a name declared twice must suit both fields
        it->second = {false, expected};
}

// Shared body of the plain Field overloads. The value is converted in both passes into a
// temporary; the check pass keeps just the verdict, and the apply pass moves the value into the
// field. An absent member returns early, leaving no verdict and an unchanged field.
template <class T>
void JsonFieldReader::Visit(std::string_view name, T& v) {
    const Json* m = Member(name);
    if (!m) return;
    T value{};
    bool ok = FromJson(*m, value);
    if (pass_ == Pass::Check)
        Record(name, ok, Expected<T>());
    else if (ok && Accepted(name))
        v = std::move(value);
}

void JsonFieldReader::Field(std::string_view name, bool& v) {
    Visit(name, v);
}
void JsonFieldReader::Field(std::string_view name, int& v) {
    Visit(name, v);
}
void JsonFieldReader::Field(std::string_view name, int64_t& v) {
    Visit(name, v);
}
void JsonFieldReader::Field(std::string_view name, float& v) {
    Visit(name, v);
}
void JsonFieldReader::Field(std::string_view name, double& v) {
    Visit(name, v);
}
void JsonFieldReader::Field(std::string_view name, std::string& v) {
    Visit(name, v);
}
void JsonFieldReader::Field(std::string_view name, Vector2& v) {
    Visit(name, v);
}
void JsonFieldReader::Field(std::string_view name, Vector3& v) {
    Visit(name, v);
}
void JsonFieldReader::Field(std::string_view name, Color& v) {
    Visit(name, v);
}
void JsonFieldReader::Field(std::string_view name, std::vector<int>& v) {
    Visit(name, v);
}
void JsonFieldReader::Field(std::string_view name, std::vector<std::string>& v) {
    Visit(name, v);
}

// Takes a whole number as it stands, without comparing it to the list of names, or a name, which
// is turned into its position in that list.
void JsonFieldReader::EnumField(std::string_view name, int& v, std::span<const std::string_view> names) {
    const Json* m = Member(name);
    if (!m) return;
    int value = 0;
    bool ok = FromJson(*m, value);
    if (!ok && m->is_string()) {
        auto it = std::find(names.begin(), names.end(), m->get_ref<const std::string&>());
        ok = it != names.end();
        // The second of three names gives 1. An unknown name gives 3, one past the end, but `ok`
        // is false then and the value is not stored.
        value = static_cast<int>(it - names.begin());
    }
    if (pass_ == Pass::Check)
        Record(name, ok, "one of its value names or a whole number");
    else if (ok && Accepted(name))
        v = value;
}

// Finds the node by path, then offers it or one of its components to the slot, whose Set decides
// by its answer whether the kind fits. On success the slot is already filled when this returns; on
// failure the reason is logged and null returned. Without a root in the context, no path resolves.
Object* JsonFieldReader::ResolveReference(std::string_view field, const Json& ref, ObjectSlot& slot) const {
    const std::string& path = ref["node"].get_ref<const std::string&>();
    std::string where = context_.where + ": field '" + std::string(field) + "'";
    GameObject* node = context_.root ? context_.root->FindChild(path) : nullptr;
    if (!node) {
        LogError(where + ": no node '" + path + "'");
        return nullptr;
    }
    if (auto c = ref.find("component"); c != ref.end()) {
        const std::string& type = c->get_ref<const std::string&>();
        for (auto& comp : node->components())
            if (comp->type().name == type) {
                // The first component with the named type settles the matter: if the slot refuses
                // it, later ones of the same type are not tried.
                if (slot.Set(comp.get())) return comp.get();
                LogError(where + ": " + type + " on '" + path + "' is not a " + KindName(slot.TargetType()));
                return nullptr;
            }
        LogError(where + ": node '" + path + "' has no " + type);
        return nullptr;
    }
    // The node itself is offered first, so a slot that takes game objects gets the node and the
    // component search below is not reached.
    if (slot.Set(node)) return node;
    // A bare node reference in a component field means that node's first component of the kind.
    for (auto& comp : node->components())
        if (slot.Set(comp.get())) return comp.get();
    LogError(where + ": node '" + path + "' has no " + KindName(slot.TargetType()));
    return nullptr;
}

void JsonFieldReader::Reference(std::string_view name, ObjectSlot& slot) {
    const Json* m = Member(name);
    if (!m) return;
    if (pass_ == Pass::Check) {
        Record(name, IsReferenceJson(*m), "a reference {\"node\": path} or null");
        return;
    }
    if (!Accepted(name)) return;
    // An explicit null empties the slot, whereas a reference that cannot be resolved goes through
    // the other branch, is logged and does not reset it.
    if (m->is_null())
        slot.Set(nullptr);
    else
        ResolveReference(name, *m, slot);
}

void JsonFieldReader::ReferenceList(std::string_view name, size_t& count,
                                    const std::function<ObjectSlot&(size_t)>& at) {
    const Json* m = Member(name);
    if (!m) return;
    if (pass_ == Pass::Check) {
        Record(name, IsListOf(*m, IsReferenceJson), "an array of references");
        return;
    }
    if (!Accepted(name)) return;
    count = m->size();
    for (size_t i = 0; i < count; ++i) {
        ObjectSlot& slot = at(i);
        // A failed element becomes null instead of being dropped, so the others keep their
        // positions: if the second of three is missing, the list still has three entries.
        if ((*m)[i].is_null() || !ResolveReference(name, (*m)[i], slot)) slot.Set(nullptr);
    }
}

AssetPtr JsonFieldReader::ResolveAsset(std::string_view field, const Json& ref,
                                       const std::type_info& kind) const {
    const std::string& path = ref["asset"].get_ref<const std::string&>();
    AssetSource* source = context_.assets ? context_.assets : CurrentAssetSource();
    std::string where = context_.where + ": field '" + std::string(field) + "'";
    if (!source) {
        LogError(where + ": no asset source to load " + path);
        return nullptr;
    }
    if (const auto* building = context_.filesBeingBuilt) {
        // Tested before Load, because loading the file again is what would start the endless
        // nesting. The chain in the message begins at the repeated file: while A and then B are
        // being built, a field in B naming A logs "A -> B -> A".
        auto at = std::find(building->begin(), building->end(), path);
        if (at != building->end()) {
            std::string chain;
            for (auto it = at; it != building->end(); ++it)
                chain += *it + " -> ";
            LogError(where + ": " + path + " is a template of itself (" + chain + path + "); left out");
            return nullptr;
        }
    }
    AssetPtr asset = source->Load(path, kind);
    if (!asset) LogError(where + ": " + KindName(kind) + " " + path + " did not load");
    return asset;
}

void JsonFieldReader::AssetField(std::string_view name, AssetSlot& slot) {
    const Json* m = Member(name);
    if (!m) return;
    if (pass_ == Pass::Check) {
        Record(name, IsAssetJson(*m), "an asset {\"asset\": path} or null");
        return;
    }
    if (!Accepted(name)) return;
    if (m->is_null()) {
        slot.Set(nullptr);
        return;
    }
    // When the asset cannot be had, the slot is not touched and ResolveAsset has already logged
    // why. AssetList differs: there a failed element is set to null to hold its place.
    if (AssetPtr a = ResolveAsset(name, *m, slot.Kind())) slot.Set(std::move(a));
}

void JsonFieldReader::AssetList(std::string_view name, size_t& count,
                                const std::function<AssetSlot&(size_t)>& at) {
    const Json* m = Member(name);
    if (!m) return;
    if (pass_ == Pass::Check) {
        Record(name, IsListOf(*m, IsAssetJson), "an array of assets");
        return;
    }
    if (!Accepted(name)) return;
    count = m->size();
    for (size_t i = 0; i < count; ++i) {
        AssetSlot& slot = at(i);
        slot.Set((*m)[i].is_null() ? nullptr : ResolveAsset(name, (*m)[i], slot.Kind()));
    }
}

// ---- writing

Json JsonFieldWriter::Write(Component& component, const GameObject* root) {
    JsonFieldWriter w(root);
    component.Fields(w);
    // `fields` is a member of the local writer, not a local itself, so without the move it would
    // be copied.
    return std::move(w.fields);
}

void JsonFieldWriter::Field(std::string_view name, bool& v) {
    fields[std::string(name)] = v;
}
void JsonFieldWriter::Field(std::string_view name, int& v) {
    fields[std::string(name)] = v;
}
void JsonFieldWriter::Field(std::string_view name, int64_t& v) {
    fields[std::string(name)] = v;
}
void JsonFieldWriter::Field(std::string_view name, float& v) {
    // Stored through TidyFloat because the JSON number is a double, and a plain widening would
    // show the float's rounding error in the digits.
    fields[std::string(name)] = TidyFloat(v);
}
void JsonFieldWriter::Field(std::string_view name, double& v) {
    fields[std::string(name)] = v;
}
void JsonFieldWriter::Field(std::string_view name, std::string& v) {
    fields[std::string(name)] = v;
}
void JsonFieldWriter::Field(std::string_view name, Vector2& v) {
    fields[std::string(name)] = ValueToJson(v);
}
void JsonFieldWriter::Field(std::string_view name, Vector3& v) {
    fields[std::string(name)] = ValueToJson(v);
}
namespace {
// "#RRGGBB(AA)" when each channel is exactly what the reader makes of two hex digits.
std::optional<std::string> HexColor(Color c) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex = "#";
    const float channels[] = {c.r, c.g, c.b, c.a};
    for (int i = 0; i < 4; ++i) {
        float f = channels[i];
        // Written as a negated range test so that NaN, which fails every comparison, is refused
        // too.
        if (!(f >= 0 && f <= 1)) return std::nullopt;
        int k = static_cast<int>(std::lround(f * 255.f));
        // Repeats the reader's division to see whether the hex form would give back the same
        // float. For 0.5, 127.5 rounds to 128 and 128/255 is about 0.502, so the colour is written
        // as floats instead.
        if (static_cast<float>(k) / 255.f != f) return std::nullopt;
        // Full alpha is left off, since the reader assumes 1 for the six-digit form.
        if (i == 3 && k == 255) break;
        hex += kDigits[k / 16];
        hex += kDigits[k % 16];
    }
    return hex;
}
} // namespace

void JsonFieldWriter::Field(std::string_view name, Color& v) {
    if (auto hex = HexColor(v))
        fields[std::string(name)] = *hex;
    else
        fields[std::string(name)] = ValueToJson(v);
}
void JsonFieldWriter::EnumField(std::string_view name, int& v, std::span<const std::string_view> names) {
    // A value without a name is written as a number, which the reader also accepts, so it is not
    // lost.
    if (v >= 0 && static_cast<size_t>(v) < names.size())
        fields[std::string(name)] = std::string(names[static_cast<size_t>(v)]);
    else
        fields[std::string(name)] = v;
}
void JsonFieldWriter::Field(std::string_view name, std::vector<int>& v) {
    fields[std::string(name)] = v;
}
void JsonFieldWriter::Field(std::string_view name, std::vector<std::string>& v) {
    fields[std::string(name)] = v;
}

// A component is located through its game object and adds its type name, so that reading picks
// that type and not merely the first component that fits the slot. Two components of one type on a
// node give the same JSON, and reading it finds the first.
Json JsonFieldWriter::ReferenceJson(const Object* target) const {
    if (!target) return nullptr;
    const GameObject* node = dynamic_cast<const GameObject*>(target);
    const Component* comp = nullptr;
    if (!node) {
        comp = dynamic_cast<const Component*>(target);
        node = comp ? comp->gameObject() : nullptr;
    }
    auto path = PathFromRoot(root_, node);
    if (!path) return nullptr;
    Json j = Json::object();
    j["node"] = *path;
    if (comp) j["component"] = comp->type().name;
    return j;
}

void JsonFieldWriter::Reference(std::string_view name, ObjectSlot& slot) {
    fields[std::string(name)] = ReferenceJson(slot.Get());
}

void JsonFieldWriter::ReferenceList(std::string_view name, size_t& count,
                                    const std::function<ObjectSlot&(size_t)>& at) {
    Json list = Json::array();
    // Null targets are written as null entries, which keeps the list's length and order.
    for (size_t i = 0; i < count; ++i)
        list.push_back(ReferenceJson(at(i).Get()));
    fields[std::string(name)] = std::move(list);
}

namespace {
Json AssetJson(const AssetPtr& a) {
    // An asset without a path has nothing the reader could load it by, so it is written as null.
    if (!a || a->path.empty()) return nullptr;
    return Json{{"asset", a->path}};
}
} // namespace

void JsonFieldWriter::AssetField(std::string_view name, AssetSlot& slot) {
    fields[std::string(name)] = AssetJson(slot.Get());
}

void JsonFieldWriter::AssetList(std::string_view name, size_t& count,
                                const std::function<AssetSlot&(size_t)>& at) {
    Json list = Json::array();
    for (size_t i = 0; i < count; ++i)
        list.push_back(AssetJson(at(i).Get()));
    fields[std::string(name)] = std::move(list);
}

} // namespace engine
