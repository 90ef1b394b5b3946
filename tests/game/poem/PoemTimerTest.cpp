// The level countdown on the virtual clock: its bar's shade and fill, the time-out, a stop that is
// a pause, a clock set back, and the alarm frame of the last quarter.

#include "game/poem/PoemGroupTime.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameGlobal.h"
#include "game/poem/PoemAutoGenerator.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using game::PoemGroupTime;

TEST(PoemTimerBar, ShadeAndFillByTimeLeft) {
    struct Case {
        double left;
        int64_t cooldown;
        float fill;
        int shade; // 0 yellow, 1 orange, 2 red
    };
    const Case cases[] = {
        {60000, 60000, 1.f, 0},   {30000, 60000, 0.5f, 0}, {29999, 60000, 29999.f / 60000, 1},
        {15000, 60000, 0.25f, 1}, {14999, 60000, 14999.f / 60000, 2}, {0, 60000, 0.f, 2},
        // No limit (before any start reply, or a zero one): an empty bar, never a division by zero.
        {0, 0, 0.f, 2},           {500, -10, 0.f, 2},
    };
    for (const auto& c : cases) {
        const float fill = PoemGroupTime::Fill(c.left, c.cooldown);
        EXPECT_FLOAT_EQ(fill, c.fill) << c.left << "/" << c.cooldown;
        EXPECT_EQ(PoemGroupTime::Shade(fill), c.shade) << c.left << "/" << c.cooldown;
    }
}

class PoemTimerTest : public testsupport::RuntimeTest {
protected:
    PoemTimerTest() {
        auto* go = engine::GameObject::Create("groupTime");
        timer = go->AddComponent<PoemGroupTime>();
        auto* bar = engine::GameObject::Create("Bar", go);
        timer->imgTime = engine::Handle<engine::Image>(bar->AddComponent<engine::Image>());
        auto* label = engine::GameObject::Create("Seconds", go);
        timer->labelCd = engine::Handle<engine::Text>(label->AddComponent<engine::Text>());
        auto* frame = engine::GameObject::Create("RedFrame", go);
        timer->groupRedFrame = engine::Handle<engine::GameObject>(frame);
        timer->Init();
        timeouts_ = game::GameGlobal::Instance().EventManager().OnPoemTimeOut.Subscribe(nullptr, [this] {
            ++timeouts;
            timer->StopCD(); // as the run controller does
        });
        game::PoemAutoGenerator::Instance().Cooldown = 60000;
    }
    std::string shown() const { return timer->labelCd->text(); }

    PoemGroupTime* timer = nullptr;
    int timeouts = 0;

private:
    engine::Subscription timeouts_;
};

TEST_F(PoemTimerTest, CountsDownAndTimesOutOnce) {
    timer->StartCD();
    rt().RunFor(1.0);
    EXPECT_NEAR(timer->leftTime(), 59000, 40);
    // Whole seconds, the rest dropped: 58.98 s left shows 58.
    EXPECT_EQ(shown(), std::to_string(static_cast<int>(timer->leftTime()) / 1000));
    rt().RunFor(60);
    EXPECT_EQ(timeouts, 1);
    EXPECT_EQ(timer->leftTime(), 0);
    EXPECT_EQ(shown(), "0");
    EXPECT_FLOAT_EQ(timer->imgTime->fillAmount, 0.f);
}

TEST_F(PoemTimerTest, AZeroLimitTimesOutAtTheFirstCountedFrame) {
    game::PoemAutoGenerator::Instance().Cooldown = 0;
    timer->StartCD();
    rt().RunFrames(1);
    EXPECT_EQ(timeouts, 1);
    EXPECT_FLOAT_EQ(timer->imgTime->fillAmount, 0.f);
}

TEST_F(PoemTimerTest, AStopIsAPauseAndAClockSetBackCountsNothing) {
    timer->StartCD();
    rt().RunFor(5);
    const double left = timer->leftTime();
    timer->StopCD();
    rt().RunFor(10);
    timer->StartCD();
    rt().RunFrames(1);
    EXPECT_NEAR(timer->leftTime(), left, 40);
    // The device clock goes back an hour: nothing counts until it has caught up again.
    const double before = timer->leftTime();
    rt().virtualWallClock()->Advance(-3600 * 1000);
    rt().RunFor(5);
    EXPECT_NEAR(timer->leftTime(), before, 1);
    // Time away with the app in the background counts at once.
    rt().virtualWallClock()->Advance(3600 * 1000 + 120 * 1000);
    rt().RunFrames(1);
    EXPECT_EQ(timeouts, 1);
}

TEST_F(PoemTimerTest, TheRedFrameShowsInTheLastQuarterAndBeats) {
    timer->StartCD();
    ASSERT_TRUE(rt().RunUntil([&] { return timer->leftTime() < 15200; }, 60 * 60));
    EXPECT_FALSE(timer->groupRedFrame->activeSelf());
    // Under a quarter of the minute left: the frame shows, resting, and beats a second later.
    ASSERT_TRUE(rt().RunUntil([&] { return timer->groupRedFrame->activeSelf(); }, 60));
    EXPECT_LT(timer->leftTime(), 15000);
    EXPECT_FLOAT_EQ(timer->groupRedFrame->transform()->localScale.x, 1.2f);
    rt().RunFor(1.2);
    EXPECT_LT(timer->groupRedFrame->transform()->localScale.x, 1.19f); // the first beat after a second
    // A reset for the next level hides it at the next counted frame.
    timer->ResetCD();
    timer->StartCD();
    rt().RunFrames(1);
    EXPECT_FALSE(timer->groupRedFrame->activeSelf());
}

} // namespace
