#include "launcher/DevBoot.h"

#include "engine/anim/AnimationComponents.h"
#include "engine/assets/AssetDecoders.h"
#include "engine/assets/AssetRuntime.h"
#include "engine/audio/AudioDecoders.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/WindowOpener.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/core/SoundPlayer.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIRoot.h"
#include "game/ui/UiWindowComponents.h"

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

    game::RegisterUiWindowComponents();
    game::UIRoot::CreateScene();

    // Opened at once, in command-line order; a missing window file is logged and answers false.
    engine::SetWindowOpener(
        [](const std::string& path) { return game::UIManager::ShowUISync(path) != nullptr; });
}

} // namespace launcher
