// The level-complete screen opened the way the game opens it: its score line, the hint of the
// next upgrade step, the order of its two events, the staged pops and the turning light, and
// "下一关" paying with an energy icon that flies onto the button.

#include "tests/game/puzzle/PuzzleWindowScene.h"

#include "engine/Asset.h"
#include "engine/RectTransform.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AudioSourceManager.h"
#include "game/core/GameGlobal.h"
#include "game/core/SoundEffectManager.h"
#include "game/puzzle/FinishLayer.h"
#include "game/puzzle/LevelSign.h"
#include "game/puzzle/Title.h"
#include "game/ui/widgets/EnergyBar.h"
#include "game/ui/lists/FastListUI_VGridList.h"
#include "game/ui/widgets/ImageGroupUI.h"
#include "game/ui/widgets/OnlyOneClickButton.h"

#include <cmath>
#include <string>
#include <vector>

using namespace boardtest;

namespace {

class FinishLayerTest : public PuzzleWindowScene {
protected:
    // The screen after level `lvl`, the record already counting the pass.
    game::FinishLayer* ShowFinish(int lvl, bool isTop = true, double seconds = 1) {
        game::PlayerData::Instance().level = lvl + 1;
        shown = game::FinishLayer::Show(lvl, isTop);
        rt().RunFor(seconds);
        return gameUI()->GetComponentInChildren<game::FinishLayer>();
    }
    bool Playing(const std::string& sound) {
        auto clip = engine::LoadAsset<engine::AudioClip>(game::SoundEffectManager::Instance().ClipPath(sound));
        auto* source = game::AudioSourceManager::Instance().GetAudioSource(clip);
        return source && source->isPlaying();
    }

    engine::Task<void> shown;
};

TEST_F(FinishLayerTest, ScoreLineShowsTheScoreAndMovesLeftByHalfItsWidth) {
    float lastX = 0;
    for (int score : {0, 57, 1234567}) {
        SCOPED_TRACE(score);
        game::PlayerData::Instance().finishScore = score;
        auto* finish = ShowFinish(2);
        ASSERT_NE(finish, nullptr);
        auto* label = finish->labelScore.Get();
        EXPECT_EQ(label->text(), "通关分数：<size=32><color=#66cc66>" + std::to_string(score) + "</color></size>");
        const engine::Vector2 at = label->transform()->anchoredPosition;
        EXPECT_FLOAT_EQ(at.x, -0.5f * label->preferredWidth() - 35);
        EXPECT_FLOAT_EQ(at.y, 140);
        if (score > 0) {
            EXPECT_LT(at.x, lastX) << "a longer score sits further left";
        }
        lastX = at.x;
        engine::Destroy(finish->gameObject());
        rt().RunFrames(2);
    }
}

TEST_F(FinishLayerTest, HintLineNamesTheNextStepOfTheLadderOnlyAfterTheNewestLevel) {
    // The ladder: a retainer at 5, a house at 8, a retainer at 10, a rank at 12; nothing after 390.
    struct Case {
        int lvl;
        bool isTop;
        bool shown;
        std::string text;
    } cases[] = {
        {2, true, true, "还差 <size=60><color=#66cc66>2</color></size> 关可招纳门客"},
        {5, true, true, "还差 <size=60><color=#66cc66>2</color></size> 关可换房"},
        {10, true, true, "还差 <size=60><color=#66cc66>1</color></size> 关可升官"},
        {2, false, false, ""},
        {395, true, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lvl) + (c.isTop ? " top" : " replayed"));
        auto* finish = ShowFinish(c.lvl, c.isTop);
        ASSERT_NE(finish, nullptr);
        EXPECT_EQ(finish->tipLabel->gameObject()->activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(finish->tipLabel->text(), c.text);
            EXPECT_NEAR(finish->tipLabel->transform()->localScale.x, 0.64f, 1e-3) << "the hint rests small";
        }
        EXPECT_EQ(finish->lvlSign->txtLv->text(), std::to_string(c.lvl));
        engine::Destroy(finish->gameObject());
        rt().RunFrames(2);
    }
}

TEST_F(FinishLayerTest, ShowingIsAnnouncedBeforeTheWaitAndTheFinishedLevelAfterIt) {
    auto& events = game::GameGlobal::Instance().EventManager();
    std::vector<std::string> order;
    std::vector<double> at;
    auto showing = events.OnFinishShowing.Subscribe(nullptr, [&](game::FinishLayer* w) {
        order.push_back(w && w->lvlSign ? "showing " + w->lvlSign->txtLv->text() : "showing ?");
        at.push_back(Now());
    });
    auto finished = events.OnFinishOneLevel.Subscribe(nullptr, [&] {
        order.push_back("finished");
        at.push_back(Now());
    });
    game::PlayerData::Instance().level = 4;
    auto show = game::FinishLayer::Show(3, true);
    ASSERT_TRUE(Finish(show));
    EXPECT_EQ(order, (std::vector<std::string>{"showing 3", "finished"}));
    ASSERT_EQ(at.size(), 2u);
    EXPECT_GE(at[1] - at[0], 0.5 - 1e-6) << "the level counts as finished once the screen has shown";
}

TEST_F(FinishLayerTest, PopsInStagesWhileTheLightTurns) {
    auto* finish = ShowFinish(2, true, 0.1);
    ASSERT_NE(finish, nullptr);
    // The title is its picture, the level-complete one.
    auto* picture = finish->title->ig.Get();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->gameObject()->activeSelf());
    EXPECT_EQ(picture->image->sprite, picture->images.at(0));
    EXPECT_FALSE(finish->title->textGroup->activeSelf());

    struct Stage {
        const char* name;
        engine::GameObject* object;
        double from; // seconds after the show
    };
    const Stage stages[] = {
        {"effect", finish->finish->gameObject(), 0.05},     {"light", finish->finishLight->gameObject(), 0.05},
        {"rank", finish->rankGroup->gameObject(), 0.12},    {"home", finish->homeBtn->gameObject(), 0.17},
        {"words", finish->wordGroup->gameObject(), 0.24},   {"next", finish->spendBtn->gameObject(), 0.25},
        {"score", finish->labelScore->gameObject(), 0.33},  {"energy", finish->energyBar->gameObject(), 0.4},
        {"float", finish->floatAdGroup->gameObject(), 0.45},
    };
    for (const auto& s : stages)
        EXPECT_EQ(s.object->activeSelf(), s.from < 0.1) << s.name << " at 0.1 s";
    EXPECT_TRUE(finish->finish->currentAnimation() == finish->finish->animationName);

    const float turned = finish->finishLight->transform()->localRotationZ;
    rt().RunFor(1);
    for (const auto& s : stages) {
        EXPECT_TRUE(s.object->activeSelf()) << s.name;
        EXPECT_NEAR(s.object->transform()->localScale.x, 1, 1e-3) << s.name;
    }
    EXPECT_FALSE(finish->nextBtn->gameObject()->activeSelf());
    const float later = finish->finishLight->transform()->localRotationZ;
    EXPECT_LT(later, turned - 20) << "the light keeps turning";
    rt().RunFor(game::FinishLayer::kLightTurnSeconds);
    EXPECT_NE(finish->finishLight->transform()->localRotationZ, later) << "round after round";
}

TEST_F(FinishLayerTest, NextLevelFliesTheEnergyIconOntoTheButtonThenOpensTheLevel) {
    auto& player = game::PlayerData::Instance();
    player.energy = 2;
    auto* finish = ShowFinish(1);
    ASSERT_NE(finish, nullptr);
    window->SetActive(false);
    EXPECT_EQ(finish->spendBtn->sound, "common");
    ASSERT_TRUE(testsupport::Tap(finish->spendBtn->gameObject()));
    EXPECT_TRUE(Playing("common")) << "the button's click";
    rt().RunFor(0.5);
    // Mid-flight: one icon between the counter and the button, the screen still up.
    const auto icons = [&] {
        int n = 0;
        for (int i = 0; i < finish->gameObject()->childCount(); ++i)
            n += finish->gameObject()->GetChild(i)->name().starts_with("PowerIcon");
        return n;
    };
    EXPECT_EQ(icons(), 1);
    EXPECT_EQ(player.energy, 1);
    EXPECT_FALSE(window->activeSelf());
    rt().RunFor(1.5);
    EXPECT_EQ(gameUI()->GetComponentInChildren<game::FinishLayer>(), nullptr);
    EXPECT_TRUE(window->activeSelf());
}

TEST_F(FinishLayerTest, WithoutEnergyTheDialogOpensAndTheScreenStaysTappable) {
    auto& player = game::PlayerData::Instance();
    player.energy = 0;
    int dialogs = 0;
    game::RuleHooks::Instance().openGetCoinDialog.Substitute([&] { ++dialogs; });
    auto* finish = ShowFinish(1);
    ASSERT_NE(finish, nullptr);
    ASSERT_TRUE(testsupport::Tap(finish->spendBtn->gameObject()));
    rt().RunFor(1);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(gameUI()->GetComponentInChildren<game::FinishLayer>(), finish);
    EXPECT_TRUE(InputOn());
}

} // namespace
