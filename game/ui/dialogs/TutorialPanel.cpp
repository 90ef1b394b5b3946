#include "game/ui/dialogs/TutorialPanel.h"

#include "game/core/TweenExt.h"
#include "game/ui/window/UIManager.h"

#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace game {

void TutorialPanel::Fields(engine::FieldVisitor& v) {
    v.Field("content", content);
    v.Field("leftBtn", leftBtn);
    v.Field("rightBtn", rightBtn);
    v.Field("scrollerGroup", scrollerGroup);
    v.Field("pointer", pointer);
    v.Field("anis", anis);
    v.Field("dots", dots);
    v.Field("cg", cg);
    v.Field("closeBtn", closeBtn);
}

engine::Task<void> TutorialPanel::Show() {
    auto open = UIManager::Show<TutorialPanel>();
    co_await open;
}

void TutorialPanel::Awake() {
    if (leftBtn) subscriptions_.push_back(leftBtn->onClick.Subscribe(this, [this] { OnLeftBtnTap(); }));
    if (rightBtn) subscriptions_.push_back(rightBtn->onClick.Subscribe(this, [this] { OnRightBtnTap(); }));
    if (closeBtn) subscriptions_.push_back(closeBtn->onClick.Subscribe(this, [this] { OnClose(); }));
}

engine::Task<void> TutorialPanel::OnShow() {
    SetPage(0);
    if (cg) {
        cg->alpha = 0;
        engine::Tweens::Fade(cg.Get(), 1.f, 0.1f);
    }
    if (!content) co_return;
    content->localScale = {0.8f, 0.8f, 0};
    auto pop = engine::Tweens::Scale(content.Get(), engine::Vector3{1, 1, 1}, 0.5f).SetEase(engine::Ease::OutBack);
    auto done = TweenExt::WaitForCompletionAsync(pop);
    co_await done;
}

void TutorialPanel::SetPage(int page) {
    if (dots.empty()) return;
    page = std::clamp(page, 0, static_cast<int>(dots.size()) - 1);
    if (page == currPage) return;
    for (auto& ani : anis)
        if (ani) ani->state.ClearTracks();
    if (scrollerGroup && scrollerGroup->content) {
        engine::RectTransform* strip = scrollerGroup->content.Get();
        engine::Tweens::Kill(strip);
        engine::Handle<TutorialPanel> self(this);
        engine::Tweens::AnchorPos(strip, {page * -kPageWidth, 0}, kPageSeconds).OnComplete([self, page] {
            if (!self || page >= static_cast<int>(self->anis.size())) return;
            if (auto& ani = self->anis[static_cast<size_t>(page)]) {
                ani->state.ClearTracks();
                ani->Play("page_" + std::to_string(page + 1));
            }
        });
    }
    if (pointer && dots[static_cast<size_t>(page)])
        pointer->transform()->anchoredPosition = dots[static_cast<size_t>(page)]->transform()->anchoredPosition;
    const int last = static_cast<int>(dots.size()) - 1;
    if (leftBtn) leftBtn->interactable = page != 0;
    if (rightBtn) rightBtn->interactable = page != last;
    currPage = page;
}

void TutorialPanel::OnClose() {
    if (!gameObject()->IsDestroyPending()) engine::Destroy(gameObject());
}

} // namespace game
