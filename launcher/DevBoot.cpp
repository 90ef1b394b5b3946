#include "launcher/DevBoot.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/AnimationComponents.h"
#include "engine/audio/AudioDecoders.h"
#include "engine/audio/AudioSystem.h"
#include "game/core/SoundPlayer.h"
#include "engine/assets/AssetDecoders.h"
#include "engine/assets/AssetRuntime.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/platform/WindowOpener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"

namespace launcher {

void BootEngine(const std::filesystem::path& projectRoot, bool silent) {
    if (silent) engine::AudioSystem::Get().UseSilent();
    engine::RegisterUiComponents();
    engine::RegisterAnimationComponents();
    engine::RegisterAudioComponents();
    game::RegisterSoundComponents();
    engine::RegisterTextComponents();
    engine::RegisterAssetDecoders();
    engine::UseFolderAssets(projectRoot);

    auto* root = engine::GameObject::Create("UIRoot");
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

    engine::SetWindowOpener([](const std::string& path) {
        std::string file = "Assets/Res/UI/" + path + ".prefab";
        auto prefab = engine::LoadAsset<engine::PrefabAsset>(file);
        if (!prefab) {
            engine::LogError("cannot open window " + path + ": " + file + " did not load");
            return false;
        }
        engine::GameObject* window = engine::Instantiate(*prefab, engine::GameObject::FindRoot("UIRoot"));
        if (!window) return false;
        // Other screens find a window by the name of its file.
        window->SetName(path.substr(path.rfind('/') + 1));
        return true;
    });
}

} // namespace launcher
