#include "game/modes/rank/ChallengeRankPanel.h"

#include "game/modes/rank/RankHooks.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/window/UIManager.h"

#include <string>

namespace game {

namespace {

engine::FormFields DailyFields() {
    return {{"tid", std::to_string(RankHooks::Instance().challengeTaskId())}, {"set", "0"}};
}

const RankBoardTabs kBoard{{&ChallengeRankPanel::FlowerTab, &ChallengeRankPanel::DailyTab},
                           {"Click SwitchToChallengeRank", "Click SwitchToDailyRank"},
                           1};

} // namespace

const RankTab ChallengeRankPanel::FlowerTab{"game/rank/flower", "challenge", RankRowKind::Flower};
const RankTab ChallengeRankPanel::DailyTab{"game/chall/rank", "daily", RankRowKind::Daily, DailyFields};

ChallengeRankPanel::ChallengeRankPanel() : RankBoardPanel(kBoard) {}

engine::Task<engine::GameObject*> ChallengeRankPanel::Show() {
    return UIManager::Show<ChallengeRankPanel>();
}

void ChallengeRankPanel::Fields(engine::FieldVisitor& v) {
    RankBoardPanel::Fields(v);
    v.Field("flowerTab", tabButtons[0]);
    v.Field("dailyTab", tabButtons[1]);
    v.Field("flowerTabOn", tabOn[0]);
    v.Field("dailyTabOn", tabOn[1]);
}

} // namespace game
