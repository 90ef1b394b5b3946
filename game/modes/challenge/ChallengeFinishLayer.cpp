#include "game/modes/challenge/ChallengeFinishLayer.h"

#include "game/modes/challenge/ChallengeData.h"
#include "game/modes/challenge/Windows.h"
#include "game/modes/rank/Windows.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameUtil.h"
#include "game/core/SoundEffectManager.h"
#include "game/core/TimeUtil.h"
#include "game/data/player/LocalSetting.h"
#include "game/home/stories/ChipReceiveLayer.h"
#include "game/ui/dialogs/CommonUtils.h"
#include "game/ui/lists/FastListUI_VGridList.h"
#include "game/ui/lists/ListViewItem.h"
#include "game/ui/window/UIManager.h"

namespace game {

namespace {

bool Shown(const engine::Component* c) {
    return c && c->isActiveAndEnabled();
}

std::string TitleClip(int index) {
    return "dailyChanllenge_" + std::to_string(index);
}

} // namespace

engine::Task<engine::GameObject*> ChallengeFinishLayer::Show(bool justFinish, bool isChallenge) {
    return UIManager::Show<ChallengeFinishLayer>(Args{justFinish, isChallenge});
}

std::string ChallengeFinishLayer::TimeText(int64_t duration) {
    if (duration < 0) duration = 0;
    if (duration > 1800) return "用时：超过30分";
    return "用时：" + TimeUtil::FormatTimeString1(duration, false);
}

int ChallengeFinishLayer::TitleIndex(bool justFinish, int stored, int drawn) {
    if (justFinish) return drawn;
    return stored >= 1 && stored <= kTitleCount ? stored : drawn;
}

void ChallengeFinishLayer::Fields(engine::FieldVisitor& v) {
    v.Field("timeLabel", timeLabel);
    v.Field("title", title);
    v.Field("titleLabel", titleLabel);
    v.Field("finish", finish);
    v.Field("createBtn", createBtn);
    v.Field("findBtn", findBtn);
    v.Field("rankBtn", rankBtn);
    v.Field("myLevelLabel", myLevelLabel);
    v.Field("rankLabel", rankLabel);
    v.Field("homeBtn", homeBtn);
    v.Field("wordGroup", wordGroup);
    v.Field("floatAdGroup", floatAdGroup);
}

void ChallengeFinishLayer::Awake() {
    if (homeBtn) subscriptions_.push_back(homeBtn->onClick.Subscribe(this, [this] { OnHomeBtnTap().Forget(); }));
    if (rankBtn) subscriptions_.push_back(rankBtn->onClick.Subscribe(this, [this] { OnRankLabelTap(); }));
}

engine::Task<void> ChallengeFinishLayer::OnShow(Args args) {
    justFinish = args.justFinish;
    isChallenge = args.isChallenge;
    InitLayer();
    AddAnimation();
    SoundEffectManager::Instance().PlaySoundEffect("congratulate").Forget();
    auto wait = engine::Delay(500);
    co_await wait;
}

void ChallengeFinishLayer::InitLayer() {
    InitTitle();
    InitTimeLabel();
    InitScroller();
    if (rankLabel) rankLabel->gameObject()->SetActive(false);
    if (myLevelLabel) myLevelLabel->gameObject()->SetActive(false);
}

void ChallengeFinishLayer::InitTitle() {
    const int drawn = engine::Random::Get().Range(1, kTitleCount + 1);
    auto& settings = LocalSetting::Instance();
    titleIndex_ = TitleIndex(justFinish, settings.chall_title_idx(), drawn);
    if (justFinish) settings.set_chall_title_idx(titleIndex_);
    if (titleLabel) titleLabel->SetText(kTitles[static_cast<size_t>(titleIndex_ - 1)]);
    if (title) {
        title->state.ClearTracks();
        auto* entry = title->Play(TitleClip(titleIndex_), 1);
        if (!justFinish && entry) {
            // A review starts where the solve's title ended.
            entry->started = true;
            entry->trackTime = entry->duration;
            entry->completedLoops = 1;
            entry->isComplete = true;
        }
    }
    if (justFinish && finish) {
        engine::Handle<engine::SkeletonAnimation> stamp(finish.Get());
        GameUtil::RunDelay(this, 0.05f, [stamp] {
            if (!stamp) return;
            stamp->gameObject()->SetActive(true);
            stamp->state.ClearTracks();
            stamp->Play("finish", 1);
            auto* rect = stamp->transform();
            rect->localScale = {1.6f, 1.6f, 1};
            engine::Tweens::Scale(rect, 1.f, 0.3f).SetEase(engine::Ease::OutBack);
        });
    }
}

void ChallengeFinishLayer::InitTimeLabel() {
    if (timeLabel) timeLabel->SetText(TimeText(ChallengeData::Instance().GetDuration()));
}

void ChallengeFinishLayer::InitScroller() {
    if (!wordGroup) return;
    auto idioms = ChallengeData::Instance().GetIdioms();
    ListData data;
    for (auto it = idioms.rbegin(); it != idioms.rend(); ++it)
        data.push_back(MakeListValue(*it));
    wordGroup->SetDataSource(std::move(data));
}

void ChallengeFinishLayer::AddAnimation() {
    auto pop = [this](engine::Component* c, engine::Vector3 from, float after, float seconds) {
        if (!c) return;
        auto* rect = c->transform();
        rect->localScale = from;
        c->gameObject()->SetActive(false);
        engine::Handle<engine::RectTransform> target(rect);
        GameUtil::RunDelay(this, after, [target, seconds] {
            if (!target) return;
            target->gameObject()->SetActive(true);
            engine::Tweens::Scale(target.Get(), 1.f, seconds).SetEase(engine::Ease::OutBack);
        });
    };
    if (title) {
        auto* rect = title->transform();
        rect->localScale = {0.06f, 0.66f, 1};
        engine::Tweens::Scale(rect, 1.f, 0.375f).SetEase(engine::Ease::OutBack);
    }
    if (Shown(timeLabel.Get())) pop(timeLabel.Get(), {0.5f, 0.5f, 1}, 0.16f, 0.3f);
    pop(wordGroup.Get(), {0.79f, 0.14f, 1}, 0.24f, 0.375f);
    pop(homeBtn.Get(), {0.5f, 0.5f, 1}, 0.36f, 0.375f);
    for (auto* button : {rankBtn.Get(), findBtn.Get(), createBtn.Get()}) {
        if (!Shown(button)) continue;
        pop(button, {0.5f, 0.5f, 1}, 0.39f, 0.375f);
        break;
    }
    pop(floatAdGroup.Get(), {0.55f, 0.55f, 1}, 0.45f, 0.375f);
}

engine::Task<void> ChallengeFinishLayer::OnHomeBtnTap() {
    if (leaving_) co_return;
    leaving_ = true;
    const bool fresh = justFinish;
    engine::Destroy(gameObject());
    if (!fresh) co_return;
    auto wait = engine::Delay(100);
    co_await wait;
    UIManager::Show<ChipReceiveLayer>(std::optional<int>()).Forget();
}

void ChallengeFinishLayer::OnRankLabelTap() {
    if (CommonUtils::CheckNoNetwork(true)) return;
    UIManager::Show<ChallengeRankPanel>().Forget();
}

} // namespace game
