#pragma once
// Recycling lists built in code under the test scene's window layer: a scroll view with its
// viewport, content, pool and a text item seed, and the list component set up before it wakes.

#include "game/ui/lists/FastListUI.h"
#include "game/ui/lists/TextListItem.h"
#include "tests/game/ui/UiTestScene.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <string>

namespace uitest {

struct ListParts {
    engine::GameObject* root = nullptr;
    engine::RectTransform* content = nullptr;
    engine::RectTransform* viewport = nullptr;
    engine::RectTransform* pool = nullptr;
    engine::ScrollRect* scroll = nullptr;
};

// The list object is built inactive; `setup` fills the layout's settings, then it wakes.
template <class L, class Setup>
L* MakeList(engine::GameObject* parent, engine::Vector2 view, game::Padding padding, Setup setup,
            ListParts* parts = nullptr) {
    using engine::GameObject;
    GameObject* go = GameObject::Create("List", parent);
    go->SetActive(false);
    go->transform()->sizeDelta = view;
    auto* scroll = go->AddComponent<engine::ScrollRect>();
    GameObject* viewport = GameObject::Create("Viewport", go);
    viewport->transform()->anchorMin = {0, 0};
    viewport->transform()->anchorMax = {1, 1};
    viewport->transform()->sizeDelta = {0, 0};
    viewport->AddComponent<engine::Image>()->color = {1, 1, 1, 0.01f};
    GameObject* content = GameObject::Create("Content", viewport);
    GameObject* pool = GameObject::Create("Pool", go);
    GameObject* seed = GameObject::Create("Seed", go);
    seed->AddComponent<engine::Image>();
    GameObject* label = GameObject::Create("Label", seed);
    auto* text = label->AddComponent<engine::Text>();
    auto* item = seed->AddComponent<game::TextListItem>();
    item->label = text;
    scroll->content = content->transform();
    scroll->viewport = viewport->transform();
    L* list = go->AddComponent<L>();
    list->itemSeed = item;
    list->scrollRect = scroll;
    list->poolRoot = pool->transform();
    list->content = content->transform();
    list->viewport = viewport->transform();
    list->padding = padding;
    setup(*list);
    go->SetActive(true);
    if (parts) *parts = {go, content->transform(), viewport->transform(), pool->transform(), scroll};
    return list;
}

inline game::ListData Rows(int n) {
    game::ListData rows;
    for (int i = 0; i < n; ++i) rows.push_back(game::MakeListValue(std::to_string(i)));
    return rows;
}

} // namespace uitest
