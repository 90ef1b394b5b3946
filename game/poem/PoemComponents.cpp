#include "game/poem/PoemComponents.h"

#include "engine/ComponentRegistry.h"
#include "game/home/HomeModes.h"
#include "game/poem/FestivalBGView.h"
#include "game/poem/FestivalLayer.h"
#include "game/poem/FestivalRankItem.h"
#include "game/poem/FestivalRankPanel.h"
#include "game/poem/PoemAniController.h"
#include "game/poem/PoemAnswerItem.h"
#include "game/poem/PoemFailConfirmLayer.h"
#include "game/poem/PoemGroupAnswer.h"
#include "game/poem/PoemGroupLevel.h"
#include "game/poem/PoemGroupQuestion.h"
#include "game/poem/PoemGroupScore.h"
#include "game/poem/PoemGroupTime.h"
#include "game/poem/PoemLayer.h"
#include "game/poem/PoemSentenceItem.h"
#include "game/poem/PoemTileItem.h"

namespace game {

void RegisterPoemComponents() {
    auto& r = engine::ComponentRegistry::Get();
    r.Register<FestivalLayer>("FestivalLayer");
    r.Register<FestivalBGView>("FestivalBGView");
    r.Register<FestivalRankPanel>("FestivalRankPanel");
    r.Register<FestivalRankItem>("FestivalRankItem");
    r.Register<PoemLayer>("PoemLayer");
    r.Register<PoemSentenceItem>("PoemSentenceItem");
    r.Register<PoemTileItem>("PoemTileItem");
    r.Register<PoemAnswerItem>("PoemAnswerItem");
    r.Register<PoemGroupQuestion>("PoemGroupQuestion");
    r.Register<PoemGroupAnswer>("PoemGroupAnswer");
    r.Register<PoemGroupLevel>("PoemGroupLevel");
    r.Register<PoemGroupScore>("PoemGroupScore");
    r.Register<PoemGroupTime>("PoemGroupTime");
    r.Register<PoemAniController>("PoemAniController");
    r.Register<PoemFailConfirmLayer>("PoemFailConfirmLayer");
}

void InstallPoemMode() {
    HomeModes::Instance().showFestival = []() -> engine::Task<void> {
        auto open = FestivalLayer::Show();
        co_await open;
    };
}

} // namespace game
