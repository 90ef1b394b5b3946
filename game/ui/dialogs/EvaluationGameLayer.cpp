/*
 * Decides whether the rating invitation is due, opens it, and passes an accepted invitation to the
 * host's rating hook.
 */
#include "game/ui/dialogs/EvaluationGameLayer.h"

#include "game/core/TimeUtil.h"
#include "game/data/player/PlayerData.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/UiHooks.h"

#include "engine/ui/Button.h"

namespace game {

// Only answers the question; the shown mark is written later, by OnShowing.
bool EvaluationGameLayer::NeedEvaluationGameLayer() {
    if (WasShown(ShownKey)) return false;
    return !TimeUtil::IsToday(PlayerData::Instance().createAt);
}

engine::Task<void> EvaluationGameLayer::Show() {
    auto open = UIManager::Show<EvaluationGameLayer>();
    co_await open;
}

void EvaluationGameLayer::Fields(engine::FieldVisitor& v) {
    v.Field("closeButton", closeButton);
    v.Field("rateButton", rateButton);
}

void EvaluationGameLayer::OnAccept() {
    // The hook is optional: without one, accepting asks for no rating.
    if (auto& rate = UiHooks::Instance().presentRate) rate();
}

} // namespace game
