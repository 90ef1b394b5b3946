#pragma once
// Taps and drags on UI objects for game tests: the pointer goes through engine::Input and the
// real frame loop, exactly as a player's finger would.

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/UISystem.h"

namespace testsupport {

// The centre of the object's rectangle in device-screen pixels (y downward).
inline engine::Vector2 ScreenCenterOf(engine::GameObject* go) {
    return engine::ScreenRectOf(go->transform()).center();
}

// Whether the top-most hit at a screen point is `go` or something under it.
inline bool HitsObject(engine::GameObject* go, engine::Vector2 px) {
    auto hits = engine::UISystem::Get().Raycast(px);
    return !hits.empty() && (hits.front()->gameObject() == go || hits.front()->gameObject()->IsChildOf(go));
}

inline void PointerDown(engine::Vector2 px) {
    engine::Input::Get().PushPointer(engine::PointerInput::Kind::Down, px);
}
inline void PointerMove(engine::Vector2 px) {
    engine::Input::Get().PushPointer(engine::PointerInput::Kind::Move, px);
}
inline void PointerUp(engine::Vector2 px) {
    engine::Input::Get().PushPointer(engine::PointerInput::Kind::Up, px);
}

// Presses and releases at a screen point, whatever lies there: a frame before, one with the press
// and one with the release.
inline void TapAt(engine::Vector2 px) {
    auto& rt = engine::Runtime::Current();
    rt.RunFrame();
    PointerDown(px);
    rt.RunFrame();
    PointerUp(px);
    rt.RunFrame();
}

// Presses and releases at the object's centre: one frame to lay out and draw, one with the press,
// one with the release. Answers whether the object (or a child) was the top-most thing there;
// the tap goes in either way, as a finger would land on whatever covers the object.
inline bool Tap(engine::GameObject* go) {
    auto& rt = engine::Runtime::Current();
    engine::UISystem::Get();
    rt.RunFrame();
    engine::Vector2 at = ScreenCenterOf(go);
    bool hit = HitsObject(go, at);
    PointerDown(at);
    rt.RunFrame();
    PointerUp(at);
    rt.RunFrame();
    return hit;
}

// Finger strokes across `area` (screen pixels), a row every `rowStep` from its top, each in small
// moves, until `done` answers true or the area has been covered.
template <class Done>
void StrokeRows(engine::Rect area, float rowStep, Done&& done) {
    auto& rt = engine::Runtime::Current();
    for (float y = area.y + 10; y < area.y + area.height && !done(); y += rowStep) {
        PointerDown({area.x + 5, y});
        rt.RunFrame();
        for (float x = area.x + 5; x <= area.x + area.width; x += 20) {
            PointerMove({x, y});
            rt.RunFrame();
        }
        PointerUp({area.x + area.width, y});
        rt.RunFrame();
    }
}

// Presses at the object's centre, moves by `deltaPx` in even steps over `frames` frames and
// releases there. Answers whether the object (or a child) was the top-most thing at the press.
inline bool Drag(engine::GameObject* go, engine::Vector2 deltaPx, int frames = 10) {
    auto& rt = engine::Runtime::Current();
    if (frames < 1) frames = 1;
    engine::UISystem::Get();
    rt.RunFrame();
    engine::Vector2 from = ScreenCenterOf(go);
    bool hit = HitsObject(go, from);
    PointerDown(from);
    rt.RunFrame();
    for (int i = 1; i <= frames; ++i) {
        PointerMove(from + deltaPx * (static_cast<float>(i) / frames));
        rt.RunFrame();
    }
    PointerUp(from + deltaPx);
    rt.RunFrame();
    return hit;
}

} // namespace testsupport
