#pragma once
// The daily challenge's result: an animated title, the time used and the board's idioms, with the
// way to the challenge leaderboard and the way home, which after a board solved just now opens
// the story chip's scratch card. The entry window shows it again, without the card, for a board
// solved earlier today.

#include "game/ui/window/Window.h"

#include "engine/Handle.h"
#include "engine/Subscription.h"
#include "engine/Task.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class RectTransform;
class SkeletonAnimation;
class Text;
} // namespace engine

namespace game {

class FastListUI_VGridList;

struct ChallengeFinishArgs {
    bool justFinish = false;
    bool isChallenge = true;
};

class ChallengeFinishLayer : public Window<ChallengeFinishArgs> {
public:
    using Args = ChallengeFinishArgs;
    static constexpr std::string_view UIPATH = "Challenge/ChallengeFinishLayer";
    static constexpr int kTitleCount = 7;
    // The words each title animation spells.
    static constexpr std::array<const char*, kTitleCount> kTitles = {"挑战成功", "一气呵成", "才思敏捷", "妙笔生花",
                                                                      "出口成章", "文思泉涌", "学富五车"};

    engine::Handle<engine::Text> timeLabel;
    engine::Handle<engine::SkeletonAnimation> title;
    engine::Handle<engine::Text> titleLabel;
    engine::Handle<engine::SkeletonAnimation> finish;
    engine::Handle<engine::Button> createBtn, findBtn, rankBtn;
    engine::Handle<engine::Text> myLevelLabel, rankLabel;
    engine::Handle<engine::Button> homeBtn;
    engine::Handle<FastListUI_VGridList> wordGroup;
    engine::Handle<engine::RectTransform> floatAdGroup;
    bool justFinish = false;
    bool isChallenge = true;

    static engine::Task<engine::GameObject*> Show(bool justFinish, bool isChallenge);
    // "用时：" and the minutes and seconds, "用时：超过30分" past 30 minutes.
    static std::string TimeText(int64_t duration);
    // The title shown: a fresh draw after a solve (kept for the review), the kept one in review.
    static int TitleIndex(bool justFinish, int stored, int drawn);
    // The one title animation in use now, 0 before the window has chosen.
    int titleIndex() const { return titleIndex_; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    bool IsShowGrayBG() const override { return false; }
    engine::Task<void> OnShow(Args args) override;
    engine::Task<void> OnHomeBtnTap();
    void OnRankLabelTap();

private:
    void InitLayer();
    void InitTitle();
    void InitTimeLabel();
    void InitScroller();
    void AddAnimation();

    int titleIndex_ = 0;
    bool leaving_ = false;
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
