#include "game/modes/rank/RankPanel.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/window/UIManager.h"

namespace game {

namespace {

constexpr RankBoardTabs kBoard{{&RankPanel::WorldTab, &RankPanel::ComboTab},
                               {"Click SwitchToWorldRank", "Click SwitchTocomboRank"},
                               1};

} // namespace

RankPanel::RankPanel() : RankBoardPanel(kBoard) {}

engine::Task<engine::GameObject*> RankPanel::Show() {
    return UIManager::Show<RankPanel>();
}

void RankPanel::Fields(engine::FieldVisitor& v) {
    RankBoardPanel::Fields(v);
    v.Field("worldTab", tabButtons[0]);
    v.Field("comboTab", tabButtons[1]);
    v.Field("worldTabOn", tabOn[0]);
    v.Field("comboTabOn", tabOn[1]);
}

} // namespace game
