#pragma once
// The screen of a won level: its number, title, score, how many levels remain until the next rank,
// house or retainer step, and its idioms; "下一关" pays for the next level, home leaves.

#include "game/ui/widgets/OnlyOneClickButton.h"
#include "game/ui/window/Window.h"

#include "engine/Handle.h"
#include "engine/Subscription.h"
#include "engine/Task.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class SkeletonAnimation;
class Text;
} // namespace engine

namespace game {

class EnergyBar;
class FastListUI_VGridList;
class LevelSign;
class Title;
struct ConfLvl;

// The level the finish screen shows, and whether it was a top round.
struct FinishArgs {
    int lvl = 0;
    bool isTop = false;
};

class FinishLayer : public Window<FinishArgs> {
public:
    using Args = FinishArgs;
    static constexpr std::string_view UIPATH = "InGamePrefabs/FinishLayer";
    static constexpr int kTitlePicture = 5;

    engine::Handle<LevelSign> lvlSign;
    engine::Handle<Title> title;
    engine::Handle<engine::Text> labelScore;
    engine::Handle<engine::Text> tipLabel;
    engine::Handle<engine::SkeletonAnimation> finishLight;
    engine::Handle<engine::SkeletonAnimation> finish;
    engine::Handle<engine::Button> homeBtn;
    engine::Handle<OnlyOneClickButton> nextBtn;
    engine::Handle<engine::Text> nextLabel;
    engine::Handle<OnlyOneClickButton> spendBtn;
    engine::Handle<engine::Text> spendLabel;
    engine::Handle<engine::Image> spendBtnIcon;
    engine::Handle<EnergyBar> energyBar; // may be absent
    engine::Handle<engine::RectTransform> rankGroup;
    engine::Handle<FastListUI_VGridList> wordGroup;
    engine::Handle<engine::RectTransform> floatAdGroup;
    engine::Handle<engine::CanvasGroup> cg;
    // One turn of the light behind the title, in seconds.
    static constexpr float kLightTurnSeconds = 12;
    int lvl = 0;
    bool isTopRound = false;

    // Opens the screen and waits for its show; then the level counts as finished for listeners.
    static engine::Task<void> Show(int lvl, bool isTop);
    // The hint line for a player now at `level`: empty when hidden (`shown` false), and an empty
    // text that stays shown when the next step changes nothing the hint names.
    static std::string HintText(const ConfLvl* next, const ConfLvl* current, int level, bool& shown);
    // The idioms of a level as the list shows them: last first.
    static std::vector<std::string> WordsOf(int lvl);

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    bool IsShowGrayBG() const override { return false; }
    engine::Task<void> OnShow(Args a) override;
    engine::Task<void> OnSpend();
    engine::Task<void> OnHome();

private:
    void InitScore();
    void InitLabel();
    void InitBtn();
    void InitScroller();
    void AddAnimation();
    void PlayEffect(engine::SkeletonAnimation* effect);
    engine::Task<void> PlayAnimAndEnterGame();
    engine::Task<void> EnterGame();

    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
