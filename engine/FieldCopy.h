/*
 * Copies fields in two passes over the same Fields() function: FieldCapture appends each source
 * value to a flat list, and FieldApply reads that list back in the same order into the copy. Names
 * are ignored, so values match by position alone, and both components must list the same fields in
 * the same sequence. References are re-pointed as they are applied; one outside the map keeps its
 * target.
 */
#pragma once
// Field visitors that copy one component's fields onto another of the same type, re-pointing
// references through a map (used by Instantiate).

#include "engine/Fields.h"

#include <unordered_map>
#include <variant>

namespace engine {

using FieldValue = std::variant<bool, int, int64_t, float, double, std::string, Vector2, Vector3, Color,
                                std::vector<int>, std::vector<std::string>, Object*, std::vector<Object*>, AssetPtr,
                                std::vector<AssetPtr>>;

// Enums need no override here: FieldVisitor passes them on as ints. Assets are stored as shared
// pointers, so the copy shares the asset and does not duplicate it.
class FieldCapture final : public FieldVisitor {
public:
    std::vector<FieldValue> values;

    void Field(std::string_view, bool& v) override { values.emplace_back(v); }
    void Field(std::string_view, int& v) override { values.emplace_back(v); }
    void Field(std::string_view, int64_t& v) override { values.emplace_back(v); }
    void Field(std::string_view, float& v) override { values.emplace_back(v); }
    void Field(std::string_view, double& v) override { values.emplace_back(v); }
    void Field(std::string_view, std::string& v) override { values.emplace_back(v); }
    void Field(std::string_view, Vector2& v) override { values.emplace_back(v); }
    void Field(std::string_view, Vector3& v) override { values.emplace_back(v); }
    void Field(std::string_view, Color& v) override { values.emplace_back(v); }
    void Field(std::string_view, std::vector<int>& v) override { values.emplace_back(v); }
    void Field(std::string_view, std::vector<std::string>& v) override { values.emplace_back(v); }
    // Holds the bare target pointer, not the handle, so the target must stay alive until the
    // values are applied.
    void Reference(std::string_view, ObjectSlot& slot) override { values.emplace_back(slot.Get()); }
    void ReferenceList(std::string_view, size_t& count,
                       const std::function<ObjectSlot&(size_t)>& at) override {
        std::vector<Object*> list;
        for (size_t i = 0; i < count; ++i)
            list.push_back(at(i).Get());
        values.emplace_back(std::move(list));
    }
    void AssetField(std::string_view, AssetSlot& slot) override { values.emplace_back(slot.Get()); }
    void AssetList(std::string_view, size_t& count, const std::function<AssetSlot&(size_t)>& at) override {
        std::vector<AssetPtr> list;
        for (size_t i = 0; i < count; ++i) list.push_back(at(i).Get());
        values.emplace_back(std::move(list));
    }
    using FieldVisitor::Field;
};

// Good for one pass, since next_ only moves forward. It keeps references to the values and the
// map, so both must outlive it.
class FieldApply final : public FieldVisitor {
public:
    FieldApply(const std::vector<FieldValue>& values, const std::unordered_map<const Object*, Object*>& remap)
        : values_(values), remap_(remap) {}

    void Field(std::string_view, bool& v) override { Take(v); }
    void Field(std::string_view, int& v) override { Take(v); }
    void Field(std::string_view, int64_t& v) override { Take(v); }
    void Field(std::string_view, float& v) override { Take(v); }
    void Field(std::string_view, double& v) override { Take(v); }
    void Field(std::string_view, std::string& v) override { Take(v); }
    void Field(std::string_view, Vector2& v) override { Take(v); }
    void Field(std::string_view, Vector3& v) override { Take(v); }
    void Field(std::string_view, Color& v) override { Take(v); }
    void Field(std::string_view, std::vector<int>& v) override { Take(v); }
    void Field(std::string_view, std::vector<std::string>& v) override { Take(v); }
    void Reference(std::string_view, ObjectSlot& slot) override {
        // Starts as null: when no value is taken, the reference is cleared.
        Object* o = nullptr;
        Take(o);
        slot.Set(Remap(o));
    }
    void ReferenceList(std::string_view, size_t& count,
                       const std::function<ObjectSlot&(size_t)>& at) override {
        std::vector<Object*> list;
        Take(list);
        // Set before the first at(i) call, which grows the target list to this count. An empty
        // source list makes no such call, and FieldVisitor::Field then cuts the target to empty.
        count = list.size();
        for (size_t i = 0; i < count; ++i)
            at(i).Set(Remap(list[i]));
    }
    void AssetField(std::string_view, AssetSlot& slot) override {
        AssetPtr a;
        Take(a);
        slot.Set(std::move(a));
    }
    void AssetList(std::string_view, size_t& count, const std::function<AssetSlot&(size_t)>& at) override {
        std::vector<AssetPtr> list;
        Take(list);
        count = list.size();
        for (size_t i = 0; i < count; ++i) at(i).Set(list[i]);
    }
    using FieldVisitor::Field;

private:
    template <class T>
    void Take(T& out) {
        if (next_ >= values_.size()) return;
        // A value of another type leaves the field as it was but is still passed over, so the
        // fields after it keep their places.
        if (auto* v = std::get_if<T>(&values_[next_])) out = *v;
        ++next_;
    }
    Object* Remap(Object* o) const {
        auto it = remap_.find(o);
        return it == remap_.end() ? o : it->second;
    }
    const std::vector<FieldValue>& values_;
    const std::unordered_map<const Object*, Object*>& remap_;
    size_t next_ = 0;
};

} // namespace engine
