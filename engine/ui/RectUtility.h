#pragma once
// Screen pixels (device screen, y downward) against UI rectangles.

#include "engine/Math.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;

// The root canvas `go` is drawn under, or none.
Canvas* RootCanvasOf(const GameObject* go);
// A screen point in the local space of `rect`; false (local untouched) when it is under no canvas.
bool ScreenPointToLocalPoint(const RectTransform* rect, Vector2 screenPx, Vector2& local);
bool RectContainsScreenPoint(const RectTransform* rect, Vector2 screenPx);
// The screen bounds of the rectangle: x, y of the top-left corner, in pixels.
Rect ScreenRectOf(const RectTransform* rect);

} // namespace engine
