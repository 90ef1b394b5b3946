/*
 * Builds a graphic's mesh lazily: changes mark it dirty and run the registered callbacks, and the
 * next GetMesh fills it through OnPopulateMesh, then hands it to the enabled mesh effects.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Graphic::Fields(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
    v.Field("material", material);
}

void Graphic::SetVerticesDirty() {
    dirty_ = true;
    for (size_t i = 0; i < dirtyCallbacks_.size(); ++i) {
        auto fn = dirtyCallbacks_[i].second;  // a callback may register more
        if (fn) fn();
    }
}

int Graphic::RegisterDirtyVerticesCallback(std::function<void()> fn) {
    int id = nextCallbackId_++;
    dirtyCallbacks_.emplace_back(id, std::move(fn));
    return id;
}

void Graphic::UnregisterDirtyVerticesCallback(int id) {
    std::erase_if(dirtyCallbacks_, [id](auto& e) { return e.first == id; });
}

const VertexHelper& Graphic::GetMesh() {
    Rect r = transform()->rect();
    // Size and pivot fix the local rectangle, so a change in either forces a rebuild; a mere move
    // keeps the cached mesh.
    if (r.size() != lastSize_ || transform()->pivot != lastPivot_) dirty_ = true;
    if (!dirty_) return mesh_;
    // Cleared before building, so that a SetVerticesDirty made during the build survives until the
    // next call.
    dirty_ = false;
    lastSize_ = r.size();
    lastPivot_ = transform()->pivot;
    mesh_.Clear();
    OnPopulateMesh(mesh_);
    for (auto* effect : gameObject()->GetComponents<MeshEffect>())
        if (effect->enabled()) effect->ModifyMesh(mesh_);
    return mesh_;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    Rect r = transform()->rect();
    Color32 c = Color32::From(color);
    // The edge at y + height gets v = 0 and the edge at y gets v = 1.
    UIVertex q[4] = {{{r.x, r.y + r.height, 0}, c, {0, 0}, {}},
                     {{r.x + r.width, r.y + r.height, 0}, c, {1, 0}, {}},
                     {{r.x + r.width, r.y, 0}, c, {1, 1}, {}},
                     {{r.x, r.y, 0}, c, {0, 1}, {}}};
    vh.AddQuad(q);
}

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(true); }

} // namespace engine
