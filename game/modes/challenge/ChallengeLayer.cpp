#include "game/modes/challenge/ChallengeLayer.h"

#include "game/modes/challenge/ChallengeData.h"
#include "game/modes/challenge/ChallengeFinishLayer.h"
#include "game/modes/challenge/CheckTipPanel.h"
#include "game/modes/challenge/InChallenge.h"
#include "game/modes/challenge/Windows.h"
#include "game/modes/creator/Windows.h"
#include "game/modes/rank/Windows.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/net/Requets.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RedDotMgr.h"
#include "game/ui/dialogs/CommonUtils.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/UiHooks.h"

#include <cstdio>
#include <exception>

namespace game {

namespace {

constexpr int kToastMs = 2000;

void SetShown(const engine::Handle<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

} // namespace

engine::Task<engine::GameObject*> ChallengeLayer::Show() {
    return UIManager::Show<ChallengeLayer>();
}

std::string ChallengeLayer::OpenHoursText(int startHour, int endHour) {
    char text[64];
    std::snprintf(text, sizeof text, "开启时间：%02d:00~%02d:00", startHour, endHour);
    return text;
}

const char* ChallengeLayer::StateName(ChallengeState s) {
    switch (s) {
    case ChallengeState::Invalide: return "Invalide";
    case ChallengeState::NotOpen: return "NotOpen";
    case ChallengeState::NotStart: return "NotStart";
    case ChallengeState::Started: return "Started";
    case ChallengeState::Finished: return "Finished";
    }
    return "?";
}

void ChallengeLayer::Fields(engine::FieldVisitor& v) {
    v.Field("startLabel", startLabel);
    v.Field("continueLabel", continueLabel);
    v.Field("finishLabel", finishLabel);
    v.Field("openNode", openNode);
    v.Field("lockNode", lockNode);
    v.Field("lockTimeLabel", lockTimeLabel);
    v.Field("createNode", createNode);
    v.Field("previewNode", previewNode);
    v.Field("mainBtn", mainBtn);
    v.Field("rankBtn", rankBtn);
    v.Field("createBtn", createBtn);
    v.Field("previewBtn", previewBtn);
    v.Field("closeBtn", closeBtn);
}

void ChallengeLayer::Awake() {
    auto bind = [this](const engine::Handle<engine::Button>& button, auto fn) {
        if (button) subscriptions_.push_back(button->onClick.Subscribe(this, std::move(fn)));
    };
    bind(mainBtn, [this] { OnClickChallenge(mainBtn.Get()).Forget(); });
    bind(rankBtn, [this] { OnClickRank(); });
    bind(createBtn, [this] { OnClickCreate().Forget(); });
    bind(previewBtn, [this] { OnClickPreview().Forget(); });
    bind(closeBtn, [this] { Hide(); });
}

void ChallengeLayer::Start() {
    mutexLabels = {startLabel, continueLabel, finishLabel};
    CheckState();
    CheckMyGame();
}

engine::Task<void> ChallengeLayer::OnShow() {
    engine::Handle<ChallengeLayer> self(this);
    auto* rect = transform();
    rect->localScale = {0, 0, 1};
    auto pop = engine::Tweens::Scale(rect, engine::Vector3{1, 1, 1}, 0.25f).SetEase(engine::Ease::OutBack);
    auto done = pop.WaitForCompletion();
    co_await done;
    if (!self) co_return;
    RedDotMgr::Instance().Clear(RedDotType::NewChallenge);
}

ChallengeLayer::ChallengeState ChallengeLayer::Evaluate(std::string* lockText) {
    auto& data = ChallengeData::Instance();
    if (!data.IsOpen()) {
        if (lockText) *lockText = ClosedText;
        return ChallengeState::NotOpen;
    }
    if (!data.IsOpenTime()) {
        if (lockText) *lockText = OpenHoursText(data.StartHour(), data.EndHour());
        return ChallengeState::NotOpen;
    }
    if (data.HasFinished()) return ChallengeState::Finished;
    if (data.HasStarted()) return ChallengeState::Started;
    return ChallengeState::NotStart;
}

void ChallengeLayer::CheckState() {
    std::string lockText;
    const ChallengeState s = Evaluate(&lockText);
    if (s == ChallengeState::NotOpen && lockTimeLabel) lockTimeLabel->SetText(lockText);
    SetState(s);
}

void ChallengeLayer::SetState(ChallengeState s) {
    if (s == state_) return;
    if (s == ChallengeState::NotOpen) {
        SetShown(openNode, false);
        SetShown(lockNode, true);
    } else if (s != ChallengeState::Invalide) {
        SetShown(openNode, true);
        SetShown(lockNode, false);
        const size_t shown = static_cast<size_t>(static_cast<int>(s) - static_cast<int>(ChallengeState::NotStart));
        for (size_t i = 0; i < mutexLabels.size(); ++i)
            SetShown(mutexLabels[i], i == shown);
    }
    engine::LogInfo(std::string("challenge state :") + StateName(s));
    state_ = s;
}

void ChallengeLayer::CheckMyGame() {
    const auto& id = PlayerData::Instance().questionId;
    const bool none = !id || id->empty();
    SetShown(createNode, none);
    SetShown(previewNode, !none);
}

engine::Task<void> ChallengeLayer::OnClickChallenge(engine::Button* sender) {
    engine::Handle<ChallengeLayer> self(this);
    if (state_ == ChallengeState::NotStart || state_ == ChallengeState::Started) {
        auto start = StartChallenge(sender);
        co_await start;
    } else if (state_ == ChallengeState::Finished) {
        auto finish = ShowFinish();
        co_await finish;
    }
}

engine::Task<void> ChallengeLayer::StartChallenge(engine::Button* sender) {
    // One start at a time: a second tap during the offer or the request changes nothing.
    if (starting_) co_return;
    if (!InitMark::Instance().hasNetwork) {
        CommonUtils::ShowToast(NoNetworkToast, kToastMs);
        co_return;
    }
    engine::Handle<ChallengeLayer> self(this);
    engine::Handle<engine::Button> button(sender);
    starting_ = true;
    auto offer = CheckTipsOffer();
    co_await offer;
    if (!self) co_return;
    if (button) button->interactable = false;
    engine::LogInfo("ChallengerLayer start");
    auto start = ChallengeData::Instance().Start();
    const bool started = co_await start;
    if (!self) co_return;
    if (button) button->interactable = true;
    starting_ = false;
    if (!started) {
        CommonUtils::ShowToast(StartFailedToast, kToastMs);
        co_return;
    }
    CheckState();
    if (state_ == ChallengeState::Finished) co_return;
    auto& data = ChallengeData::Instance();
    starting_ = true;
    auto board = InChallenge::Show(*data.info.config);
    engine::GameObject* opened = nullptr;
    try {
        opened = co_await board;
    } catch (const std::exception& e) {
        engine::LogError(std::string("challenge board window: ") + e.what());
    }
    data.SaveToLocal();
    if (!self) co_return;
    starting_ = false;
    // A board window that could not open leaves the player here rather than nowhere.
    if (opened) engine::Destroy(gameObject());
}

engine::Task<void> ChallengeLayer::CheckTipsOffer() {
    const OnlineConf* conf = ConfigMgr::Instance().GetOnlineConf();
    const bool switchedOn = conf && conf->IsChallengeTipOpen();
    const bool takenToday = CheckTipPanel::getIsChallengeToday();
    const int tips = PlayerData::Instance().tipCnt;
    engine::LogInfo("ChallengerLayer1:" + std::to_string(tips) + "  " + (takenToday ? "True" : "False"));
    if (switchedOn && tips <= 0 && !takenToday && UiHooks::Instance().hasRewardVideoTimes()) {
        // The start goes on whatever the answer.
        auto offer = CheckTipPanel::Show();
        co_await offer;
    }
}

engine::Task<void> ChallengeLayer::ShowFinish() {
    engine::Handle<ChallengeLayer> self(this);
    auto review = ChallengeFinishLayer::Show(false, true);
    co_await review;
    if (self) engine::Destroy(gameObject());
}

void ChallengeLayer::OnClickRank() {
    engine::LogInfo("click challenge rank!");
    UIManager::Show<ChallengeRankPanel>().Forget();
}

engine::Task<void> ChallengeLayer::OnClickCreate() {
    engine::Destroy(gameObject());
    auto wait = engine::Delay(100);
    co_await wait;
    OkPara para([] { UIManager::Show<InCreation>(std::string()).Forget(); }, nullptr, true);
    UIManager::Show<CreateTipLayer>(std::move(para)).Forget();
}

engine::Task<void> ChallengeLayer::OnClickPreview() {
    if (previewing_) co_return;
    if (!InitMark::Instance().hasNetwork) {
        CommonUtils::ShowToast(NoNetworkToast, kToastMs);
        co_return;
    }
    engine::Handle<ChallengeLayer> self(this);
    auto& player = PlayerData::Instance();
    Requets::GetMyCustomGame request;
    request.uid = player.GetUidStr();
    request.qid = player.questionId.value_or("");
    auto ctx = request.Send();
    if (!ctx) co_return;
    previewing_ = true;
    auto reply = ctx->WaitForResponseAsync();
    co_await reply;
    if (self) previewing_ = false;
    if (ctx->code == ResponseCode::TIMEOUT) {
        CommonUtils::ShowToast("网络错误,请重试", kToastMs);
        co_return;
    }
    if (ctx->code != ResponseCode::OK) {
        CommonUtils::ShowToast("网络失败,请重试", kToastMs);
        co_return;
    }
    const Json& r = ctx->response;
    if (!r.is_object() || !r.contains("data") || !r["data"].is_object()) co_return;
    const Json& data = r["data"];
    std::string ques;
    if (auto it = data.find("ques"); it != data.end() && it->is_string()) ques = it->get<std::string>();
    if (auto it = data.find("quesAnsCnt"); it != data.end())
        if (auto count = engine::JsonNumber<int>(*it); count && *count > 0) player.quesAnsCnt = *count;
    if (ques.empty()) co_return;
    auto creator = UIManager::Show<InCreation>(ques);
    engine::GameObject* opened = co_await creator;
    if (self && opened) engine::Destroy(gameObject());
}

void ChallengeLayer::Hide() {
    engine::Destroy(gameObject());
}

} // namespace game
