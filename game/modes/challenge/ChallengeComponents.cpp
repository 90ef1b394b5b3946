#include "game/modes/challenge/ChallengeComponents.h"

#include "game/modes/challenge/ChallengeData.h"
#include "game/modes/challenge/ChallengeFinishLayer.h"
#include "game/modes/challenge/ChallengeHeadBar.h"
#include "game/modes/challenge/ChallengeLayer.h"
#include "game/modes/challenge/CheckTipPanel.h"
#include "game/modes/challenge/InChallenge.h"
#include "game/modes/challenge/RewardLayer.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "game/home/HomeModes.h"
#include "game/modes/rank/RankHooks.h"
#include "game/puzzle/ChallengeEnd.h"

#include <string>

namespace game {

namespace {

// The mode's part of a solved board: the finish, then the reward or the result window.
engine::Task<void> FinishChallenge() {
    auto& data = ChallengeData::Instance();
    data.Complete();
    engine::LogInfo("challenge finish: " + std::to_string(data.GetDuration()));
    if (data.getRewardID() != 0) {
        auto reward = RewardLayer::Show();
        co_await reward;
    } else {
        auto result = ChallengeFinishLayer::Show(true, true);
        co_await result;
    }
}

} // namespace

void RegisterChallengeComponents() {
    auto& r = engine::ComponentRegistry::Get();
    r.Register<ChallengeLayer>("ChallengeLayer");
    r.Register<InChallenge>("InChallenge");
    r.Register<ChallengeHeadBar>("ChallengeHeadBar");
    r.Register<ChallengeFinishLayer>("ChallengeFinishLayer");
    r.Register<RewardLayer>("RewardLayer");
    r.Register<CheckTipPanel>("CheckTipPanel");
}

void InstallChallengeMode() {
    ChallengeData::InstallHooks();
    HomeModes::Instance().showChallenge = []() -> engine::Task<void> {
        auto open = ChallengeLayer::Show();
        co_await open;
    };
    ChallengeEnd::Instance().finish.Install(FinishChallenge);
    RankHooks::Instance().challengeTaskId.Install([] { return ChallengeData::Instance().GetTid(); });
}

} // namespace game
