#pragma once
// A node of the scene tree: name, active flag, layer, transform, owned children and components.

#include "engine/Component.h"
#include "engine/ComponentQueries.h"
#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject final : public Object {
public:
    // Creates an active object under `parent`, or as a scene root. The parent (or the scene) owns it.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // The first scene root of that name, or none.
    static GameObject* FindRoot(std::string_view name);
    // Finds "a/b/c" from the scene roots, active objects only (like the engine's global find).
    static GameObject* Find(std::string_view path);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer = 0;
    bool dontDestroyOnLoad = false;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    RectTransform* transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const GameObject* ancestor) const;
    // A descendant by a path of child names, "a/b"; inactive objects included.
    GameObject* FindChild(std::string_view path) const;
    // Path from the scene root, "root/a/b".
    std::string Path() const;

    template <class T>
    T* AddComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        Attach(std::move(c), ComponentRegistry::Get().TypeOf<T>());
        return raw;
    }
    // By registered type name; nullptr (and an error logged) for an unknown name.
    Component* AddComponent(std::string_view typeName);

    template <class T>
    T* GetComponent() const {
        for (const auto& m : Query<T>())
            if (!m.component->IsDestroyPending()) return static_cast<T*>(m.as);
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& m : Query<T>()) out.push_back(static_cast<T*>(m.as));
        return out;
    }
    // Calls fn(T*, Component*) for each component that is a T, in order, as GetComponents lists them;
    // fn may add components or look others up.
    template <class T, class F>
    void ForEachComponent(F&& fn) const {
        // A copy: what fn does to the object may change the kept answers.
        constexpr size_t kInline = 8;
        auto found = Query<T>();
        const bool more = found.size() > kInline;
        ComponentQueries::Match list[kInline];
        const size_t n = std::min(found.size(), kInline);
        std::copy_n(found.begin(), n, list);
        for (size_t i = 0; i < n; ++i) fn(static_cast<T*>(list[i].as), list[i].component);
        // Past the copy (rare): asked again at each step.
        for (size_t i = kInline; more; ++i) {
            auto again = Query<T>();
            if (i >= again.size()) break;
            fn(static_cast<T*>(again[i].as), again[i].component);
        }
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (!includeInactive && !o->activeInHierarchy()) continue;
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

private:
    friend class Runtime;
    friend class Component;
    friend GameObject* Instantiate(GameObject*, GameObject*, bool);
    explicit GameObject(std::string name);
    static std::unique_ptr<GameObject> CloneTree(const GameObject* src,
                                                 std::unordered_map<const Object*, Object*>& map,
                                                 std::vector<std::pair<Component*, Component*>>& pairs);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& m : Query<T>()) out.push_back(static_cast<T*>(m.as));
        for (auto& ch : children_)
            ch->CollectInChildren(out, includeInactive);
    }

    template <class T>
    std::span<const ComponentQueries::Match> Query() const {
        // While the object is destroyed its list empties one by one: nothing is kept.
        if (tearingDown_) queries_.Clear();
        return queries_.Find(detail::ComponentQueryId<T>(), &detail::CastComponent<T>, components_);
    }
    // Every change to the list of components goes through here.
    void ComponentsChanged() { queries_.Clear(); }

    void Attach(std::unique_ptr<Component> c, const ComponentType& type);
    // Brings every component of this subtree in line with its active state (Awake, OnEnable, OnDisable).
    void RefreshActivation();
    void RefreshComponent(Component* c, bool objectActive);
    bool IsBuilding() const;
    std::unique_ptr<GameObject> DetachFromParent();
    void AdoptChild(std::unique_ptr<GameObject> child, int index = -1);

    std::string name_;
    bool activeSelf_ = true;
    bool building_ = false; // a clone under construction: no lifecycle calls yet
    GameObject* parent_ = nullptr;
    RectTransform* transform_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable ComponentQueries queries_;
    bool tearingDown_ = false;
};

// Clones a live tree: objects, components and field values; references inside the tree point
// into the clone, references outside keep their target. The clone's root is named "<name>(Clone)".
GameObject* Instantiate(GameObject* original, GameObject* parent = nullptr, bool worldPositionStays = false);

template <class T>
T* Instantiate(T* component, GameObject* parent = nullptr) {
    GameObject* root = Instantiate(component->gameObject(), parent, false);
    return root ? root->GetComponent<T>() : nullptr;
}

} // namespace engine
