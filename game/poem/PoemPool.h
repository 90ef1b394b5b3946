#pragma once
// The board's pools of rows, cells and answer tiles: fitted to a wanted count, the extra items
// destroyed from the end, the missing ones made from their window resource (loaded once per fit).

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Task.h"
#include "engine/assets/PrefabAsset.h"
#include "game/ui/window/UiAssets.h"

#include <string>
#include <vector>

namespace game {

template <class T>
engine::Task<void> FitPool(std::vector<engine::Handle<T>>& pool, size_t wanted, std::string resource,
                           engine::Handle<engine::GameObject> parent) {
    while (pool.size() > wanted) {
        if (pool.back()) engine::Destroy(pool.back()->gameObject());
        pool.pop_back();
    }
    if (pool.size() == wanted) co_return;
    auto load = UiAssets::LoadAsync<engine::PrefabAsset>(std::move(resource));
    auto prefab = co_await load;
    if (!parent) co_return;
    while (pool.size() < wanted) {
        engine::GameObject* go = engine::Instantiate(*prefab, parent.Get());
        pool.emplace_back(go->GetComponent<T>());
    }
}

} // namespace game
