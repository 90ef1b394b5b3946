/*
 * Turns a story's state in ChipData into what the cell shows, and runs its claim. UpdateInfo
 * settles the claimed and finished flags first, then the slots, then the mask and buttons, which
 * read what the slots have just worked out. The same path runs again on each chip count event,
 * with the story kept in ThisConf. A claim tap changes the buttons at once and leaves the payout
 * and reward display to a task that may outlive the cell.
 */
#include "game/home/stories/IdiomStoryCell.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/home/stories/AutoFillMask.h"
#include "game/home/stories/ChipData.h"
#include "game/home/stories/IdiomStoryLayer.h"
#include "game/home/stories/IdiomStoryWord.h"
#include "game/core/GameDefines.h"
#include "game/core/GameGlobal.h"
#include "game/data/player/ItemNode.h"
#include "game/data/player/RuleHooks.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/UiHooks.h"

namespace game {

namespace {
// One beat takes twice PulseHalfSeconds: from 0.9 up to 1 and back within a second.
constexpr float PulseLow = 0.9f;
constexpr float PulseHalfSeconds = 0.5f;
} // namespace

void IdiomStoryCell::Fields(engine::FieldVisitor& v) {
    v.Field("ThisStoryMask", ThisStoryMask);
    v.Field("ShowStoryBtn", ShowStoryBtn);
    v.Field("GetPowerBtn", GetPowerBtn);
    v.Field("TipObj", TipObj);
    v.Field("FinishImage", FinishImage);
    v.Field("CollectAll", CollectAll);
    v.Field("GetReward", GetReward);
    v.Field("Words", Words);
}

void IdiomStoryCell::Awake() {
    if (GetPowerBtn) subscriptions_.push_back(GetPowerBtn->onClick.Subscribe(this, [this] { OnClickGetPowerBtn(); }));
    if (ShowStoryBtn) subscriptions_.push_back(ShowStoryBtn->onClick.Subscribe(this, [this] { OnClickShowStoryBtn(); }));
}

void IdiomStoryCell::Start() {
    chipCountChanged_ = GameGlobal::Instance().EventManager().Subscribe(
        this, GameDefines::EventNames::CHIP_CNT_CHANGE, [this](const GameEventPayload&) { UpdateInfo(ThisConf); });
}

// The pulse loops without end, so it is halted here before its button goes away with the cell.
void IdiomStoryCell::OnDestroy() {
    pulse_.Pause();
}

void IdiomStoryCell::UpdateInfo(const ConfStory& story) {
    const auto& chips = ChipData::Instance();
    ThisConf = story;
    m_bRewarded = chips.hasIdiomRewarded(story.id);
    // A claimed story counts as finished even if the store does not report it so.
    m_bFinsih = m_bRewarded || chips.HasIdiomFinished(story.id);
    UpdateFinishImage();
    UpdateWords();
    UpdateCellStatus();
}

void IdiomStoryCell::UpdateFinishImage() {
    if (!FinishImage) return;
    FinishImage->gameObject()->SetActive(m_bFinsih);
    if (m_bFinsih) FinishImage->SetSprite(m_bRewarded ? GetReward : CollectAll);
}

void IdiomStoryCell::UpdateWords() {
    // The store counts characters from 1, so Words[0] asks for character 1.
    for (size_t i = 0; i < Words.size(); ++i)
        if (Words[i]) Words[i]->UpdateInfo(ThisConf.id, static_cast<int>(i) + 1, m_bFinsih);
}

void IdiomStoryCell::UpdateCellStatus() {
    // Reads IsHave, so UpdateWords must have run for this story. A slot missing from Words counts
    // as not owned.
    auto has = [this](size_t i) { return i < Words.size() && Words[i] && Words[i]->IsHave; };
    if (ThisStoryMask) {
        ThisStoryMask->ShowSelectPart(has(0), has(1), has(2), has(3));
        ThisStoryMask->ChangeImage(ThisConf.id);
    }
    if (TipObj) TipObj->SetActive(!m_bFinsih);
    UpdateFinishImage();
    // Unfinished shows the tip, finished but unclaimed the claim button, claimed the story button.
    const bool claimable = m_bFinsih && !m_bRewarded;
    if (GetPowerBtn) GetPowerBtn->gameObject()->SetActive(claimable);
    if (ShowStoryBtn) ShowStoryBtn->gameObject()->SetActive(m_bRewarded);
    if (!claimable || !GetPowerBtn) return;
    engine::RectTransform* button = GetPowerBtn->transform();
    button->localScale = {PulseLow, PulseLow, 1};
    // Refreshes can come many times while the reward is claimable; reusing the live sequence keeps
    // two endless pulses from working on one button.
    if (pulse_.IsActive()) {
        pulse_.Play();
        return;
    }
    pulse_ = engine::Tweens::NewSequence()
                 .Append(engine::Tweens::Scale(button, 1.f, PulseHalfSeconds))
                 .Append(engine::Tweens::Scale(button, PulseLow, PulseHalfSeconds))
                 .SetLoops(-1)
                 .SetTarget(button);
}

// The buttons are swapped before the claim starts, so a second tap finds no claim button while the
// first is still pending.
void IdiomStoryCell::OnClickGetPowerBtn() {
    pulse_.Pause();
    m_bRewarded = true;
    if (GetPowerBtn) GetPowerBtn->gameObject()->SetActive(false);
    if (ShowStoryBtn) ShowStoryBtn->gameObject()->SetActive(true);
    Claim(engine::Handle<IdiomStoryCell>(this), ThisConf.id).Forget();
}

// Static and given a handle because the cell may be destroyed during the wait: it is touched only
// after the check, and the reward is shown either way.
engine::Task<void> IdiomStoryCell::Claim(engine::Handle<IdiomStoryCell> self, int storyId) {
    auto claim = ChipData::Instance().getIdiomReward(storyId);
    co_await claim;
    if (self) self->UpdateFinishImage();
    ItemReceiveData item;
    item.node = ItemNode::ParseOneItem(ItemType::Energy, ChipData::StoryRewardEnergy);
    item.needFly = true;
    item.transformTo = UiHooks::Instance().homeEnergyBar();
    item.showDouble = false;
    // The hook may be unset; the claim then ends without a reward display.
    if (auto& show = RuleHooks::Instance().showRewards) {
        auto queued = show({item}, {0, 0, 0});
        co_await queued;
    }
}

void IdiomStoryCell::OnClickShowStoryBtn() {
    UIManager::Show<IdiomStoryLayer>(engine::Handle<IdiomStoryCell>(this)).Forget();
}

} // namespace game
