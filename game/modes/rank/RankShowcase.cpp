#include "game/modes/rank/RankShowcase.h"

#include "engine/Time.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "game/modes/rank/ChallengeRankPanel.h"
#include "game/modes/rank/RankBoard.h"
#include "game/modes/rank/RankPanel.h"
#include "game/modes/rank/SelfQuesRankPanel.h"

#include "engine/GameObject.h"
#include "game/data/account/AppLoginManager.h"
#include "game/data/account/NetworkManager.h"
#include "game/ui/window/UIManager.h"

namespace game {

namespace {

RankList SampleList() {
    static const char* const names[] = {"墨池听雨", "青灯夜读", "竹林小隐", "落笔生花", "半卷闲书",
                                        "松风煮茶", "一纸江南", "寒窗十载", "月下提笔", "山海为砚"};
    RankList list;
    for (int i = 0; i < 10; ++i) {
        RankItemInfo info;
        info.uid = i == 3 ? 4242 : 1000 + i;
        info.name = names[i];
        info.rank = i + 1;
        info.flower = 3200 - i * 173;
        info.level = 380 - i * 11;
        info.score = 96 - i * 7;
        info.duration = 41 + i * i * 23; // from under a minute to past half an hour
        if (i == 9) info.duration = 1900;
        list.push_back(std::move(info));
    }
    return list;
}

} // namespace

void RankShowcase::Start() {
    if (live) PlayLive().Forget();
    else Play().Forget();
}

engine::Task<void> RankShowcase::PlayLive() {
    NetworkManager::Start();
    auto online = engine::WaitUntil([] { return InitMark::Instance().hasNetwork; }, 100);
    co_await online;
    auto login = AppLoginManager::TryCallServer(false);
    co_await login;
    if (board == "solvers") {
        auto open = UIManager::Show<SelfQuesRankPanel>();
        co_await open;
        co_return;
    }
    if (board == "challenge") {
        auto open = ChallengeRankPanel::Show();
        engine::GameObject* window = co_await open;
        if (tab == "flower" && window)
            if (auto* panel = window->GetComponent<ChallengeRankPanel>()) panel->SwitchToChallengeRank();
        co_return;
    }
    auto open = RankPanel::Show();
    engine::GameObject* window = co_await open;
    if (tab == "world" && window)
        if (auto* panel = window->GetComponent<RankPanel>()) panel->SwitchToWorldRank();
}

engine::Task<void> RankShowcase::Play() {
    PlayerData::Instance().uid = 4242;
    PlayerData::Instance().isAuth = true;
    InitMark::Instance().hasNetwork = true;
    auto& caches = RankBoard::Instance();
    const double until = engine::Time::realtimeSinceStartup() + 3600;
    for (const RankTab* t : {&RankPanel::WorldTab, &RankPanel::ComboTab, &ChallengeRankPanel::FlowerTab,
                             &ChallengeRankPanel::DailyTab}) {
        auto& cache = caches.CacheOf(*t);
        cache.items = SampleList();
        cache.nextGetTime = until;
    }
    if (board == "challenge") {
        auto open = ChallengeRankPanel::Show();
        engine::GameObject* window = co_await open;
        if (tab == "flower" && window)
            if (auto* panel = window->GetComponent<ChallengeRankPanel>()) panel->SwitchToChallengeRank();
        co_return;
    }
    auto open = RankPanel::Show();
    engine::GameObject* window = co_await open;
    if (tab == "world" && window)
        if (auto* panel = window->GetComponent<RankPanel>()) panel->SwitchToWorldRank();
}

} // namespace game
