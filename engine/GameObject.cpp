/*
 * Owns the tree of objects and their components through unique_ptr, with roots held by the
 * Runtime, and drives the components' Awake, OnEnable and OnDisable. Changes of activity or
 * parent, and new components, end in RefreshActivation or RefreshComponent, which compare what a
 * component should be with its flags and make the calls that are due. While building_ is set on an
 * object or an ancestor, these calls are held back. Instantiate relies on that: it clones the
 * tree, copies fields, attaches the clone, and only then lets it wake.
 */
#include "engine/GameObject.h"

#include "engine/FieldCopy.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <algorithm>

namespace engine {

namespace {
// Splits at the first slash: "Window/Panel/Title" gives "Window" with rest "Panel/Title". With no
// slash the whole path comes back and rest is empty. Both are views into the caller's text.
std::string_view FirstSegment(std::string_view path, std::string_view& rest) {
    auto slash = path.find('/');
    if (slash == std::string_view::npos) {
        rest = {};
        return path;
    }
    rest = path.substr(slash + 1);
    return path.substr(0, slash);
}
} // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    auto t = std::make_unique<RectTransform>();
    t->gameObject_ = this;
    t->type_ = &ComponentRegistry::Get().TypeOf<RectTransform>();
    // Marked as already awake and started, since RefreshComponent passes over the transform and
    // makes no lifecycle call for it.
    t->awoken_ = t->started_ = true;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children and components die with their owner; their handles turn into "destroyed" markers.
    children_.clear();
    // One at a time, in order, each out of the list before it dies: a dying component that looks
    // up its siblings finds only live ones.
    tearingDown_ = true;
    while (!components_.empty()) {
        auto first = std::move(components_.front());
        components_.erase(components_.begin());
        first.reset();
    }
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    if (parent)
        parent->AdoptChild(std::move(go));
    else
        Runtime::Current().AddRoot(std::move(go));
    return raw;
}

GameObject* GameObject::FindRoot(std::string_view name) {
    for (auto& r : Runtime::Current().roots())
        if (r->name_ == name && !r->IsDestroyPending()) return r.get();
    return nullptr;
}

GameObject* GameObject::Find(std::string_view path) {
    std::string_view rest;
    std::string_view first = FirstSegment(path, rest);
    for (auto& r : Runtime::Current().roots()) {
        if (r->name_ != first || !r->activeSelf_) continue;
        // A root whose path fails or ends at an inactive object does not end the search: the next
        // root of the same name is tried.
        GameObject* found = rest.empty() ? r.get() : r->FindChild(rest);
        if (found && found->activeInHierarchy()) return found;
    }
    return nullptr;
}

bool GameObject::IsBuilding() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o->building_) return true;
    return false;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_ || o->building_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActivation();
}

void GameObject::RefreshComponent(Component* c, bool objectActive) {
    if (c == transform_) return;
    Runtime& rt = Runtime::Current();
    // Awake needs only an active object: it runs once even when the component itself is disabled,
    // which holds back just OnEnable.
    if (objectActive && !c->awoken_) {
        c->awoken_ = true;
        Guarded("Awake", [c] { c->Awake(); });
        objectActive = activeInHierarchy(); // Awake may have deactivated the object
    }
    bool want = objectActive && c->enabled_ && !c->IsDestroyPending();
    if (want && !c->live_) {
        // The flag is set before the callback, so a callback that toggles the object or component
        // again meets the new state and does not enter the same branch twice.
        c->live_ = true;
        rt.RegisterLive(c);
        Guarded("OnEnable", [c] { c->OnEnable(); });
    } else if (!want && c->live_) {
        c->live_ = false;
        ++c->routineGeneration_;
        rt.UnregisterLive(c);
        Guarded("OnDisable", [c] { c->OnDisable(); });
    }
}

void GameObject::RefreshActivation() {
    if (IsBuilding()) return;
    // Indexed loops, with the size and activity read afresh each turn, because the callbacks may
    // add components or children, or switch the object off.
    for (size_t i = 0; i < components_.size(); ++i)
        RefreshComponent(components_[i].get(), activeInHierarchy());
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->RefreshActivation();
}

void GameObject::Attach(std::unique_ptr<Component> c, const ComponentType& type) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->type_ = &type;
    components_.push_back(std::move(c));
    // Owner, type and list are all in place before the component can wake, so its Awake can use
    // them.
    ComponentsChanged();
    if (!IsBuilding()) RefreshComponent(raw, activeInHierarchy());
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const ComponentType* type = ComponentRegistry::Get().Find(typeName);
    if (!type) {
        LogError("unknown component type: " + std::string(typeName));
        return nullptr;
    }
    auto c = type->create();
    Component* raw = c.get();
    // On an active object Awake, and OnEnable if the component is enabled, have already run when
    // this returns.
    Attach(std::move(c), *type);
    return raw;
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index].get();
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : Runtime::Current().roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : Runtime::Current().roots_;
    int cur = GetSiblingIndex();
    if (cur < 0) return;
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (index == cur) return;
    // The index is the final position: moving A to 2 in A B C D leaves B C D, then gives B C A D.
    auto self = std::move(list[cur]);
    list.erase(list.begin() + cur);
    list.insert(list.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() {
    const auto& list = parent_ ? parent_->children_ : Runtime::Current().roots_;
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

// An empty path gives this object itself. Each step takes the first child of that name, without
// going back to try a namesake when a later segment is missing.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        std::string_view rest;
        std::string_view seg = FirstSegment(path, rest);
        const GameObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name_ == seg) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = rest;
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const {
    std::string p = name_;
    for (const GameObject* o = parent_; o; o = o->parent_)
        p = o->name_ + "/" + p;
    return p;
}

std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    if (!parent_) return Runtime::Current().TakeRoot(this);
    auto& list = parent_->children_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == this) {
            auto self = std::move(*it);
            list.erase(it);
            parent_ = nullptr;
            return self;
        }
    return nullptr;
}

// An index below 0 or past the last child appends. Nothing is woken here; SetParent and
// Instantiate refresh activation once the move is complete.
void GameObject::AdoptChild(std::unique_ptr<GameObject> child, int index) {
    child->parent_ = this;
    if (index < 0 || index >= childCount())
        children_.push_back(std::move(child));
    else
        children_.insert(children_.begin() + index, std::move(child));
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf counts the object itself, so this also refuses making it its own parent.
    if (parent && parent->IsChildOf(this)) {
        LogError("SetParent: " + name_ + " cannot become a child of its own descendant");
        return;
    }
    // Read while still under the old parent, to be put back once the new one is in place.
    Vector3 world = transform_->position();
    auto self = DetachFromParent();
    if (!self) return;
    if (parent)
        parent->AdoptChild(std::move(self));
    else
        Runtime::Current().AddRoot(std::move(self));
    if (worldPositionStays) transform_->SetPosition(world);
    RefreshActivation();
}

// Built without lifecycle calls; everything wakes once the whole tree and its fields are in place.
GameObject* Instantiate(GameObject* original, GameObject* parent, bool worldPositionStays) {
    if (!original || !original->liveness()->alive) {
        LogError("Instantiate: the original is missing");
        return nullptr;
    }
    std::unordered_map<const Object*, Object*> map;
    std::vector<std::pair<Component*, Component*>> pairs;
    // The whole tree must be in the map before any field is copied, or a reference to a part
    // cloned later would still point into the original.
    std::unique_ptr<GameObject> clone = GameObject::CloneTree(original, map, pairs);
    clone->building_ = true;
    clone->name_ = original->name() + "(Clone)";
    for (auto& [src, dst] : pairs) {
        FieldCapture capture;
        src->Fields(capture);
        FieldApply apply(capture.values, map);
        dst->Fields(apply);
    }
    GameObject* raw = clone.get();
    Vector3 world = original->transform()->position();
    if (parent)
        parent->AdoptChild(std::move(clone));
    else
        Runtime::Current().AddRoot(std::move(clone));
    if (worldPositionStays) raw->transform()->SetPosition(world);
    // Must come before the refresh: RefreshActivation returns at once while the flag is set.
    raw->building_ = false;
    raw->RefreshActivation();
    return raw;
}

std::unique_ptr<GameObject> GameObject::CloneTree(const GameObject* src,
                                                  std::unordered_map<const Object*, Object*>& map,
                                                  std::vector<std::pair<Component*, Component*>>& pairs) {
    std::unique_ptr<GameObject> dst(new GameObject(src->name_));
    dst->activeSelf_ = src->activeSelf_;
    dst->layer = src->layer;
    map[src] = dst.get();
    map[src->transform_] = dst->transform_;
    // The GameObject constructor already made a transform, so it is only mapped and paired for its
    // fields, and the loop below skips the source's.
    pairs.emplace_back(src->transform_, dst->transform_);
    for (auto& c : src->components_) {
        if (c.get() == src->transform_ || c->IsDestroyPending()) continue;
        auto copy = c->type().create();
        copy->gameObject_ = dst.get();
        copy->type_ = c->type_;
        copy->enabled_ = c->enabled_;
        map[c.get()] = copy.get();
        pairs.emplace_back(c.get(), copy.get());
        // Added directly, not with Attach, which could wake the component before its fields are
        // copied, since building_ is not set yet.
        dst->components_.push_back(std::move(copy));
        dst->ComponentsChanged();
    }
    for (auto& ch : src->children_) {
        if (ch->IsDestroyPending()) continue;
        dst->AdoptChild(CloneTree(ch.get(), map, pairs));
    }
    return dst;
}

} // namespace engine
