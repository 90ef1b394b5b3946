#include "game/modes/rank/RankComponents.h"

#include "game/modes/rank/RankBoard.h"
#include "game/modes/rank/RankItem.h"
#include "game/modes/rank/RankPanel.h"

#include "engine/ComponentRegistry.h"
#include "game/core/GameGlobal.h"
#include "game/home/HomeModes.h"

namespace game {

void RegisterRankComponents() {
    auto& r = engine::ComponentRegistry::Get();
    r.Register<RankPanel>("RankPanel");
    r.Register<RankItem>("RankItem");
}

void InstallRankMode() {
    // A level passed while the board is closed must still age its lists.
    GameGlobal::Instance().EventManager().OnLevelChanged.AddListener([](int) {
        RankBoard::Instance().MakeNextTimeDirty();
    });
    HomeModes::Instance().showRank = []() -> engine::Task<void> {
        auto open = RankPanel::Show();
        co_await open;
    };
}

} // namespace game
