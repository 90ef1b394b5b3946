#include "game/home/HomeParts.h"

#include "game/home/marry/MarryLayer.h"
#include "game/home/marry/MarrySedan.h"
#include "game/home/rewards/ItemReceiveLayer.h"
#include "game/home/wife/HomeEmptyWIfe.h"
#include "game/home/wife/HomeWife.h"
#include "game/home/wife/HomeWifeScroll.h"
#include "game/home/wife/WifeCell.h"
#include "game/home/wife/WifeDisplayLayer.h"
#include "game/home/wife/WifeLayer.h"
#include "game/home/wife/WifeTitle.h"

#include "engine/ComponentRegistry.h"

namespace game {

void RegisterHomePartsComponents() {
    auto& r = engine::ComponentRegistry::Get();
    r.Register<HomeWifeScroll>("HomeWifeScroll");
    r.Register<HomeWife>("HomeWife");
    r.Register<HomeEmptyWIfe>("HomeEmptyWIfe");
    r.Register<WifeLayer>("WifeLayer");
    r.Register<WifeTitle>("WifeTitle");
    r.Register<WifeCell>("WifeCell");
    r.Register<WifeDisplayLayer>("WifeDisplayLayer");
    r.Register<MarryLayer>("MarryLayer");
    r.Register<MarrySedan>("MarrySedan");
    r.Register<ItemReceiveLayer>("ItemReceiveLayer");
}

void InstallHomePartsHooks() {
    ItemReceiveLayer::InstallRuleHooks();
}

} // namespace game
