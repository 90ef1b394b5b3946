#include "engine/ui/UISystem.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

#include <algorithm>

namespace engine {

UISystem& UISystem::Get() { return Runtime::Current().Singleton<UISystem>(); }

UISystem::UISystem() : nullDevice_(std::make_unique<NullRenderDevice>()) {
    device_ = nullDevice_.get();
    auto& rt = Runtime::Current();
    layoutHook_ = rt.AddPhaseHook(Phase::Layout, [this] { Layout(); });
    renderHook_ = rt.AddPhaseHook(Phase::Render, [this] { Render(); });
}

UISystem::~UISystem() {
    if (!Runtime::Exists()) return;
    Runtime::Current().RemovePhaseHook(layoutHook_);
    Runtime::Current().RemovePhaseHook(renderHook_);
}

LayoutSizes GetLayoutSizes(GameObject* go, bool horizontal) {
    LayoutSizes s;
    go->ForEachComponent<ILayoutElement>([&](ILayoutElement* e, Component* c) {
        if (!c->isActiveAndEnabled()) return;
        s.min = std::max(s.min, horizontal ? e->minWidth() : e->minHeight());
        s.preferred = std::max(s.preferred, horizontal ? e->preferredWidth() : e->preferredHeight());
        s.flexible = std::max(s.flexible, horizontal ? e->flexibleWidth() : e->flexibleHeight());
    });
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

namespace {

void FindRootCanvases(GameObject* go, std::vector<Canvas*>& out) {
    if (!go->activeInHierarchy()) return;
    if (auto* c = go->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) {
        out.push_back(c);
        return;
    }
    for (auto& ch : go->children()) FindRootCanvases(ch.get(), out);
}

void LayoutInputs(GameObject* go, bool horizontal) {
    for (auto& ch : go->children())
        if (ch->activeSelf()) LayoutInputs(ch.get(), horizontal);
    go->ForEachComponent<ILayoutElement>([horizontal](ILayoutElement* e, Component* c) {
        if (!c->isActiveAndEnabled()) return;
        if (horizontal)
            e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    });
}

void LayoutApply(GameObject* go, bool horizontal) {
    go->ForEachComponent<LayoutController>([horizontal](LayoutController* l, Component*) {
        if (!l->isActiveAndEnabled()) return;
        if (horizontal)
            l->SetLayoutHorizontal();
        else
            l->SetLayoutVertical();
    });
    for (auto& ch : go->children())
        if (ch->activeSelf()) LayoutApply(ch.get(), horizontal);
}

std::optional<Rect> Intersect(std::optional<Rect> a, Rect b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
    return Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

} // namespace

void UISystem::Layout() {
    auto& screen = Screen::Get();
    std::vector<Canvas*> roots;
    for (auto& r : Runtime::Current().roots()) FindRootCanvases(r.get(), roots);
    for (Canvas* c : roots) {
        if (c->renderMode != Canvas::RenderMode::WorldSpace) {
            auto* scaler = c->gameObject()->GetComponent<CanvasScaler>();
            float s = scaler ? scaler->ScaleFor(screen.width, screen.height) : 1.f;
            if (s <= 0) s = 1;
            c->SetScaleFactor(s);
            auto* t = c->transform();
            t->anchorMin = t->anchorMax = t->pivot = {0.5f, 0.5f};
            t->sizeDelta = {screen.width / s, screen.height / s};
        }
        LayoutInputs(c->gameObject(), true);
        LayoutApply(c->gameObject(), true);
        LayoutInputs(c->gameObject(), false);
        LayoutApply(c->gameObject(), false);
    }
}

Vector2 UISystem::ScreenToCanvas(Canvas* root, Vector2 px) {
    Rect r = root->transform()->rect();
    float s = root->scaleFactor();
    return {r.x + px.x / s, r.y + r.height - px.y / s};
}

Vector2 UISystem::CanvasToScreen(Canvas* root, Vector2 p) {
    Rect r = root->transform()->rect();
    float s = root->scaleFactor();
    return {(p.x - r.x) * s, (r.y + r.height - p.y) * s};
}

Vector2 UISystem::WorldToScreen(GameObject* go, Vector2 world) {
    Canvas* c = go->GetComponentInParent<Canvas>(true);
    if (!c) return world;
    Canvas* root = c->rootCanvas();
    Vector2 local = root->transform()->InverseTransformPoint(world);
    return CanvasToScreen(root, local);
}

void UISystem::Collect(GameObject* go, Canvas* root, float alpha, std::optional<Rect> clip, bool blocks,
                       bool interactable, std::vector<std::pair<int, std::vector<DrawnGraphic>>>& layers,
                       int layerIndex) {
    if (!go->activeSelf()) return;
    if (auto* cg = go->GetComponent<CanvasGroup>(); cg && cg->isActiveAndEnabled()) {
        if (cg->ignoreParentGroups) {
            alpha = cg->alpha;
            blocks = cg->blocksRaycasts;
            interactable = cg->interactable;
        } else {
            alpha *= cg->alpha;
            blocks = blocks && cg->blocksRaycasts;
            interactable = interactable && cg->interactable;
        }
    }
    if (auto* c = go->GetComponent<Canvas>(); c && c != root && c->isActiveAndEnabled() && c->overrideSorting) {
        layers.push_back({c->sortingOrder, {}});
        layerIndex = static_cast<int>(layers.size()) - 1;
    }
    if (auto* m = go->GetComponent<RectMask2D>(); m && m->isActiveAndEnabled()) {
        Vector2 corners[4];
        go->transform()->GetWorldCorners(corners);
        Vector2 a = WorldToScreen(go, corners[1]), b = WorldToScreen(go, corners[3]);
        clip = Intersect(clip, Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
    }
    go->ForEachComponent<Graphic>([&](Graphic* g, Component*) {
        if (g->isActiveAndEnabled())
            layers[static_cast<size_t>(layerIndex)].second.push_back({g, root, clip, blocks, interactable, alpha});
    });
    for (size_t i = 0; i < go->children().size(); ++i)
        Collect(go->children()[i].get(), root, alpha, clip, blocks, interactable, layers, layerIndex);
}

void UISystem::Render() {
    auto& screen = Screen::Get();
    std::vector<Canvas*> roots;
    for (auto& r : Runtime::Current().roots()) FindRootCanvases(r.get(), roots);
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });

    std::vector<std::pair<int, std::vector<DrawnGraphic>>> layers;
    for (Canvas* root : roots) {
        layers.push_back({root->sortingOrder, {}});
        Collect(root->gameObject(), root, 1.f, std::nullopt, true, true, layers, static_cast<int>(layers.size()) - 1);
    }
    std::stable_sort(layers.begin(), layers.end(), [](auto& a, auto& b) { return a.first < b.first; });

    drawn_.clear();
    for (auto& [order, list] : layers) drawn_.insert(drawn_.end(), list.begin(), list.end());
    for (size_t i = 0; i < drawn_.size(); ++i) drawn_[i].graphic->depth = static_cast<int>(i);

    device_->BeginFrame(screen.width, screen.height, clearColor);
    lastVertices_ = 0;
    DrawBatch batch;
    auto flush = [&] {
        if (!batch.indices.empty()) device_->Draw(batch);
        batch.vertices.clear();
        batch.indices.clear();
    };
    for (size_t gi = 0; gi < drawn_.size(); ++gi) {
        Graphic* g = drawn_[gi].graphic.Get();
        const VertexHelper& mesh = g->GetMesh();
        if (mesh.currentIndexCount() == 0) continue;
        Canvas* root = drawn_[gi].rootCanvas.Get();
        Affine2D toCanvas = root->transform()->WorldMatrix().Inverse() * g->transform()->WorldMatrix();
        // CanvasToScreen with the root's rect and scale taken once for the graphic.
        const Rect rootRect = root->transform()->rect();
        const float scale = root->scaleFactor();
        Color tint = g->rendererColor;
        tint.a *= drawn_[gi].alpha;
        // A white tint leaves the vertex colours as they are (a byte through float and back is exact).
        const bool untinted = tint.r == 1 && tint.g == 1 && tint.b == 1 && tint.a == 1;
        TexturePtr main = g->mainTexture();
        TexturePtr emoji = g->material ? g->material->emojiTexture : nullptr;
        bool gray = g->material && g->material->grayscale;
        const auto& verts = mesh.vertices();
        const auto& idx = mesh.indices();
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            const UIVertex* tri[3] = {&verts[static_cast<size_t>(idx[t])], &verts[static_cast<size_t>(idx[t + 1])],
                                      &verts[static_cast<size_t>(idx[t + 2])]};
            bool isEmoji = emoji && tri[0]->uv0 == Vector2{} && tri[1]->uv0 == Vector2{} && tri[2]->uv0 == Vector2{};
            TexturePtr tex = isEmoji ? emoji : main;
            if (tex != batch.texture || gray != batch.grayscale || drawn_[gi].clip.has_value() != batch.clip.has_value() ||
                (batch.clip && !(*batch.clip == *drawn_[gi].clip))) {
                flush();
                batch.texture = tex;
                batch.grayscale = gray;
                batch.clip = drawn_[gi].clip;
            }
            for (const UIVertex* v : tri) {
                Vector2 local = toCanvas.Apply(v->position.xy());
                Vector2 p{(local.x - rootRect.x) * scale, (rootRect.y + rootRect.height - local.y) * scale};
                Vector2 uv = isEmoji ? v->uv1 : v->uv0;
                Color32 out = v->color;
                if (!untinted) {
                    Color c = v->color.ToColor();
                    out = Color32::From({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
                }
                batch.indices.push_back(static_cast<int>(batch.vertices.size()));
                batch.vertices.push_back({p.x, p.y, out.r, out.g, out.b, out.a, uv.x, uv.y});
            }
            lastVertices_ += 3;
        }
    }
    flush();
    device_->EndFrame();
}

std::vector<Graphic*> UISystem::Raycast(Vector2 px) const {
    std::vector<Graphic*> hits;
    for (size_t i = drawn_.size(); i-- > 0;) {
        const DrawnGraphic& d = drawn_[i];
        Graphic* g = d.graphic.Get();
        Canvas* root = d.rootCanvas.Get();
        if (!g || !root || !g->raycastTarget || !d.blocksRaycasts || !g->isActiveAndEnabled()) continue;
        if (d.clip && !d.clip->Contains(px)) continue;
        Vector2 canvasPoint = ScreenToCanvas(root, px);
        Vector2 world = root->transform()->TransformPoint(canvasPoint);
        Vector2 local = g->transform()->InverseTransformPoint(world);
        if (!g->transform()->rect().Contains(local)) continue;
        if (!g->IsRaycastLocationValid(world)) continue;
        hits.push_back(g);
    }
    return hits;
}

} // namespace engine
