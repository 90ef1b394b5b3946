#pragma once
// The challenge's leaderboards: the flower ranking and today's challenge by the time its solvers
// took; today's tab opens first. A solved challenge ages both lists. The window itself is
// RankBoardPanel's.

#include "game/modes/rank/RankBoardPanel.h"

#include <string_view>

namespace game {

class ChallengeRankPanel : public RankBoardPanel {
public:
    static constexpr std::string_view UIPATH = "Challenge/ChallengeRankPanel";
    static const RankTab FlowerTab;
    static const RankTab DailyTab;

    ChallengeRankPanel();
    static engine::Task<engine::GameObject*> Show();

    void Fields(engine::FieldVisitor& v) override;

    void SwitchToChallengeRank() { SwitchToTab(0); }
    void SwitchToDailyRank() { SwitchToTab(1); }
};

} // namespace game
