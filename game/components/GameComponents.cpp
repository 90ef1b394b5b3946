#include "game/components/GameComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/anim/AnimationComponents.h"
#include "engine/assets/AssetDecoders.h"
#include "engine/audio/AudioDecoders.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/app/native/HostShowcase.h"
#include "game/app/notice/NotifyPanel.h"
#include "game/app/notify/Notify.h"
#include "game/app/startup/StartupComponents.h"
#include "game/home/stories/CollectionComponents.h"
#include "game/home/stories/CollectionShowcase.h"
#include "game/core/SoundPlayer.h"
#include "game/data/account/AccountComponents.h"
#include "game/home/HomeComponents.h"
#include "game/home/HomeParts.h"
#include "game/modes/challenge/ChallengeComponents.h"
#include "game/modes/judge/JudgeComponents.h"
#include "game/home/wife/HomePartsShowcase.h"
#include "game/modes/creator/CreatorComponents.h"
#include "game/modes/creator/CreatorShowcase.h"
#include "game/modes/judge/JudgeShowcase.h"
#include "game/modes/rank/RankShowcase.h"
#include "game/poem/FestivalShowcase.h"
#include "game/modes/rank/RankComponents.h"
#include "game/poem/PoemComponents.h"
#include "game/puzzle/PuzzleComponents.h"
#include "game/puzzle/guide/GuideComponents.h"
#include "game/puzzle/guide/GuideShowcase.h"
#include "game/shop/ShopComponents.h"
#include "game/shop/Showcase/ShopShowcase.h"
#include "game/ui/dialogs/DialogShowcase.h"
#include "game/ui/dialogs/EnergyShowcase.h"
#include "game/ui/lists/ListShowcase.h"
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
    RegisterAccountComponents();
    RegisterHomeComponents();
    RegisterCollectionComponents();
    RegisterHomePartsComponents();
    RegisterJudgeComponents();
    RegisterRankComponents();
    RegisterShopComponents();
    RegisterChallengeComponents();
    RegisterCreatorComponents();
    RegisterPoemComponents();
    RegisterStartupComponents();
    RegisterNotifyComponents();
    RegisterNoticeComponents();
#ifdef IC_DEVELOPER_BUILD
    RegisterDebugComponents();
#endif
}

void RegisterReviewComponents() {
    auto& r = engine::ComponentRegistry::Get();
    r.Register<DialogShowcase>("DialogShowcase");
    r.Register<EnergyShowcase>("EnergyShowcase");
    r.Register<ListShowcase>("ListShowcase");
    r.Register<CollectionShowcase>("CollectionShowcase");
    r.Register<HomePartsShowcase>("HomePartsShowcase");
    r.Register<GuideShowcase>("GuideShowcase");
    r.Register<JudgeShowcase>("JudgeShowcase");
    r.Register<RankShowcase>("RankShowcase");
    r.Register<ShopShowcase>("ShopShowcase");
    r.Register<CreatorShowcase>("CreatorShowcase");
    r.Register<FestivalShowcase>("FestivalShowcase");
    HostShowcase::Register();
}

} // namespace game
