#include "game/components/GameComponents.h"

#include "engine/anim/AnimationComponents.h"
#include "engine/assets/AssetDecoders.h"
#include "engine/audio/AudioDecoders.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/app/native/HostShowcase.h"
#include "game/app/startup/StartupComponents.h"
#include "game/collection/CollectionComponents.h"
#include "game/core/SoundPlayer.h"
#include "game/data/account/AccountComponents.h"
#include "game/home/HomeComponents.h"
#include "game/home/HomeParts.h"
#include "game/modes/judge/JudgeComponents.h"
#include "game/puzzle/PuzzleComponents.h"
#include "game/puzzle/guide/GuideComponents.h"
#include "game/ui/UiWindowComponents.h"
#include "host/HostComponents.h"
#ifdef IC_DEVELOPER_BUILD
#include "game/app/debug/DebugComponents.h"
#endif

namespace game {

void RegisterGameComponents() {
    engine::RegisterUiComponents();
    engine::RegisterAnimationComponents();
    engine::RegisterAudioComponents();
    RegisterSoundComponents();
    engine::RegisterTextComponents();
    engine::RegisterAssetDecoders();
    RegisterUiWindowComponents();
    RegisterPuzzleComponents();
    RegisterGuideComponents();
    host::RegisterHostComponents();
    HostShowcase::Register();
    RegisterAccountComponents();
    RegisterHomeComponents();
    RegisterCollectionComponents();
    RegisterHomePartsComponents();
    RegisterJudgeComponents();
    RegisterStartupComponents();
#ifdef IC_DEVELOPER_BUILD
    RegisterDebugComponents();
#endif
}

} // namespace game
