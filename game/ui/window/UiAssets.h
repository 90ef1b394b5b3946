#pragma once
// The one place the window system loads its assets: window files and pictures by their full project
// path with extension, through the game's asset layer.

#include "engine/Task.h"
#include "game/app/assets/AssetsManager.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace game::UiAssets {

// None when the resource is missing or broken.
template <class T>
std::shared_ptr<T> Load(const std::string& path) {
    return AssetsManager::Load<T>(path);
}

// A missing resource fails the task (the asset layer has logged the path).
template <class T>
engine::Task<std::shared_ptr<T>> LoadAsync(std::string path) {
    auto load = AssetsManager::LoadAsync<T>(path);
    std::shared_ptr<T> asset = co_await load;
    if (!asset) throw std::runtime_error("cannot load " + path);
    co_return asset;
}

} // namespace game::UiAssets
