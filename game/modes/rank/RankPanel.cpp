#include "game/modes/rank/RankPanel.h"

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
#include "game/ui/window/UIManager.h"
#include "game/ui/window/UiHooks.h"

#include <memory>

namespace game {

engine::Task<engine::GameObject*> RankPanel::Show() {
    return UIManager::Show<RankPanel>();
}

void RankPanel::Fields(engine::FieldVisitor& v) {
    v.Field("list", list);
    v.Field("selfItem", selfItem);
    v.Field("selfRoot", selfRoot);
    v.Field("loginPrompt", loginPrompt);
    v.Field("worldTab", worldTab);
    v.Field("comboTab", comboTab);
    v.Field("loginBtn", loginBtn);
    v.Field("closeBtn", closeBtn);
    v.Field("worldTabOn", worldTabOn);
    v.Field("comboTabOn", comboTabOn);
    v.Field("labelNoContent", labelNoContent);
    v.Field("frame", frame);
}

void RankPanel::Awake() {
    if (worldTab) subscriptions_.push_back(worldTab->onClick.Subscribe(this, [this] { SwitchToWorldRank(); }));
    if (comboTab) subscriptions_.push_back(comboTab->onClick.Subscribe(this, [this] { SwitchToComboRank(); }));
    if (loginBtn) subscriptions_.push_back(loginBtn->onClick.Subscribe(this, [this] { OnWxLoginClick(); }));
    if (closeBtn) subscriptions_.push_back(closeBtn->onClick.Subscribe(this, [this] { OnClose(); }));
}

engine::Task<void> RankPanel::OnShow() {
    RankBoard::Instance().DropStale(engine::Time::realtimeSinceStartup());
    displayed_ = nullptr;
    SwitchToComboRank();
    if (!frame) co_return;
    frame->localScale = {0.6f, 0.6f, 1};
    auto pop = engine::Tweens::Scale(frame.Get(), 1.f, 0.5f).SetEase(engine::Ease::OutBack);
    co_await pop.WaitForCompletion();
}

void RankPanel::SwitchToWorldRank() {
    engine::LogInfo("Click SwitchToWorldRank");
    SwitchTo(WorldTab);
}

void RankPanel::SwitchToComboRank() {
    engine::LogInfo("Click SwitchTocomboRank");
    SwitchTo(ComboTab);
}

void RankPanel::SwitchTo(const RankTab& tab) {
    if (displayed_ == &tab) return;
    displayed_ = &tab;
    if (worldTabOn) worldTabOn->SetActive(&tab == &WorldTab);
    if (comboTabOn) comboTabOn->SetActive(&tab == &ComboTab);
    GetData().Forget();
}

engine::Task<void> RankPanel::GetData() {
    engine::Handle<RankPanel> self(this);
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
    auto fetch = RankBoard::Instance().Fetch(*tab, engine::Time::realtimeSinceStartup());
    co_await fetch;
    // The player may have closed the window or turned to the other tab meanwhile.
    if (!self || displayed_ != tab) co_return;
    Populate(false);
    RefreshMe();
}

void RankPanel::Populate(bool offline) {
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

void RankPanel::RefreshMe() {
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

void RankPanel::OnWxLoginClick() {
    // One listener however often the prompt is tapped.
    wxLogin_ = GameGlobal::Instance().EventManager().Subscribe(this, GameDefines::EventNames::WX_LOGIN, [this](const GameEventPayload&) {
        GetData().Forget();
    });
    UiHooks::Instance().wechatLogin();
}

void RankPanel::OnClose() {
    engine::Destroy(gameObject());
}

} // namespace game
