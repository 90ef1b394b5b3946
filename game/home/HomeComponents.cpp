#include "game/home/HomeComponents.h"

#include "game/home/Home.h"
#include "game/home/HomeBG.h"
#include "game/home/HomeStartBtn.h"
#include "game/home/IDentifyLabel.h"
#include "game/home/NamePanel.h"
#include "game/home/NamePanelItem.h"
#include "game/home/PoseSway.h"

#include "engine/ComponentRegistry.h"

namespace game {

void RegisterHomeComponents() {
    auto& r = engine::ComponentRegistry::Get();
    r.Register<Home>("Home");
    r.Register<HomeBG>("HomeBG");
    r.Register<HomeStartBtn>("HomeStartBtn");
    r.Register<IDentifyLabel>("IDentifyLabel");
    r.Register<NamePanel>("NamePanel");
    r.Register<NamePanelItem>("NamePanelItem");
    r.Register<PoseSway>("PoseSway");
}

} // namespace game
