// The rank-up guide over a stand-in home screen whose objects carry the home screen's names: the
// rank-up button alone takes taps, the effect is waited out, the praise, the start button and
// the rank figure; a server resync ends it at any step and leaves nothing on the screen.

#include "tests/game/puzzle/guide/GuideScene.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/core/GameUtil.h"
#include "game/core/TransformEx.h"
#include "game/puzzle/TipBubble.h"
#include "game/puzzle/guide/GuideRoleUp.h"
#include "game/ui/effects/BreathEffect.h"

using namespace guidetest;

namespace {

// Named "Home" like the home screen's window; `withRankUp` false leaves out its rank-up button.
std::string StandInHome(bool withRankUp = true) {
    auto button = [](const char* name, int w, int h, int x, int y) {
        return std::string(R"({"name":")") + name + R"(","layer":5,"rect":{"sizeDelta":[)" + std::to_string(w) + "," +
               std::to_string(h) + R"(],"anchoredPosition":[)" + std::to_string(x) + "," + std::to_string(y) +
               R"(]},"components":[{"type":"Image"},{"type":"Button"}]})";
    };
    std::string children = button("roleBase", 260, 300, 0, 120) + "," + button("startBtn", 300, 110, 0, -420);
    if (withRankUp)
        children = R"({"name":"upgrades","layer":5,"rect":{"sizeDelta":[640,100],"anchoredPosition":[0,-260]},"children":[)" +
                   button("roleUpBtn", 200, 84, -150, 0) + "]}," + children;
    return R"({"name":"Home","layer":5,"rect":{"anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},
               "components":[{"type":"Image","fields":{"color":"#F4ECD8"}},{"type":"CanvasGroup"}],"children":[)" +
           children + "]}";
}

class RankUpGuideTest : public GuideScene {
protected:
    // The stand-in shown with its fade-in, and the home screen's show event raised.
    void ShowHome(bool withRankUp = true) {
        assets().AddWindow("Assets/Res/UI/GuideTest/Home.prefab", StandInHome(withRankUp));
        home = game::UIManager::ShowUISync("GuideTest/Home");
        ASSERT_NE(home, nullptr);
        cg = home->GetComponent<engine::CanvasGroup>();
        cg->alpha = 0;
        engine::Tweens::Fade(cg, 1, 0.5f);
        if (auto* up = Button("roleUpBtn")) {
            // The home screen's own rank-up: the rank rises and its effect plays for 1.5 s.
            up->onClick.AddListener([this] {
                ++game::PlayerData::Instance().roleLvl;
                auto* effect = engine::GameObject::Create("roleUpEffect(Clone)", home);
                engine::Handle<engine::GameObject> e(effect);
                game::GameUtil::RunDelay(1.5f, [e] {
                    if (e) engine::Destroy(e.Get());
                });
            });
        }
        Button("startBtn")->onClick.AddListener([this] { ++starts; });
        Button("roleBase")->onClick.AddListener([this] { ++ladders; });
        game::GameGlobal::Instance().EventManager().OnHomeShowing.Invoke(nullptr);
    }
    engine::Button* Button(const char* name) const {
        auto* go = game::TransformEx::FindEx(home, name);
        return go ? go->GetComponent<engine::Button>() : nullptr;
    }
    bool Tap(const char* name) { return testsupport::Tap(Button(name)->gameObject()); }
    game::GuideRoleUp* Guide() const { return OnScreen<game::GuideRoleUp>(); }
    std::string BubbleText() const {
        auto* tip = Guide()->tip.Get();
        return tip && tip->tipLabel ? tip->tipLabel->text() : "";
    }
    // Through the rank-up and its effect to the praise, then a tap anywhere.
    void ToStepThree() {
        rt().RunFor(0.6);
        ASSERT_TRUE(Tap("roleUpBtn"));
        rt().RunFor(1.7);
        ASSERT_TRUE(Guide()->full->gameObject()->activeSelf());
        testsupport::TapAt({320, 200});
        rt().RunFor(0.4);
        ASSERT_EQ(Guide()->step(), 3);
    }

    engine::GameObject* home = nullptr;
    engine::CanvasGroup* cg = nullptr;
    int starts = 0, ladders = 0;
};

TEST_F(RankUpGuideTest, OnlyTheRankUpButtonThenThePraiseThenTheLadderBubbleAndAResyncEndsIt) {
    EnterGame(2, 1);
    ShowHome();
    auto* guide = Guide();
    ASSERT_NE(guide, nullptr);
    rt().RunFrames(1);
    EXPECT_FALSE(cg->blocksRaycasts);
    auto* up = Button("roleUpBtn");
    EXPECT_NE(up->gameObject()->GetComponent<game::BreathEffect>(), nullptr) << "the button pulses while pointed at";
    rt().RunFor(0.6); // the fade-in, then the hand
    EXPECT_TRUE(guide->hand->gameObject()->activeSelf());

    // Nothing else on the screen reacts.
    Tap("startBtn");
    Tap("roleBase");
    EXPECT_EQ(starts + ladders, 0);

    ASSERT_TRUE(Tap("roleUpBtn"));
    EXPECT_EQ(game::PlayerData::Instance().roleLvl, 2);
    EXPECT_EQ(Steps(3), 1);
    rt().RunFrames(2);
    EXPECT_EQ(up->gameObject()->GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_EQ(up->gameObject()->GetComponent<game::BreathEffect>(), nullptr);
    // While the effect plays: no bubble, no way on.
    rt().RunFor(0.8);
    EXPECT_FALSE(guide->tip->gameObject()->activeSelf());
    EXPECT_FALSE(guide->full->gameObject()->activeSelf());
    rt().RunFor(0.9);
    EXPECT_EQ(BubbleText(), game::GuideRoleUp::kPraiseText);
    EXPECT_TRUE(guide->tip->continueLabel->gameObject()->activeSelf());
    ASSERT_TRUE(guide->full->gameObject()->activeSelf());

    testsupport::TapAt({320, 200});
    rt().RunFor(0.4);
    EXPECT_EQ(guide->step(), 3);
    EXPECT_TRUE(cg->blocksRaycasts);
    EXPECT_EQ(BubbleText(), game::GuideRoleUp::kLadderText);
    EXPECT_FALSE(guide->tip->continueLabel->gameObject()->activeSelf());
    EXPECT_EQ(guide->tip->gameObject()->parent(), up->gameObject()->parent());
    EXPECT_EQ(guide->tip->gameObject()->GetSiblingIndex(), up->gameObject()->GetSiblingIndex() + 1);

    // The record came again from the server: the guide goes and takes its bubble along.
    game::GameGlobal::Instance().EventManager().OnResyncFromServer.Invoke();
    rt().RunFrames(2);
    EXPECT_EQ(Guide(), nullptr);
    EXPECT_EQ(CountOnScreen<game::TipBubble>(), 0);
    EXPECT_TRUE(cg->blocksRaycasts);
    ASSERT_TRUE(Tap("startBtn"));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(Steps(4), 0);
}

TEST_F(RankUpGuideTest, PressesKeepTheHandAwayAndTheRankFigureReportsOnce) {
    EnterGame(2, 1);
    ShowHome();
    ToStepThree();
    auto* guide = Guide();
    for (int i = 0; i < 4; ++i) {
        testsupport::TapAt({600, 1100}); // an empty corner
        rt().RunFor(2);
        EXPECT_FALSE(guide->hand->gameObject()->activeSelf()) << "press " << i;
    }
    rt().RunFor(1.2);
    EXPECT_TRUE(guide->hand->gameObject()->activeSelf()) << "3 s after the last press";

    ASSERT_TRUE(Tap("roleBase"));
    ASSERT_TRUE(Tap("roleBase"));
    rt().RunFor(0.3);
    EXPECT_EQ(ladders, 2);
    EXPECT_EQ(Steps(4), 1);
    EXPECT_FALSE(guide->tip->gameObject()->activeSelf());
    EXPECT_EQ(Guide(), guide) << "the guide stays until the start button";

    ASSERT_TRUE(Tap("startBtn"));
    rt().RunFrames(2);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(Guide(), nullptr);
    EXPECT_EQ(CountOnScreen<game::TipBubble>(), 0);
}

TEST_F(RankUpGuideTest, AHomeScreenWithoutItsRankUpButtonEndsTheGuideAndKeepsItsTouches) {
    EnterGame(2, 1);
    ShowHome(false);
    rt().RunFrames(3);
    EXPECT_EQ(Guide(), nullptr);
    EXPECT_TRUE(cg->blocksRaycasts);
    ASSERT_TRUE(Tap("startBtn"));
    EXPECT_EQ(starts, 1);
}

TEST_F(RankUpGuideTest, OnlyTheFirstHomeAfterLevelOneAtTheFirstRank) {
    EnterGame(2, 2); // ranked up already
    EXPECT_FALSE(monitor().Armed(game::PlayGuideMonitor::Guide::RoleUp));
    ShowHome();
    rt().RunFrames(2);
    EXPECT_EQ(Guide(), nullptr);
}

} // namespace
