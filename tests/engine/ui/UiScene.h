#pragma once
// A phone-sized UI scene: a 640x1136 screen, a root canvas scaled to the 640x1136 reference (so
// one canvas unit is one pixel, canvas origin at screen pixel (320, 568)) and an event system.

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/UiDriver.h"

namespace uitest {

class UiScene : public testsupport::RuntimeTest {
protected:
    UiScene() {
        auto& screen = engine::Screen::Get();
        screen.width = 640;
        screen.height = 1136;
        canvasGo = engine::GameObject::Create("Canvas");
        canvasGo->AddComponent<engine::Canvas>();
        canvasGo->AddComponent<engine::CanvasScaler>()->referenceResolution = {640, 1136};
        eventSystem = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }

    // A rectangle centred `pos` canvas units from its parent's centre.
    engine::GameObject* AddRect(const char* name, engine::Vector2 pos, engine::Vector2 size,
                                engine::GameObject* parent = nullptr) {
        auto* go = engine::GameObject::Create(name, parent ? parent : canvasGo);
        go->transform()->anchoredPosition = pos;
        go->transform()->sizeDelta = size;
        return go;
    }
    // The same with an image, so that it takes hits.
    engine::GameObject* AddBox(const char* name, engine::Vector2 pos, engine::Vector2 size,
                               engine::GameObject* parent = nullptr) {
        auto* go = AddRect(name, pos, size, parent);
        go->AddComponent<engine::Image>();
        return go;
    }
    // Screen pixel of a canvas point.
    static engine::Vector2 Px(engine::Vector2 canvasPoint) {
        return {320 + canvasPoint.x, 568 - canvasPoint.y};
    }

    engine::GameObject* canvasGo = nullptr;
    engine::EventSystem* eventSystem = nullptr;
};

} // namespace uitest
