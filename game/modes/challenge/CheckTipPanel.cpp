#include "game/modes/challenge/CheckTipPanel.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameGlobal.h"
#include "game/core/TimeUtil.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/net/Requets.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/VIPType.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/UiHooks.h"

#include <string>

namespace game {

namespace {

// The answer of the offer on screen, which the opener polls.
struct OfferState {
    CheckTipPanel::CommonConfirmState result = CheckTipPanel::CommonConfirmState::wait;
};

OfferState& State() {
    return engine::Runtime::Current().Singleton<OfferState>();
}

} // namespace

engine::Task<bool> CheckTipPanel::Show() {
    State().result = CommonConfirmState::wait;
    UIManager::Show<CheckTipPanel>().Forget();
    auto answered = engine::WaitUntil([] { return State().result != CommonConfirmState::wait; }, 16);
    co_await answered;
    co_return State().result == CommonConfirmState::confirm;
}

CheckTipPanel::CommonConfirmState CheckTipPanel::result() {
    return State().result;
}

bool CheckTipPanel::getIsChallengeToday() {
    std::string text = engine::PlayerPrefs::GetString(ChallengeNoEnergyTip, NullValue);
    if (text == NullValue) text = "0";
    int64_t at = 0;
    try {
        size_t used = 0;
        at = std::stoll(text, &used);
        if (used != text.size()) at = 0;
    } catch (...) {
        at = 0;
    }
    return TimeUtil::IsToday(at);
}

void CheckTipPanel::SetChallengeTime() {
    engine::PlayerPrefs::SetString(ChallengeNoEnergyTip, std::to_string(TimeUtil::ServerTime()));
    engine::PlayerPrefs::Save();
}

int CheckTipPanel::OfferedCount() {
    return PlayerData::Instance().IsVIP() ? 4 : 2;
}

void CheckTipPanel::Fields(engine::FieldVisitor& v) {
    v.Field("groupAll", groupAll);
    v.Field("bubbleVIP", bubbleVIP);
    v.Field("labelCount", labelCount);
    v.Field("labelDesc", labelDesc);
    v.Field("watchBtn", watchBtn);
    v.Field("closeBtn", closeBtn);
    v.Field("bubbleBtn", bubbleBtn);
}

void CheckTipPanel::Awake() {
    auto bind = [this](const engine::Handle<engine::Button>& button, auto fn) {
        if (button) subscriptions_.push_back(button->onClick.Subscribe(this, std::move(fn)));
    };
    bind(watchBtn, [this] { OnBtnClick().Forget(); });
    bind(closeBtn, [this] { OnCloseClick(); });
    bind(bubbleBtn, [this] { OnBubbleClick(); });
}

engine::Task<void> CheckTipPanel::OnShow() {
    subscriptions_.push_back(
        GameGlobal::Instance().EventManager().OnUserDataChange.Subscribe(this, [this] { RefreshBubble(); }));
    RefreshBubble();
    co_return;
}

void CheckTipPanel::OnDestroy() {
    if (State().result == CommonConfirmState::wait) State().result = CommonConfirmState::cancel;
}

void CheckTipPanel::RefreshBubble() {
    const bool member = PlayerData::Instance().IsVIP();
    const OnlineConf* conf = ConfigMgr::Instance().GetOnlineConf();
    const bool onSale = conf && conf->isVIPOpen();
    const bool bubble = onSale && !member;
    if (bubbleVIP) bubbleVIP->SetActive(bubble);
    if (groupAll) groupAll->sizeDelta = {560, bubble ? 473.f : 350.f};
    const std::string n = std::to_string(OfferedCount());
    if (labelCount) labelCount->SetText("提示x" + n);
    if (labelDesc) labelDesc->SetText("观看广告领取提示x" + n + "\n飞速完成挑战");
}

engine::Task<void> CheckTipPanel::OnBtnClick() {
    // One video at a time: a second tap while one plays asks for nothing.
    if (watching_) co_return;
    watching_ = true;
    engine::Handle<CheckTipPanel> self(this);
    auto video = UiHooks::Instance().playRewardVideo(VideoPurpose, {0, 0, 0}, true);
    const bool watched = co_await video;
    if (self) watching_ = false;
    engine::LogInfo(std::string("ChallengerLayer2:") + (watched ? "True" : "False"));
    if (!watched) co_return;
    auto& player = PlayerData::Instance();
    Requets::BonusStaff claim;
    claim.uid = player.GetUidStr();
    claim.type.emplace(std::string_view(Requets::Const::BonusStaffType::TIP_CNT));
    // The server's record says 2 whatever a member receives.
    claim.num = 2;
    claim.isVideo = true;
    claim.Send();
    player.AddTipCnt(OfferedCount(), true);
    SetChallengeTime();
    State().result = CommonConfirmState::confirm;
    if (self) engine::Destroy(gameObject());
}

void CheckTipPanel::OnCloseClick() {
    State().result = CommonConfirmState::cancel;
    engine::Destroy(gameObject());
}

void CheckTipPanel::OnBubbleClick() {
    UiHooks::Instance().openVipPurchasePanel(static_cast<int>(VIPType::Life));
}

} // namespace game
