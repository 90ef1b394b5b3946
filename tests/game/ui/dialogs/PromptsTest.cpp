/*
 * Checks three prompts in a simulated UI scene: the paged help panel, the one-time energy notice
 * and the rating request. Each test opens its window through the class's static Show, drives the
 * task to completion and then looks the window up among the live children of the UI root. Buttons
 * are pressed with simulated taps, and time is advanced by hand wherever a slide has to finish.
 * The notice and the rating prompt also have a "need" check that turns false once they have been
 * shown.
 */
#include "game/core/TimeUtil.h"
#include "game/data/player/PlayerData.h"
#include "game/ui/dialogs/EvaluationGameLayer.h"
#include "game/ui/dialogs/OpenEnergyNoticeLayer.h"
#include "game/ui/dialogs/TutorialPanel.h"
#include "game/ui/window/UiHooks.h"
#include "tests/game/ui/UiTestScene.h"

#include "engine/PlayerPrefs.h"
#include "engine/anim/AnimationComponents.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

using namespace engine;
using game::TutorialPanel;

namespace {

// Windows are found by component type in the UI tree, so the tests see what is really on screen
// and not what Show returned.
class PromptsTest : public uitest::UiTestScene {
protected:
    // Registered before any window is built, since the help pages carry skeleton animations.
    PromptsTest() { engine::RegisterAnimationComponents(); }

    // Gives the first live window of the type, or null. An object whose destruction is pending
    // counts as closed, even while it is still listed among the children.
    template <class W>
    W* Find() const {
        for (auto& c : gameUI()->children())
            if (auto* w = c->GetComponent<W>(); w && !c->IsDestroyPending()) return w;
        return nullptr;
    }
    TutorialPanel* OpenHelp() {
        auto open = TutorialPanel::Show();
        Finish(open);
        return Find<TutorialPanel>();
    }
};

TEST_F(PromptsTest, TheHelpPagesStepRightToTheLastPageAndNoFurther) {
    TutorialPanel* help = OpenHelp();
    ASSERT_NE(help, nullptr);
    // Fatal on failure, because the loop below indexes the dots up to 2.
    ASSERT_EQ(help->dots.size(), 3u);
    RectTransform* strip = help->scrollerGroup->content.Get();
    EXPECT_EQ(help->currPage, 0);
    EXPECT_FALSE(help->leftBtn->interactable);
    EXPECT_TRUE(help->rightBtn->interactable);
    EXPECT_FLOAT_EQ(help->cg->alpha, 1);
    EXPECT_EQ(help->content->localScale.x, 1);

    // Each step moves the strip 520 units left: page 1 rests at -520 and page 2 at -1040. The page
    // number and the pointer change on the tap itself, while the strip slides for about half a
    // second. Animation names count from 1, so page index 1 plays "page_2".
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(testsupport::Tap(help->rightBtn->gameObject()));
        EXPECT_EQ(help->currPage, page);
        EXPECT_EQ(help->pointer->transform()->anchoredPosition,
                  help->dots[static_cast<size_t>(page)]->transform()->anchoredPosition);
        // The page's animation starts once the strip has arrived.
        EXPECT_EQ(help->anis[static_cast<size_t>(page)]->currentAnimation(), "");
        rt().RunFor(0.55);
        EXPECT_FLOAT_EQ(strip->anchoredPosition.x, -520.f * page);
        EXPECT_EQ(help->anis[static_cast<size_t>(page)]->currentAnimation(), "page_" + std::to_string(page + 1));
        // The page left behind stops its animation.
        EXPECT_EQ(help->anis[static_cast<size_t>(page - 1)]->currentAnimation(), "");
    }
    EXPECT_FALSE(help->rightBtn->interactable);
    EXPECT_TRUE(help->leftBtn->interactable);
    // Called directly, since the button is no longer interactable and the method's own bound is
    // what matters here.
    help->OnRightBtnTap(); // the last page: nothing changes
    EXPECT_EQ(help->currPage, 2);
    EXPECT_FLOAT_EQ(strip->anchoredPosition.x, -1040);

    // The page already shown: no animation restarts.
    TrackEntry* playing = help->anis[2]->state.GetCurrent(0);
    help->SetPage(2);
    EXPECT_EQ(help->anis[2]->state.GetCurrent(0), playing);
    EXPECT_FALSE(Tweens::IsTweening(strip));

    help->SetPage(-5); // clamped to the first page
    rt().RunFor(0.55);
    EXPECT_EQ(help->currPage, 0);
    EXPECT_FLOAT_EQ(strip->anchoredPosition.x, 0);

    Handle<TutorialPanel> handle(help);
    EXPECT_TRUE(testsupport::Tap(help->closeBtn->gameObject()));
    EXPECT_FALSE(handle);
}

// Each animation sits directly under its page object, so its parent gives the page to search.
// Graphics other than the picture and caption may exist, but must have zero alpha, or they would
// cover the page.
TEST_F(PromptsTest, AHelpPageDrawsItsPictureAndCaptionAndNothingOverThem) {
    TutorialPanel* help = OpenHelp();
    ASSERT_NE(help, nullptr);
    for (const auto& ani : help->anis) {
        engine::GameObject* page = ani->gameObject()->parent();
        SCOPED_TRACE(page->name());
        for (auto* g : page->GetComponentsInChildren<engine::Graphic>()) {
            const std::string& name = g->gameObject()->name();
            if (name == "Picture" || name == "Caption") continue;
            EXPECT_EQ(g->color.a, 0) << name << " draws over the page";
        }
    }
}

TEST_F(PromptsTest, TheEnergyNoticeIsMarkedShownBeforeItOpensAndBothButtonsClose) {
    EXPECT_TRUE(game::OpenEnergyNoticeLayer::NeedOpenEnergyNotice());
    // Both buttons get their own opening. In the second pass the flag is already set and the
    // window still opens: Show doesn't consult it, so asking NeedOpenEnergyNotice first is up to
    // the caller.
    for (const char* button : {"Group/BtnLater", "Group/BtnOpen"}) {
        SCOPED_TRACE(button);
        auto open = game::OpenEnergyNoticeLayer::Show();
        // Read before the task is finished, which proves the flag is written at the start of Show
        // and not after loading.
        EXPECT_EQ(PlayerPrefs::GetInt("IsOpenOpenEnergyNoticeLayer"), 1);
        EXPECT_FALSE(game::OpenEnergyNoticeLayer::NeedOpenEnergyNotice());
        ASSERT_TRUE(Finish(open));
        auto* notice = Find<game::OpenEnergyNoticeLayer>();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->transform()->localScale, (Vector3{1, 1, 1}));
        EXPECT_EQ(notice->gameObject()->GetChild(0)->name(), "GrayBG");
        EXPECT_TRUE(testsupport::Tap(notice->gameObject()->FindChild(button)));
        EXPECT_EQ(Find<game::OpenEnergyNoticeLayer>(), nullptr);
    }
}

TEST_F(PromptsTest, TheRatingPromptWaitsADayAfterTheAccountIsCreatedAndComesOnce) {
    auto& me = game::PlayerData::Instance();
    me.createAt = game::TimeUtil::ServerTime();
    EXPECT_FALSE(game::EvaluationGameLayer::NeedEvaluationGameLayer());
    // Two days, 172800 s, is clearly past the one-day wait.
    me.createAt = game::TimeUtil::ServerTime() - 2 * 86400;
    EXPECT_TRUE(game::EvaluationGameLayer::NeedEvaluationGameLayer());

    int rated = 0;
    // Replaces the platform's rating request with a counter.
    game::UiHooks::Instance().presentRate.Substitute([&] { ++rated; });
    auto open = game::EvaluationGameLayer::Show();
    ASSERT_TRUE(Finish(open));
    // The account is still old enough, so what turns the answer to false is that the prompt has
    // been shown.
    EXPECT_FALSE(game::EvaluationGameLayer::NeedEvaluationGameLayer());
    auto* prompt = Find<game::EvaluationGameLayer>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(testsupport::Tap(prompt->rateButton->gameObject()));
    EXPECT_EQ(rated, 1);
    EXPECT_EQ(Find<game::EvaluationGameLayer>(), nullptr);
}

} // namespace
