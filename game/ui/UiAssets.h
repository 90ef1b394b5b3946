#pragma once
// The one place the window system loads its assets: window files and pictures by their full project
// path with extension. It stands in for the game's asset layer until that arrives, and is switched
// over to it here.

#include "engine/Asset.h"
#include "engine/Task.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace game::UiAssets {

// None when the resource is missing or broken (the reason logged by the asset source).
template <class T>
std::shared_ptr<T> Load(const std::string& path) {
    return engine::LoadAsset<T>(path);
}

// Resumes on a later frame, as a load from a bundle would; a missing resource fails the task.
template <class T>
engine::Task<std::shared_ptr<T>> LoadAsync(std::string path) {
    co_await engine::NextFrame();
    std::shared_ptr<T> asset = engine::LoadAsset<T>(path);
    if (!asset) throw std::runtime_error("cannot load " + path);
    co_return asset;
}

} // namespace game::UiAssets
