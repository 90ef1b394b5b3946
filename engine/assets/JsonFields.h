#pragma once
// Component fields to and from JSON through the component's Fields() list, for window files, dumps
// and tools. Reading applies members in document order: a missing member keeps the field's
// default, a member of the wrong type is logged and ends the populate (the members before it stay
// applied), and a member no field takes is logged and passed over.
//
// Values: booleans, numbers and strings as themselves; vectors as [x, y] or [x, y, z]; colours as
// [r, g, b, a] floats (a optional) or "#RRGGBB" / "#RRGGBBAA"; enums by name (a number is read too,
// and an enum declared without names is written as one); references as
// {"node": "A/B"} or {"node": "A", "component": "Button"}; assets as {"asset": "Assets/Res/…"};
// none as null.

#include "engine/Asset.h"
#include "engine/Fields.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameObject;

struct JsonFieldContext {
    // Node references are paths from this object ("" is the object itself); none: unresolvable.
    GameObject* root = nullptr;
    // Asset references load through this source; none: the current asset source.
    AssetSource* assets = nullptr;
    // Names the component in log lines ("Assets/Res/UI/Home.prefab: node 'Top/Bar', Image").
    std::string where;
    // Window files whose instances are being built, outermost first. An asset field naming one of
    // them is refused: its template would instantiate itself again without end.
    const std::vector<std::string>* filesBeingBuilt = nullptr;
};

class JsonFieldReader final : public FieldVisitor {
public:
    // `fields` is read in place and must outlive the reader.
    JsonFieldReader(const nlohmann::ordered_json& fields, JsonFieldContext context);
    JsonFieldReader(nlohmann::ordered_json&& fields, JsonFieldContext context) = delete;

    // Applies the fields to `component`; false when a member of the wrong type ended it early.
    bool Populate(Component& component);

    void Field(std::string_view name, bool& v) override;
    void Field(std::string_view name, int& v) override;
    void Field(std::string_view name, int64_t& v) override;
    void Field(std::string_view name, float& v) override;
    void Field(std::string_view name, double& v) override;
    void Field(std::string_view name, std::string& v) override;
    void Field(std::string_view name, Vector2& v) override;
    void Field(std::string_view name, Vector3& v) override;
    void Field(std::string_view name, Color& v) override;
    void Field(std::string_view name, std::vector<int>& v) override;
    void Field(std::string_view name, std::vector<std::string>& v) override;
    void EnumField(std::string_view name, int& v, std::span<const std::string_view> names) override;
    void Reference(std::string_view name, ObjectSlot& slot) override;
    void ReferenceList(std::string_view name, size_t& count,
                       const std::function<ObjectSlot&(size_t)>& at) override;
    void AssetField(std::string_view name, AssetSlot& slot) override;
    void AssetList(std::string_view name, size_t& count,
                   const std::function<AssetSlot&(size_t)>& at) override;
    using FieldVisitor::Field;

private:
    // The first pass only checks each member against its field's type, so that the cut made by a
    // wrong member follows the document's order, not the order the fields are declared in.
    enum class Pass { Check, Apply };
    struct Verdict {
        bool ok;
        const char* expected;
    };

    template <class T>
    void Visit(std::string_view name, T& v);
    const nlohmann::ordered_json* Member(std::string_view name) const;
    bool Accepted(std::string_view name) const;
    void Record(std::string_view name, bool ok, const char* expected);
    Object* ResolveReference(std::string_view field, const nlohmann::ordered_json& ref,
                             ObjectSlot& slot) const;
    AssetPtr ResolveAsset(std::string_view field, const nlohmann::ordered_json& ref,
                          const std::type_info& kind) const;

    const nlohmann::ordered_json& fields_;
    JsonFieldContext context_;
    Pass pass_ = Pass::Check;
    std::map<std::string, Verdict, std::less<>> verdicts_;
    std::map<std::string, bool, std::less<>> accepted_;
};

class JsonFieldWriter final : public FieldVisitor {
public:
    // References are written as paths from `root`; a target outside it, or none, as null. Colours
    // that 8-bit channels give exactly are written "#RRGGBB(AA)", others as float arrays.
    explicit JsonFieldWriter(const GameObject* root = nullptr) : root_(root) {}

    // The component's fields in declaration order.
    static nlohmann::ordered_json Write(Component& component, const GameObject* root = nullptr);

    nlohmann::ordered_json fields = nlohmann::ordered_json::object();

    void Field(std::string_view name, bool& v) override;
    void Field(std::string_view name, int& v) override;
    void Field(std::string_view name, int64_t& v) override;
    void Field(std::string_view name, float& v) override;
    void Field(std::string_view name, double& v) override;
    void Field(std::string_view name, std::string& v) override;
    void Field(std::string_view name, Vector2& v) override;
    void Field(std::string_view name, Vector3& v) override;
    void Field(std::string_view name, Color& v) override;
    void Field(std::string_view name, std::vector<int>& v) override;
    void Field(std::string_view name, std::vector<std::string>& v) override;
    void EnumField(std::string_view name, int& v, std::span<const std::string_view> names) override;
    void Reference(std::string_view name, ObjectSlot& slot) override;
    void ReferenceList(std::string_view name, size_t& count,
                       const std::function<ObjectSlot&(size_t)>& at) override;
    void AssetField(std::string_view name, AssetSlot& slot) override;
    void AssetList(std::string_view name, size_t& count,
                   const std::function<AssetSlot&(size_t)>& at) override;
    using FieldVisitor::Field;

private:
    nlohmann::ordered_json ReferenceJson(const Object* target) const;
    const GameObject* root_;
};

// Value conversions shared by field files and window files; false when `j` is not of that shape.
bool JsonToValue(const nlohmann::ordered_json& j, Vector2& out);
bool JsonToValue(const nlohmann::ordered_json& j, Vector3& out);
bool JsonToValue(const nlohmann::ordered_json& j, Color& out);
nlohmann::ordered_json ValueToJson(Vector2 v);
nlohmann::ordered_json ValueToJson(Vector3 v);
nlohmann::ordered_json ValueToJson(Color c);

// A float as the shortest decimal that reads back as the same float, so dumps say 0.1, not
// 0.10000000149011612.
double TidyFloat(float value);

// The path of `target` from `root` ("" for the root itself), none when it is not inside it.
std::optional<std::string> PathFromRoot(const GameObject* root, const GameObject* target);

} // namespace engine
