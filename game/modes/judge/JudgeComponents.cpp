#include "game/modes/judge/JudgeComponents.h"

#include "game/modes/judge/JudgeBar.h"
#include "game/modes/judge/JudgeCloseState.h"
#include "game/modes/judge/JudgeData.h"
#include "game/modes/judge/JudgeErrorState.h"
#include "game/modes/judge/JudgeGetReward.h"
#include "game/modes/judge/JudgeLayer.h"
#include "game/modes/judge/JudgeNPC.h"
#include "game/modes/judge/JudgeOpenState.h"
#include "game/modes/judge/JudgePlayer.h"
#include "game/modes/judge/JudgeTile.h"
#include "game/modes/judge/JudgeTimeOver.h"
#include "game/modes/judge/JudgetAllTiles.h"

#include "engine/ComponentRegistry.h"
#include "game/home/HomeModes.h"

namespace game {

void RegisterJudgeComponents() {
    auto& r = engine::ComponentRegistry::Get();
    r.Register<JudgeLayer>("JudgeLayer");
    r.Register<JudgeOpenState>("JudgeOpenState");
    r.Register<JudgeCloseState>("JudgeCloseState");
    r.Register<JudgeTimeOver>("JudgeTimeOver");
    r.Register<JudgeErrorState>("JudgeErrorState");
    r.Register<JudgeGetReward>("JudgeGetReward");
    r.Register<JudgeBar>("JudgeBar");
    r.Register<JudgeNPC>("JudgeNPC");
    r.Register<JudgePlayer>("JudgePlayer");
    r.Register<JudgetAllTiles>("JudgetAllTiles");
    r.Register<JudgeTile>("JudgeTile");
}

void InstallJudgeMode() {
    JudgeData::InstallHooks();
    HomeModes::Instance().showJudge = []() -> engine::Task<void> {
        auto open = JudgeLayer::Show();
        co_await open;
    };
}

} // namespace game
