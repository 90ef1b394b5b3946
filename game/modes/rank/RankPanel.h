#pragma once
// The home screen's leaderboards: the world ranking (flowers and level) and the day's best
// combos; the combo tab opens first. The window itself is RankBoardPanel's.

#include "game/modes/rank/RankBoardPanel.h"

#include <string_view>

namespace game {

class RankPanel : public RankBoardPanel {
public:
    static constexpr std::string_view UIPATH = "Home/RankPanel";
    static constexpr RankTab WorldTab{"game/rank/world", "world", RankRowKind::World};
    static constexpr RankTab ComboTab{"game/rank/daily_combo", "combo", RankRowKind::Combo};

    RankPanel();
    static engine::Task<engine::GameObject*> Show();

    void Fields(engine::FieldVisitor& v) override;

    void SwitchToWorldRank() { SwitchToTab(0); }
    void SwitchToComboRank() { SwitchToTab(1); }
};

} // namespace game
