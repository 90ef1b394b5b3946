#include "game/poem/FestivalRankPanel.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "game/poem/FestivalRankItem.h"

namespace game {

void FestivalRankPanel::Fields(engine::FieldVisitor& v) {
    v.Field("itemPrefab", itemPrefab);
    v.Field("selfItem", selfItem);
    v.Field("content", content);
    v.Field("scrollView", scrollView);
    v.Field("labelNoContent", labelNoContent);
    v.Field("grayBG", grayBG);
}

void FestivalRankPanel::Awake() {
    if (grayBG)
        subscriptions_.push_back(grayBG->onClick.Subscribe(this, [this] { AnimatePanel(!isOpen_).Forget(); }));
}

float FestivalRankPanel::ClosedY() const {
    return -transform()->rect().height / 2 + 50;
}

std::vector<FestivalRankItem*> FestivalRankPanel::Rows() const {
    std::vector<FestivalRankItem*> rows;
    if (!content) return rows;
    for (const auto& child : content->gameObject()->children())
        if (!child->IsDestroyPending())
            if (auto* row = child->GetComponent<FestivalRankItem>()) rows.push_back(row);
    return rows;
}

void FestivalRankPanel::Show(std::function<void(bool)> onSwitch) {
    onSwitch_ = std::move(onSwitch);
    if (content)
        for (const auto& child : content->gameObject()->children()) engine::Destroy(child.get());
    if (selfItem) selfItem->gameObject()->SetActive(false);
    RefreshAll().Forget();
}

engine::Task<void> FestivalRankPanel::RefreshAll() {
    if (!InitMark::Instance().hasNetwork) co_return;
    engine::Handle<FestivalRankPanel> self(this);
    auto& board = RankBoard::Instance();
    // Asked afresh each time: a run's result has just changed the list.
    board.CacheOf(PoemTab).items.reset();
    auto fetch = board.Fetch(PoemTab, engine::Time::realtimeSinceStartup());
    const RankFetch got = co_await fetch;
    if (!self) co_return;
    if (got == RankFetch::NetworkError || got == RankFetch::Failed) co_return;
    if (const auto& items = board.Items(PoemTab)) itemInfos_ = *items;
    Populate();
    RefreshMe();
}

void FestivalRankPanel::Populate() {
    if (!itemPrefab || !content) {
        engine::LogError("Didn't bind the prefab right.");
        return;
    }
    for (const auto& child : content->gameObject()->children()) engine::Destroy(child.get());
    for (size_t i = 0; i < itemInfos_.size(); ++i) {
        engine::GameObject* go = engine::Instantiate(itemPrefab->gameObject(), content->gameObject(), false);
        go->SetActive(true);
        auto* row = go->GetComponent<FestivalRankItem>();
        row->SetData(itemInfos_[i]);
        if (i < kAnimatedRows) {
            auto* t = go->transform();
            t->localScale = {0, 0, 1};
            engine::Tweens::Scale(t, 1.f, 0.2f)
                .SetEase(engine::Ease::OutBack)
                .SetDelay(0.1f + 0.03f * static_cast<float>(i));
        }
    }
    if (scrollView) scrollView->SetActive(!itemInfos_.empty());
    if (labelNoContent) labelNoContent->gameObject()->SetActive(itemInfos_.empty());
}

void FestivalRankPanel::RefreshMe() {
    if (!selfItem) return;
    const int64_t uid = PlayerData::Instance().uid;
    for (const RankItemInfo& info : itemInfos_) {
        if (info.uid != uid) continue;
        RankItemInfo me = info; // the pinned row's name only: the list keeps the server's
        me.name = RankBoard::kMe;
        selfItem->SetData(me);
        selfItem->gameObject()->SetActive(true);
        return;
    }
}

engine::Task<void> FestivalRankPanel::AnimatePanel(bool show) {
    engine::Handle<FestivalRankPanel> self(this);
    isOpen_ = show;
    auto* t = transform();
    engine::Tweens::Kill(t);
    if (show) {
        t->anchoredPosition.y = -900;
        if (onSwitch_) onSwitch_(true);
        auto move = engine::Tweens::AnchorPosY(t, 0, 0.5f).SetEase(engine::Ease::OutBack);
        auto done = move.WaitForCompletion();
        co_await done;
        co_return;
    }
    auto move = engine::Tweens::AnchorPosY(t, ClosedY(), 0.3f).SetEase(engine::Ease::InBack);
    auto done = move.WaitForCompletion();
    co_await done;
    if (self && onSwitch_) onSwitch_(false);
}

} // namespace game
