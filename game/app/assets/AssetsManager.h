#pragma once
// The one way the game loads a resource: by project path with its extension, through the asset
// layer, once per path and shared. Windows and effects are engine::PrefabAsset (".prefab"),
// pictures engine::Sprite or engine::Texture (".png"), sounds engine::AudioClip (".mp3"), tables
// engine::TextAsset (".json").
//
// The layer is also the engine's asset source, so asset references in window files and
// engine::LoadAsset<T> load through the same entries. UseDevelopmentFolderAssets switches it to
// the project tree instead of the packaged bundles (a developer option; bundles are the default).

#include "engine/Task.h"
#include "game/app/assets/Assets.h"
#include "game/core/Log.h"

#include <filesystem>
#include <memory>
#include <string>

namespace game {

class AssetsManager {
public:
    static constexpr int PollMs = 33;

    // The empty text when the layer is ready, else the error; logs "AssetsManager init end:" and it.
    static engine::Task<std::string> Initialize();

    // The object when its entry is done and holds a T; none otherwise, without a log line.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        auto entry = Assets::Load(path, typeid(T));
        return entry ? std::dynamic_pointer_cast<T>(entry->asset) : nullptr;
    }

    // The object once the layer's per-frame step has completed its entry (at the earliest the
    // first step after the call); none, logging "AssetsManager Load Error:" and the path, when the
    // path gives no T.
    template <class T>
    static engine::Task<std::shared_ptr<T>> LoadAsync(std::string path);

    // Serves paths from the project tree at `root` (the folder holding Assets/) instead of the
    // bundles; false (logged) when there is no Assets folder there. Call before Initialize.
    static bool UseDevelopmentFolderAssets(const std::filesystem::path& root);

    // Makes the layer the engine's current asset source (Initialize does it too).
    static void InstallAssetSource();
};

template <class T>
engine::Task<std::shared_ptr<T>> AssetsManager::LoadAsync(std::string path) {
    struct Wait {
        std::shared_ptr<T> result;
        bool isDone = false;
    };
    auto wait = std::make_shared<Wait>();
    auto entry = Assets::LoadAsync(path, typeid(T));
    if (!entry) co_return nullptr;
    entry->completed.AddListener([wait, path](Asset& a) {
        wait->isDone = true;
        wait->result = std::dynamic_pointer_cast<T>(a.asset);
        if (!wait->result) Log::Error("AssetsManager Load Error:" + path);
    });
    // Named, not a temporary in the co_await: GCC 12 destroys a lambda temporary there twice.
    auto done = engine::WaitUntil([wait] { return wait->isDone; }, PollMs);
    co_await done;
    co_return wait->result;
}

} // namespace game
