#include "game/modes/rank/SelfQuesRankPanel.h"

#include "game/modes/rank/RankItem.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "game/ui/lists/FastListUI.h"

#include <memory>
#include <string>

namespace game {

namespace {

// The request names the player's level; read when it is sent.
engine::FormFields SolversFields() {
    return {{"qid", PlayerData::Instance().questionId.value_or("")}, {"set", "0"}};
}

} // namespace

void SelfQuesRankPanel::Fields(engine::FieldVisitor& v) {
    v.Field("list", list);
    v.Field("subTitleLabel", subTitleLabel);
    v.Field("emptyLabel", emptyLabel);
    v.Field("closeBtn", closeBtn);
    v.Field("frame", frame);
}

void SelfQuesRankPanel::Awake() {
    if (closeBtn) subscriptions_.push_back(closeBtn->onClick.Subscribe(this, [this] { OnClose(); }));
}

engine::Task<void> SelfQuesRankPanel::OnShow() {
    engine::Handle<SelfQuesRankPanel> self(this);
    if (frame) {
        frame->localScale = {0.6f, 0.6f, 1};
        auto pop = engine::Tweens::Scale(frame.Get(), 1.f, 0.5f).SetEase(engine::Ease::OutBack);
        co_await pop.WaitForCompletion();
        if (!self) co_return;
    }
    RefreshAll();
}

void SelfQuesRankPanel::RefreshAll() {
    GetData().Forget();
    RefreshLabels();
}

engine::Task<void> SelfQuesRankPanel::GetData() {
    if (itemInfos_) co_return;
    if (!InitMark::Instance().hasNetwork) {
        Say(OfflineTip);
        co_return;
    }
    // A player who never uploaded a level has nobody to list.
    if (!PlayerData::Instance().questionId) {
        Say(EmptyTip);
        co_return;
    }
    engine::Handle<SelfQuesRankPanel> self(this);
    RankTab tab = SolversTab;
    tab.moreFields = SolversFields;
    auto ask = RankBoard::Ask(tab);
    RankReply reply = co_await ask;
    if (!self) co_return;
    if (reply.items) itemInfos_ = std::move(reply.items);
    Populate();
    // The count arrives with the list, after the show step drew the window's own subtitle.
    RefreshLabels();
}

void SelfQuesRankPanel::Populate() {
    if (!list) {
        engine::LogError("Didn't bind the content right.");
        return;
    }
    ListData rows;
    if (itemInfos_) {
        rows.reserve(itemInfos_->size());
        for (const RankItemInfo& info : *itemInfos_) rows.push_back(std::make_shared<RankRow>(RankRowKind::Daily, info));
    }
    const bool empty = rows.empty();
    list->SetDataSource(std::move(rows));
    if (empty) Say(itemInfos_ ? EmptyTip : FailedTip);
    else Say(nullptr);
}

void SelfQuesRankPanel::RefreshLabels() {
    if (!subTitleLabel || !itemInfos_ || itemInfos_->empty()) return;
    subTitleLabel->SetText("您创建的关卡共有" + std::to_string(itemInfos_->size()) + "人参与挑战");
}

void SelfQuesRankPanel::Say(const char* tip) {
    if (!emptyLabel) return;
    emptyLabel->gameObject()->SetActive(tip != nullptr);
    if (tip) emptyLabel->SetText(tip);
}

void SelfQuesRankPanel::OnClose() {
    engine::Destroy(gameObject());
}

} // namespace game
