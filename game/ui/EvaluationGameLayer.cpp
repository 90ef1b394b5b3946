/*
 * Carries a window from the check whether to show it, through its scale-in, to its closing.
 * NeedEvaluationGameLayer reads the preference flag that OnShowAsync writes, so the window counts
 * as shown whichever button ends it. Both buttons destroy the window.
 */
#include "game/ui/EvaluationGameLayer.h"

#include "game/core/TimeUtil.h"
#include "game/core/TweenExt.h"
#include "game/data/player/PlayerData.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiHooks.h"

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

namespace game {

bool EvaluationGameLayer::NeedEvaluationGameLayer() {
    if (engine::PlayerPrefs::GetInt(ShownKey, 0) != 0) return false;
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

void EvaluationGameLayer::Awake() {
    if (closeButton) closeButton->onClick.AddListener([this] { OnClickClose(); });
    if (rateButton) rateButton->onClick.AddListener([this] { OnClickEvaluationGame(); });
}

engine::Task<void> EvaluationGameLayer::OnShowAsync(std::any) {
    // Written before the animation is awaited, so a window closed during the pop is still not
    // offered again.
    engine::PlayerPrefs::SetInt(ShownKey, 1);
    transform()->localScale = {0.5f, 0.5f, 0.5f};
    auto pop = engine::Tweens::Scale(transform(), engine::Vector3{1, 1, 1}, 0.2f);
    auto done = TweenExt::WaitForCompletionAsync(pop);
    co_await done;
}

void EvaluationGameLayer::OnClickClose() {
    engine::Destroy(gameObject());
}

void EvaluationGameLayer::OnClickEvaluationGame() {
    // The hook is bound by reference and may be empty; the window closes either way, without
    // waiting for a rating result.
    if (auto& rate = UiHooks::Instance().presentRate) rate();
    engine::Destroy(gameObject());
}

} // namespace game
