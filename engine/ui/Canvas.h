#pragma once
// Canvases: roots of UI drawing, sized to the screen through their scaler. Canvas groups fade
// and block whole subtrees; rect masks clip them.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // A nested canvas with its own sorting draws in the order of sortingOrder among the others.
    bool overrideSorting = false;
    int sortingOrder = 0;

    void Fields(FieldVisitor& v) override;
    // A canvas is drawn by the UI system, which starts with the first canvas.
    void Awake() override;

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Logical units to screen pixels.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float s) { scaleFactor_ = s; }

private:
    float scaleFactor_ = 1;
};

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{640, 1136};
    // 0 matches the width, 1 the height, in between a blend (on a logarithmic scale).
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // for ConstantPixelSize

    void Fields(FieldVisitor& v) override;
    // The scale for a screen of this pixel size.
    float ScaleFor(int screenWidth, int screenHeight) const;
};

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    void Fields(FieldVisitor& v) override;
};

// Clips the graphics below it to its rectangle.
class RectMask2D : public Component {};

} // namespace engine
