#include "game/poem/PoemGroupLevel.h"

#include "engine/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/GameGlobal.h"
#include "game/poem/PoemAutoGenerator.h"
#include "game/poem/PoemData.h"

#include <string>

namespace game {

void PoemGroupLevel::Fields(engine::FieldVisitor& v) {
    v.Field("canvasGroup", canvasGroup);
    v.Field("labelCurLevel", labelCurLevel);
    v.Field("labelTotalLevel", labelTotalLevel);
}

void PoemGroupLevel::Awake() {
    levelChanged_ = GameGlobal::Instance().EventManager().OnPoemLevelChange.Subscribe(this, [this] { RefreshUI(); });
}

void PoemGroupLevel::Init() {
    if (canvasGroup) canvasGroup->alpha = 0;
}

void PoemGroupLevel::RefreshUI() {
    const int level = PoemData::Instance().level();
    const size_t total = PoemAutoGenerator::Instance().bank.size();
    if (level < 0 || total < static_cast<size_t>(level) + 1) return;
    if (labelCurLevel) labelCurLevel->SetText("第 " + std::to_string(level + 1) + " 题");
    if (labelTotalLevel) labelTotalLevel->SetText("共 " + std::to_string(total) + " 题");
}

engine::Task<void> PoemGroupLevel::Appear() {
    RefreshUI();
    if (labelCurLevel) labelCurLevel->transform()->anchoredPosition = {0, 0};
    if (labelTotalLevel) labelTotalLevel->transform()->anchoredPosition = {0, -40};
    auto* t = transform();
    engine::Tweens::Kill(t);
    t->anchoredPosition = {0, -300};
    t->localScale = {0.2f, 0.2f, 1};
    if (canvasGroup) engine::Tweens::Fade(canvasGroup.Get(), 1.f, 0.5f);
    auto grow = engine::Tweens::Scale(t, 1.5f, 0.5f).SetEase(engine::Ease::OutBack);
    auto done = grow.WaitForCompletion();
    co_await done;
}

void PoemGroupLevel::Disappear() {
    if (canvasGroup) engine::Tweens::Fade(canvasGroup.Get(), 0.f, 0.5f);
}

engine::Task<void> PoemGroupLevel::FlyToPos(engine::Vector3 destination) {
    auto* t = transform();
    const float w = t->rect().width;
    engine::Tweens::Scale(t, 1.f, 0.5f);
    // The labels right-aligned in the corner, as a counter reads.
    for (auto [label, y] : {std::pair{labelCurLevel.Get(), 0.f}, std::pair{labelTotalLevel.Get(), -40.f}})
        if (label) engine::Tweens::AnchorPos(label->transform(), {w / 2 - label->preferredWidth() / 2, y}, 0.5f);
    auto move = engine::Tweens::AnchorPos(t, {destination.x, destination.y}, 0.5f).SetEase(engine::Ease::InOutQuad);
    auto done = move.WaitForCompletion();
    co_await done;
}

} // namespace game
