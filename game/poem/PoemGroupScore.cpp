#include "game/poem/PoemGroupScore.h"

#include "engine/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/GameGlobal.h"
#include "game/poem/PoemData.h"

#include <string>

namespace game {

void PoemGroupScore::Fields(engine::FieldVisitor& v) {
    v.Field("canvasGroup", canvasGroup);
    v.Field("labelCurScore", labelCurScore);
}

void PoemGroupScore::Awake() {
    scoreChanged_ = GameGlobal::Instance().EventManager().OnPoemScoreChange.Subscribe(this, [this](int) { RefreshUI(); });
}

void PoemGroupScore::Init() {
    x = -transform()->ParentRect().width / 2 + 120;
    transform()->anchoredPosition = {x, 200};
}

void PoemGroupScore::RefreshUI() {
    if (labelCurScore) labelCurScore->SetText("分数：" + std::to_string(PoemData::Instance().score()));
}

void PoemGroupScore::Appear() {
    RefreshUI();
    auto* t = transform();
    engine::Tweens::Kill(t);
    engine::Tweens::AnchorPos(t, {x, -55}, 0.5f).SetEase(engine::Ease::OutBounce);
}

void PoemGroupScore::Disappear() {
    auto* t = transform();
    engine::Tweens::Kill(t);
    engine::Tweens::AnchorPos(t, {x, 200}, 0.5f).SetEase(engine::Ease::InBounce);
}

} // namespace game
