/*
 * Lets one list of fields serve both reading and writing: each field is passed by reference, and
 * the visitor decides which way the value goes. Templates turn typed handles, asset pointers and
 * enums into a few untyped virtual calls, so a visitor need not know the concrete types. Slots
 * wrap the field itself, not a copy, and check the dynamic type on Set. For lists, a visitor that
 * changes the length sets the count first and then asks for slots one by one.
 */
#pragma once
// The serialized field list of a component. One Fields() function serves loading window
// files, cloning live trees and debug dumps.

#include "engine/Asset.h"
#include "engine/Handle.h"
#include "engine/Math.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

class Object;

// A reference field seen without its static type.
class ObjectSlot {
public:
    virtual ~ObjectSlot() = default;
    virtual Object* Get() const = 0;
    // Points the field at the object; false (field unchanged) when it is of another kind.
    virtual bool Set(Object* target) = 0;
    virtual const std::type_info& TargetType() const = 0;
};

template <class T>
class HandleSlot final : public ObjectSlot {
public:
    explicit HandleSlot(Handle<T>& h) : h_(h) {}
    Object* Get() const override { return h_.Get(); }
    // Null is accepted whatever T is and clears the field; otherwise the dynamic cast decides, so
    // an object of a class derived from T also fits.
    bool Set(Object* target) override {
        if (!target) {
            h_ = nullptr;
            return true;
        }
        if (auto* t = dynamic_cast<T*>(target)) {
            h_ = t;
            return true;
        }
        return false;
    }
    const std::type_info& TargetType() const override { return typeid(T); }

private:
    // A reference to the component's own field: the slot must not be used after that field is gone
    // or has moved in a vector resize.
    Handle<T>& h_;
};

// An asset field seen without its static type.
class AssetSlot {
public:
    virtual ~AssetSlot() = default;
    virtual AssetPtr Get() const = 0;
    // False (field unchanged) when the asset is of another kind.
    virtual bool Set(AssetPtr asset) = 0;
    virtual const std::type_info& Kind() const = 0;
};

template <class T>
class AssetPtrSlot final : public AssetSlot {
public:
    explicit AssetPtrSlot(std::shared_ptr<T>& p) : p_(p) {}
    AssetPtr Get() const override { return p_; }
    bool Set(AssetPtr asset) override {
        if (!asset) {
            p_.reset();
            return true;
        }
        auto t = std::dynamic_pointer_cast<T>(asset);
        if (!t) return false;
        p_ = std::move(t);
        return true;
    }
    const std::type_info& Kind() const override { return typeid(T); }

private:
    std::shared_ptr<T>& p_;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Field(std::string_view name, bool& v) = 0;
    virtual void Field(std::string_view name, int& v) = 0;
    virtual void Field(std::string_view name, int64_t& v) = 0;
    virtual void Field(std::string_view name, float& v) = 0;
    virtual void Field(std::string_view name, double& v) = 0;
    virtual void Field(std::string_view name, std::string& v) = 0;
    virtual void Field(std::string_view name, Vector2& v) = 0;
    virtual void Field(std::string_view name, Vector3& v) = 0;
    virtual void Field(std::string_view name, Color& v) = 0;
    virtual void Field(std::string_view name, std::vector<int>& v) = 0;
    virtual void Field(std::string_view name, std::vector<std::string>& v) = 0;
    virtual void Reference(std::string_view name, ObjectSlot& slot) = 0;
    // A list of references; `count` is resized by readers before the slots are visited.
    virtual void ReferenceList(std::string_view name, size_t& count,
                               const std::function<ObjectSlot&(size_t)>& at) = 0;
    virtual void AssetField(std::string_view name, AssetSlot& slot) = 0;
    virtual void AssetList(std::string_view name, size_t& count, const std::function<AssetSlot&(size_t)>& at) = 0;

    // Chosen for shared pointers to Asset types only. The slot lives on the stack, so a visitor
    // must not keep it after the call.
    template <class T>
        requires std::is_base_of_v<Asset, T>
    void Field(std::string_view name, std::shared_ptr<T>& p) {
        AssetPtrSlot<T> slot(p);
        AssetField(name, slot);
    }

    template <class T>
        requires std::is_base_of_v<Asset, T>
    void Field(std::string_view name, std::vector<std::shared_ptr<T>>& list) {
        size_t count = list.size();
        std::vector<AssetPtrSlot<T>> slots;
        auto at = [&](size_t i) -> AssetSlot& {
            // Growth waits until a slot is asked for. With 1 element and count set to 3, at(0)
            // resizes to 3 and builds three slots, which at(1) and at(2) then reuse.
            if (list.size() < count) list.resize(count);
            // Resizing may move the elements, and the slots refer to them, so the slots are
            // rebuilt when the sizes differ.
            if (slots.size() != list.size()) {
                slots.clear();
                slots.reserve(list.size());
                for (auto& p : list) slots.emplace_back(p);
            }
            return slots[i];
        };
        AssetList(name, count, at);
        // Covers what at() does not: cutting 3 elements down to a count of 1, or a count of 0 with
        // no slot asked for.
        if (list.size() != count) list.resize(count);
    }

    template <class T>
    void Field(std::string_view name, Handle<T>& h) {
        HandleSlot<T> slot(h);
        Reference(name, slot);
    }

    template <class T>
    void Field(std::string_view name, std::vector<Handle<T>>& list) {
        size_t count = list.size();
        std::vector<HandleSlot<T>> slots;
        // Works as the asset list above: sizes are brought in line before a slot is returned, so
        // the index must be below count.
        auto at = [&](size_t i) -> ObjectSlot& {
            if (list.size() < count) list.resize(count);
            if (slots.size() != list.size()) {
                slots.clear();
                slots.reserve(list.size());
                for (auto& h : list)
                    slots.emplace_back(h);
            }
            return slots[i];
        };
        ReferenceList(name, count, at);
        if (list.size() != count) list.resize(count);
    }

    // An enum whose values are 0, 1, 2… named `names` in that order: window files write the name
    // and read the name or the number. Visitors that need no names see a plain int.
    virtual void EnumField(std::string_view name, int& v, std::span<const std::string_view> names) {
        (void)names;
        Field(name, v);
    }

    template <class E>
    requires std::is_enum_v<E>
    void Enum(std::string_view name, E& e) {
        // Goes through a local int, since an enum cannot bind to int&; the visitor's result is
        // cast back afterwards.
        int v = static_cast<int>(e);
        Field(name, v);
        e = static_cast<E>(v);
    }

    template <class E>
    requires std::is_enum_v<E>
    void Enum(std::string_view name, E& e, std::span<const std::string_view> names) {
        int v = static_cast<int>(e);
        EnumField(name, v, names);
        e = static_cast<E>(v);
    }
    // The list's backing array lives until the call ends, so a span over it is valid here but must
    // not be kept.
    template <class E>
    requires std::is_enum_v<E>
    void Enum(std::string_view name, E& e, std::initializer_list<std::string_view> names) {
        Enum(name, e, std::span<const std::string_view>(names.begin(), names.size()));
    }
};

} // namespace engine
