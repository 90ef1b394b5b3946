#include "game/ui/window/OnShowAni.h"
#include "tests/game/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using game::OnShowAni;

namespace {

// A clock of 1 ms frames, so the steps can be timed to the millisecond.
class OnShowAniTest : public uitest::UiTestScene {
protected:
    OnShowAniTest() : UiTestScene(0.001) {
        window = GameObject::Create("Window", gameUI());
        ani = window->AddComponent<OnShowAni>();
        for (const char* name : {"Title", "Body", "Buttons"}) {
            parts.push_back(GameObject::Create(name, window));
            ani->listOpenAniContent.push_back(parts.back());
            ani->listCloseAniContent.push_back(parts.back());
        }
    }

    // Runs the task to its end; answers when (ms after its start) each part began to change scale,
    // and when the task completed.
    struct Timeline {
        std::vector<double> starts;
        double done = -1;
    };
    Timeline Run(Task<void> task, float restingScale) {
        Timeline t;
        t.starts.assign(parts.size(), -1);
        double t0 = Now();
        for (int frame = 0; frame < 2000 && (t.done < 0 || t.starts.back() < 0); ++frame) {
            rt().RunFrame();
            double ms = (Now() - t0) * 1000;
            for (size_t i = 0; i < parts.size(); ++i)
                if (t.starts[i] < 0 && parts[i]->transform()->localScale.x != restingScale) t.starts[i] = ms;
            if (t.done < 0 && task.IsCompleted()) t.done = ms;
        }
        return t;
    }

    GameObject* window;
    OnShowAni* ani;
    std::vector<GameObject*> parts;
};

TEST_F(OnShowAniTest, TheEntranceStaggersBy80MsAndTheExitBy150Ms) {
    // A tween first moves in the frame after the one that made it: 1 ms late on this clock.
    Task<void> open = ani->PlayOnShowAnimation();
    for (auto* p : parts)
        EXPECT_EQ(p->transform()->localScale, (Vector3{0, 0, 1})); // none shows before its turn
    Timeline in = Run(std::move(open), 0);
    ASSERT_EQ(in.starts.size(), 3u);
    EXPECT_NEAR(in.starts[0], 1, 1.5);
    EXPECT_NEAR(in.starts[1], 81, 1.5);
    EXPECT_NEAR(in.starts[2], 161, 1.5);
    EXPECT_NEAR(in.done, 240, 1.5);
    // The last part is still settling when the entrance completes.
    EXPECT_NE(parts[2]->transform()->localScale.x, 1);
    rt().RunFor(0.4);
    for (auto* p : parts)
        EXPECT_EQ(p->transform()->localScale, (Vector3{1, 1, 1}));

    Timeline out = Run(ani->PlayOnCloseAnimation(), 1);
    EXPECT_NEAR(out.starts[0], 1, 1.5);
    EXPECT_NEAR(out.starts[1], 151, 1.5);
    EXPECT_NEAR(out.starts[2], 301, 1.5);
    EXPECT_NEAR(out.done, 450, 1.5);
    EXPECT_GT(parts[2]->transform()->localScale.x, 0); // still shrinking when the window would go
}

TEST_F(OnShowAniTest, EmptyListsCompleteAtOnceAndInitHidesTheEntranceParts) {
    auto* empty = GameObject::Create("Empty", gameUI())->AddComponent<OnShowAni>();
    EXPECT_TRUE(empty->PlayOnShowAnimation().IsCompleted());
    EXPECT_TRUE(empty->PlayOnCloseAnimation().IsCompleted());

    EXPECT_TRUE(ani->OnInit().IsCompleted());
    for (auto* p : parts)
        EXPECT_EQ(p->transform()->localScale, (Vector3{0, 0, 1}));
}

TEST_F(OnShowAniTest, AMissingPartStopsTheAnimationThereAndTheEarlierPartsGoOn) {
    Destroy(parts[1]);
    rt().RunFrame();
    auto open = ani->PlayOnShowAnimation();
    ASSERT_TRUE(Finish(open));
    EXPECT_TRUE(open.IsFaulted());
    EXPECT_THROW(open.Result(), MissingObjectError);
    rt().RunFor(0.5);
    EXPECT_EQ(parts[0]->transform()->localScale, (Vector3{1, 1, 1}));
    EXPECT_EQ(parts[2]->transform()->localScale, (Vector3{0, 0, 1}));
}

} // namespace
