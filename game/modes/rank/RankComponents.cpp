#include "game/modes/rank/RankComponents.h"

#include "game/modes/rank/ChallengeRankPanel.h"
#include "game/modes/rank/RankBoard.h"
#include "game/modes/rank/RankItem.h"
#include "game/modes/rank/RankPanel.h"
#include "game/modes/rank/SelfQuesRankPanel.h"

#include "engine/ComponentRegistry.h"
#include "game/core/GameGlobal.h"
#include "game/home/HomeModes.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/UiHooks.h"

namespace game {

void RegisterRankComponents() {
    auto& r = engine::ComponentRegistry::Get();
    r.Register<RankPanel>("RankPanel");
    r.Register<ChallengeRankPanel>("ChallengeRankPanel");
    r.Register<SelfQuesRankPanel>("SelfQuesRankPanel");
    r.Register<RankItem>("RankItem");
}

void InstallRankMode() {
    // A level passed (a challenge solved) while its board is closed must still age that board's lists.
    auto& events = GameGlobal::Instance().EventManager();
    events.OnLevelChanged.AddListener([](int) {
        for (const RankTab* tab : {&RankPanel::WorldTab, &RankPanel::ComboTab}) RankBoard::Instance().MakeNextTimeDirty(*tab);
    });
    events.OnChallengeSuccess.AddListener([] {
        for (const RankTab* tab : {&ChallengeRankPanel::FlowerTab, &ChallengeRankPanel::DailyTab})
            RankBoard::Instance().MakeNextTimeDirty(*tab);
    });
    UiHooks::Instance().openChallengeRank.Install([]() -> engine::Task<void> {
        auto open = UIManager::Show<ChallengeRankPanel>();
        co_await open;
    });
    HomeModes::Instance().showRank = []() -> engine::Task<void> {
        auto open = RankPanel::Show();
        co_await open;
    };
}

} // namespace game
