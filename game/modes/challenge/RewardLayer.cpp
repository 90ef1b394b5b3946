#include "game/modes/challenge/RewardLayer.h"

#include "game/modes/challenge/ChallengeData.h"
#include "game/modes/challenge/ChallengeFinishLayer.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/core/GameUtil.h"
#include "game/ui/window/UIManager.h"

namespace game {

engine::Task<engine::GameObject*> RewardLayer::Show() {
    return UIManager::Show<RewardLayer>();
}

void RewardLayer::Fields(engine::FieldVisitor& v) {
    v.Field("showList", showList);
    v.Field("okBtn", okBtn);
}

void RewardLayer::Awake() {
    if (okBtn) click_ = okBtn->onClick.Subscribe(this, [this] { OnClickOK(); });
}

engine::Task<void> RewardLayer::OnShow() {
    ActionShow();
    auto wait = engine::Delay(100);
    co_await wait;
}

void RewardLayer::ActionShow() {
    for (size_t i = 0; i < showList.size(); ++i) {
        auto* rect = showList[i].Get();
        if (!rect) continue;
        rect->localScale = {0, 0, 1};
        engine::Tweens::Scale(rect, 1.f, kPopSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(static_cast<float>(i) * kStagger);
    }
}

void RewardLayer::ActionHide() {
    const size_t n = showList.size();
    for (size_t i = 0; i < n; ++i) {
        auto* rect = showList[i].Get();
        if (!rect) continue;
        engine::Tweens::Kill(rect);
        engine::Tweens::Scale(rect, 0.f, kPopSeconds)
            .SetEase(engine::Ease::InBack)
            .SetDelay(static_cast<float>(n - 1 - i) * kStagger);
    }
}

void RewardLayer::OnClickOK() {
    // The claim goes to the server once, however often OK is tapped.
    if (claimed_) return;
    claimed_ = true;
    ChallengeData::Instance().TakeReward();
    ActionHide();
    MoveOn().Forget();
}

engine::Task<void> RewardLayer::MoveOn() {
    engine::Handle<RewardLayer> self(this);
    auto wait = engine::Delay(static_cast<int>(kLeaveSeconds * 1000));
    co_await wait;
    auto result = ChallengeFinishLayer::Show(true, true);
    co_await result;
    if (self) engine::Destroy(gameObject());
}

} // namespace game
