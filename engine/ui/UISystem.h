#pragma once
// The UI's per-frame work: sizes the root canvases to the screen, runs the layout pass, and
// builds the draw list in drawing order, which is also the order hit tests walk (reversed).

#include "engine/Math.h"
#include "engine/Handle.h"
#include "engine/render/RenderDevice.h"

#include <memory>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class GameObject;

// One graphic as drawn in the last frame.
struct DrawnGraphic {
    Handle<Graphic> graphic;
    Handle<Canvas> rootCanvas;
    std::optional<Rect> clip;  // screen pixels
    bool blocksRaycasts = true;
    bool interactable = true;
    float alpha = 1;  // of the canvas groups above it
};

class UISystem {
public:
    static UISystem& Get();
    UISystem();
    ~UISystem();

    // The device that draws the frame; the null device by default (and again for none).
    void SetDevice(RenderDevice* device) { device_ = device ? device : nullDevice_.get(); }
    RenderDevice* device() { return device_; }
    Color clearColor{0.93f, 0.90f, 0.83f, 1};

    void Layout();
    void Render();

    // Screen pixels (y downward) to a root canvas's local space, and back.
    static Vector2 ScreenToCanvas(Canvas* root, Vector2 screenPx);
    static Vector2 CanvasToScreen(Canvas* root, Vector2 local);
    // A world point of a UI object in screen pixels.
    static Vector2 WorldToScreen(GameObject* go, Vector2 world);

    // The graphics hit at a screen point, top-most first: active, raycast targets, inside their
    // rectangle and clip, under canvas groups that block raycasts.
    std::vector<Graphic*> Raycast(Vector2 screenPx) const;
    const std::vector<DrawnGraphic>& drawOrder() const { return drawn_; }
    size_t lastVertexCount() const { return lastVertices_; }

private:
    void Collect(GameObject* go, Canvas* root, float alpha, std::optional<Rect> clip, bool blocks, bool interactable,
                 std::vector<std::pair<int, std::vector<DrawnGraphic>>>& layers, int layerIndex);
    RenderDevice* device_;
    std::unique_ptr<NullRenderDevice> nullDevice_;
    std::vector<DrawnGraphic> drawn_;
    size_t lastVertices_ = 0;
    int layoutHook_ = 0, renderHook_ = 0;
};

} // namespace engine
