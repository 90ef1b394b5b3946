#include "game/modes/rank/RankBoardPanel.h"

#include "game/modes/rank/RankItem.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameDefines.h"
#include "game/core/GameGlobal.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "game/ui/lists/FastListUI.h"
#include "game/ui/window/UiHooks.h"

#include <memory>

namespace game {

void RankBoardPanel::Fields(engine::FieldVisitor& v) {
    v.Field("list", list);
    v.Field("selfItem", selfItem);
    v.Field("selfRoot", selfRoot);
    v.Field("loginPrompt", loginPrompt);
    v.Field("loginBtn", loginBtn);
    v.Field("closeBtn", closeBtn);
    v.Field("labelNoContent", labelNoContent);
    v.Field("frame", frame);
}

void RankBoardPanel::Awake() {
    for (int i = 0; i < 2; ++i)
        if (tabButtons[i]) subscriptions_.push_back(tabButtons[i]->onClick.Subscribe(this, [this, i] { SwitchToTab(i); }));
    if (loginBtn) subscriptions_.push_back(loginBtn->onClick.Subscribe(this, [this] { OnWxLoginClick(); }));
    if (closeBtn) subscriptions_.push_back(closeBtn->onClick.Subscribe(this, [this] { OnClose(); }));
}

engine::Task<void> RankBoardPanel::OnShow() {
    RankBoard::Instance().DropStale(engine::Time::realtimeSinceStartup());
    displayed_ = nullptr;
    SwitchToTab(board_.first);
    if (!frame) co_return;
    frame->localScale = {0.6f, 0.6f, 1};
    auto pop = engine::Tweens::Scale(frame.Get(), 1.f, 0.5f).SetEase(engine::Ease::OutBack);
    co_await pop.WaitForCompletion();
}

void RankBoardPanel::SwitchToTab(int index) {
    if (index < 0 || index > 1) return;
    engine::LogInfo(board_.clickLogs[index]);
    const RankTab* tab = board_.tabs[index];
    if (displayed_ == tab) return;
    displayed_ = tab;
    for (int i = 0; i < 2; ++i)
        if (tabOn[i]) tabOn[i]->SetActive(i == index);
    GetData().Forget();
}

void RankBoardPanel::RefreshAll() {
    GetData().Forget();
}

engine::Task<void> RankBoardPanel::GetData() {
    engine::Handle<RankBoardPanel> self(this);
    const RankTab* tab = displayed_;
    if (!tab) co_return;
    if (selfRoot) selfRoot->SetActive(false);
    if (loginPrompt) loginPrompt->SetActive(false);
    if (list) list->SetDataSource(std::nullopt);
    if (labelNoContent) labelNoContent->gameObject()->SetActive(false);
    if (!InitMark::Instance().hasNetwork) {
        Populate(true);
        co_return;
    }
    // A fetch for a tab turned away from still fills its cache, so that tab draws from it later.
    auto fetch = RankBoard::Instance().Fetch(*tab, engine::Time::realtimeSinceStartup());
    co_await fetch;
    // The player may have closed the window or turned to the other tab meanwhile.
    if (!self || displayed_ != tab) co_return;
    Populate(false);
    RefreshMe();
}

void RankBoardPanel::Populate(bool offline) {
    if (!displayed_) return;
    const auto& items = RankBoard::Instance().Items(*displayed_);
    ListData rows;
    if (items) {
        rows.reserve(items->size());
        for (const RankItemInfo& info : *items) rows.push_back(std::make_shared<RankRow>(displayed_->kind, info));
    }
    const bool empty = rows.empty();
    if (list) list->SetDataSource(std::move(rows));
    if (!labelNoContent) return;
    // A tab never stays blank: without rows it says why.
    labelNoContent->gameObject()->SetActive(empty);
    if (!empty) return;
    if (offline) labelNoContent->SetText(OfflineTip);
    else if (items) labelNoContent->SetText(EmptyTip);
    else labelNoContent->SetText(FailedTip);
}

void RankBoardPanel::RefreshMe() {
    if (selfRoot) selfRoot->SetActive(false);
    if (loginPrompt) loginPrompt->SetActive(false);
    if (!displayed_) return;
    auto me = RankBoard::Instance().Me(*displayed_, PlayerData::Instance().uid);
    if (!me) return;
    if (InitMark::wechatAvailable()) {
        if (loginPrompt) loginPrompt->SetActive(true);
        return;
    }
    if (selfItem) selfItem->SetData(displayed_->kind, *me);
    if (selfRoot) selfRoot->SetActive(true);
}

void RankBoardPanel::OnWxLoginClick() {
    // One listener however often the prompt is tapped.
    wxLogin_ = GameGlobal::Instance().EventManager().Subscribe(this, GameDefines::EventNames::WX_LOGIN, [this](const GameEventPayload&) {
        GetData().Forget();
    });
    UiHooks::Instance().wechatLogin();
}

void RankBoardPanel::OnClose() {
    engine::Destroy(gameObject());
}

} // namespace game
