// The home screen's judge button and red dot over the real judge model.

#include "tests/game/home/HomeScene.h"

#include "game/data/player/RedDotMgr.h"
#include "game/modes/judge/JudgeComponents.h"
#include "game/modes/judge/JudgeData.h"
#include "game/modes/judge/JudgeLayer.h"
#include "tests/support/UiDriver.h"

#include <gtest/gtest.h>

namespace {

class JudgeFromHomeTest : public hometest::HomeScene {
protected:
    JudgeFromHomeTest() {
        game::RegisterJudgeComponents();
        game::InstallJudgeMode();
    }
};

TEST_F(JudgeFromHomeTest, TheDotFollowsTheRunsLeftAndTheButtonOpensTheCourt) {
    struct Case {
        int chances;
        bool dot;
    } cases[] = {{0, false}, {2, true}};
    auto& dots = game::RedDotMgr::Instance();
    PlayerAt(24, 2, 1, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chances);
        game::JudgeData::Ins().RemainChances = c.chances;
        ShowHome();
        EXPECT_EQ(dots.Get(game::RedDotType::NewJudge) > 0, c.dot);
    }
    ASSERT_TRUE(testsupport::Tap(Find("groupBtnRight/btnJudge")));
    rt().RunFrames(10);
    auto* court = game::JudgeLayer::instance();
    ASSERT_NE(court, nullptr);
    EXPECT_EQ(court->CurrentStart, game::JudgeLayer::JudgeState::Open);
    EXPECT_EQ(dots.Get(game::RedDotType::NewJudge), 0);
    EXPECT_TRUE(InputOn());
    EXPECT_FALSE(Logged("JudgeLayer.Show: a seam"));
}

} // namespace
