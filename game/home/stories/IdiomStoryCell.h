#pragma once
// One story in the collection: its banner revealed strip by strip as its chips come, its four
// character slots, a claim button for the story's energy once all four chips are owned, and,
// once claimed, a button that opens the story text. It refreshes itself whenever the chip store
// raises "CHIP_CNT_CHANGE".

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Subscription.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "game/data/config/ConfRecords.h"

#include <vector>

namespace engine {
class Button;
class Image;
} // namespace engine

namespace game {

class AutoFillMask;
class IdiomStoryWord;

class IdiomStoryCell : public engine::Component {
public:
    engine::Handle<AutoFillMask> ThisStoryMask;
    engine::Handle<engine::Button> ShowStoryBtn;
    engine::Handle<engine::Button> GetPowerBtn;
    engine::Handle<engine::GameObject> TipObj;
    engine::Handle<engine::Image> FinishImage;
    engine::SpritePtr CollectAll;
    engine::SpritePtr GetReward;
    std::vector<engine::Handle<IdiomStoryWord>> Words;

    ConfStory ThisConf;
    bool m_bRewarded = false;
    bool m_bFinsih = false;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void UpdateInfo(const ConfStory& story);
    void UpdateFinishImage();
    void UpdateWords();
    void UpdateCellStatus();
    void OnClickGetPowerBtn();
    void OnClickShowStoryBtn();
    // The claim button's pulse, made the first time the button shows.
    const engine::Sequence& GetRewardSequeue() const { return pulse_; }

private:
    static engine::Task<void> Claim(engine::Handle<IdiomStoryCell> self, int storyId);

    engine::Sequence pulse_;
    engine::Subscription chipCountChanged_;
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
