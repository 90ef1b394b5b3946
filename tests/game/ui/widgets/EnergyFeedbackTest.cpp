#include "engine/Log.h"
#include "game/core/GameGlobal.h"
#include "game/core/TimeUtil.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RedDotMgr.h"
#include "game/data/player/RuleHooks.h"
#include "game/ui/dialogs/CommonUtils.h"
#include "game/ui/widgets/EnergyBar.h"
#include "game/ui/dialogs/InfoBox.h"
#include "game/ui/widgets/RedDotUI.h"
#include "tests/game/ui/UiTestScene.h"
#include "tests/support/UiDriver.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include "game/ui/window/UiHooks.h"
#include "game/data/player/VIPType.h"

#include <gtest/gtest.h>

using namespace engine;
using game::CommonUtils;
using game::EnergyBar;
using game::PlayerData;
using game::RedDotMgr;
using game::RedDotType;

namespace {

class EnergyFeedbackTest : public uitest::UiTestScene {
protected:
    EnergyFeedbackTest() { me().Init(); }
    PlayerData& me() { return PlayerData::Instance(); }
    EnergyBar* NewBar() {
        auto prefab = game::AssetsManager::Load<PrefabAsset>("Assets/Res/UI/Common/EnergyBar.prefab");
        auto* bar = Instantiate(*prefab, gameUI())->GetComponent<EnergyBar>();
        rt().RunFrame(); // its first frame
        return bar;
    }
    GameObject* NewIcon(Vector2 at, float scale = 1) {
        auto* go = GameObject::Create("Icon", gameUI());
        auto* t = go->transform();
        t->anchoredPosition = at;
        t->localScale = {scale, scale, 1};
        return go;
    }
    void Raise(int add) { me().FireEnergyChangedForUI(add); }
    int Shown(EnergyBar* bar) { return std::stoi(bar->cntLabel->text()); }
};

TEST_F(EnergyFeedbackTest, QueuedChangesShowOnTheNextFrameWithinTheRecord) {
    struct Case {
        const char* name;
        int record, shown;
        std::vector<int> changes;
        int expect;
    } cases[] = {
        {"-1 and +3 capped by the record", 7, 5, {-1, 3}, 7},
        {"a 0 shows the record", 7, 2, {1, 0, -5}, 7},
        {"never below 0", 7, 2, {-5}, 0},
        {"sum within range", 7, 2, {1, 1}, 4},
    };
    EnergyBar* bar = NewBar();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        me().energy = c.record;
        bar->energy = c.shown;
        for (int add : c.changes)
            Raise(add);
        EXPECT_EQ(bar->energy, c.shown) << "queued until the frame";
        rt().RunFrame();
        EXPECT_EQ(bar->energy, c.expect);
        EXPECT_EQ(Shown(bar), c.expect);
    }
}

TEST_F(EnergyFeedbackTest, WhileSyncingAfterFocusTheBarStandsStill) {
    EnergyBar* bar = NewBar();
    game::GameGlobal::Instance().EventManager().OnApplicationFocusSync.Invoke(true);
    me().energy = 3;
    Raise(-7);
    rt().RunFor(2);
    EXPECT_EQ(bar->energy, 10);
    game::GameGlobal::Instance().EventManager().OnApplicationFocusSync.Invoke(false);
    rt().RunFrame();
    EXPECT_EQ(bar->energy, 3);
    game::GameGlobal::Instance().EventManager().OnResyncFromServer.Invoke();
    EXPECT_EQ(bar->energy, 3);
}

TEST_F(EnergyFeedbackTest, CountdownAndFullLabel) {
    EnergyBar* bar = NewBar();
    struct Case {
        int energy;
        bool member;
        int64_t sinceLast;
        const char* text;
    } cases[] = {
        {8, false, 0, "已满"}, {7, false, 1125, "01:15"}, {7, false, 0, "20:00"},
        {7, true, 0, "10:00"}, {7, false, 5000, "00:00"}, {7, false, -300, "20:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        me().energy = c.energy;
        bar->energy = c.energy;
        me().membership = c.member ? game::TimeUtil::ServerTime() + 3600 : 0;
        me().lastUEnergyT = game::TimeUtil::ServerTime() - c.sinceLast;
        bar->UpdateTimeLabel();
        EXPECT_EQ(bar->timeLabel->text(), c.text);
    }
    me().energy = 100001;
    bar->UpdateCntLabel();
    EXPECT_FALSE(bar->cntLabel->gameObject()->activeSelf());
    EXPECT_TRUE(bar->imgInfinite->gameObject()->activeSelf());
}

TEST_F(EnergyFeedbackTest, FlightCurveAndScale) {
    const Vector3 from{0, 0, 0}, to{100, 200, 0};
    const Vector3 middle{200, 100, 0};
    EXPECT_EQ(CommonUtils::FlightPoint(from, middle, to, 0), from);
    EXPECT_EQ(CommonUtils::FlightPoint(from, middle, to, 1), to);
    EXPECT_EQ(CommonUtils::FlightPoint(from, middle, to, 0.5f), (Vector3{125, 100, 0}));
    for (float s : {0.5f, 1.0f, 1.6f}) {
        SCOPED_TRACE(s);
        const Vector3 fromScale{s, s, 1};
        EXPECT_EQ(CommonUtils::FlightScale(fromScale, 0), fromScale);
        EXPECT_EQ(CommonUtils::FlightScale(fromScale, 0.5f), fromScale * 2);
        Vector3 end = CommonUtils::FlightScale(fromScale, 1);
        EXPECT_NEAR(end.x, 0.8f, 1e-5);
        EXPECT_NEAR(end.z, 0.8f, 1e-5);
    }
}

TEST_F(EnergyFeedbackTest, ReceivedIconsCountUpAndOnlyTheLastShowsTheEffect) {
    std::vector<std::pair<int, double>> got;
    game::GameGlobal::Instance().EventManager().OnEnergyChanged.AddListener([&](int a) {
        got.push_back({a, Now()});
    });
    GameObject* from = NewIcon({0, -300}, 1.5f);
    GameObject* to = NewIcon({-200, 400});
    auto task = CommonUtils::PlayGetEnergyAnim(3, from->transform(), to->transform());
    ASSERT_TRUE(Finish(task));
    const double started = Now();
    auto icons = [&] {
        int n = 0;
        for (const auto& child : gameUI()->children())
            if (child->name() == "PowerIcon(Clone)") ++n;
        return n;
    };
    EXPECT_EQ(icons(), 3) << "complete while the icons fly";
    const Vector3 target = to->transform()->position();
    to->transform()->anchoredPosition = {200, 0}; // the target moves after the start
    rt().RunUntil([&] { return got.size() == 4; }, 200);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].first, 1);
    EXPECT_EQ(got[1].first, 1);
    EXPECT_EQ(got[2].first, 1);
    EXPECT_EQ(got[3].first, 0);
    EXPECT_NEAR(got[0].second - started, 1.0, 0.05);
    EXPECT_NEAR(got[2].second - started, 1.16, 0.05);
    rt().RunFrames(3);
    EXPECT_EQ(icons(), 0);
    GameObject* effect = nullptr;
    for (const auto& child : gameUI()->children())
        if (child->name() == "getPower(Clone)") effect = child.get();
    ASSERT_NE(effect, nullptr);
    EXPECT_NEAR(effect->transform()->position().x, target.x, 0.01);
    // The effect plays its clip once and goes when the clip ends, not on a timer of its own.
    auto* skeleton = effect->GetComponentInChildren<engine::SkeletonAnimation>(true);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->currentAnimation(), "getPower");
    const double clip = skeleton->FindClip("getPower")->duration;
    EXPECT_GT(clip, 0);
    rt().RunFor(clip + 2.0 / 60);
    for (const auto& child : gameUI()->children())
        EXPECT_NE(child->name(), "getPower(Clone)") << "the effect ends";
}

// A clip made longer in the effect's file keeps the effect up that much longer.
TEST_F(EnergyFeedbackTest, TheArrivalEffectLastsAsLongAsItsClip) {
    GameObject* from = NewIcon({0, 0});
    GameObject* to = NewIcon({-200, 400});
    auto task = CommonUtils::PlayGetEnergyAnim(1, from->transform(), to->transform());
    ASSERT_TRUE(Finish(task));
    GameObject* effect = nullptr;
    rt().RunUntil([&] {
        for (const auto& child : gameUI()->children())
            if (child->name() == "getPower(Clone)") effect = child.get();
        return effect != nullptr;
    }, 200);
    ASSERT_NE(effect, nullptr);
    auto* skeleton = effect->GetComponentInChildren<engine::SkeletonAnimation>(true);
    ASSERT_NE(skeleton, nullptr);
    skeleton->timeScale = 0.5f; // twice as long as the file's clip
    const double clip = skeleton->FindClip("getPower")->duration;
    const double shownAt = Now();
    Handle<GameObject> shown(effect);
    rt().RunUntil([&] { return shown.IsDestroyed() || shown->IsDestroyPending(); }, 600);
    EXPECT_NEAR(Now() - shownAt, 2 * clip, 0.05);
}

TEST_F(EnergyFeedbackTest, SpentIconFollowsItsButtonAndMissingArgumentsShowNothing) {
    auto none = CommonUtils::PlayUseEnergyAnim(nullptr, nullptr, nullptr);
    EXPECT_TRUE(none.IsCompleted());
    GameObject* from = NewIcon({-200, 400});
    GameObject* to = NewIcon({0, -300});
    auto task = CommonUtils::PlayUseEnergyAnim(gameUI(), from->transform(), to->transform());
    rt().RunFor(0.3);
    to->transform()->anchoredPosition = {150, -100};
    ASSERT_TRUE(Finish(task, 120));
    rt().RunFrame();
    for (const auto& child : gameUI()->children())
        EXPECT_NE(child->name(), "PowerIcon(Clone)") << "gone on arrival";
}

TEST_F(EnergyFeedbackTest, ToastsAndTheNetworkCheck) {
    game::InitMark::Instance().hasNetwork = false;
    EXPECT_TRUE(CommonUtils::CheckNoNetwork(false));
    EXPECT_EQ(game::InfoBox::last(), nullptr) << "no toast when not asked";
    EXPECT_TRUE(CommonUtils::CheckNoNetwork(true));
    ASSERT_NE(game::InfoBox::last(), nullptr);
    EXPECT_EQ(game::InfoBox::last()->info->text(), "无法连接，请检查网络");
    EXPECT_FLOAT_EQ(game::InfoBox::last()->showTime, 3);
    game::InitMark::Instance().hasNetwork = true;
    EXPECT_FALSE(CommonUtils::CheckNoNetwork(true));

    CommonUtils::InstallRuleHooks();
    rt().RunFor(5);
    game::RuleHooks::Instance().showToast("感谢反馈！我们会对该词进行审查", 3000);
    ASSERT_NE(game::InfoBox::last(), nullptr);
    EXPECT_EQ(game::InfoBox::last()->info->text(), "感谢反馈！我们会对该词进行审查");
}

TEST_F(EnergyFeedbackTest, RedDotBadgeFollowsItsOwnKeys) {
    auto* go = GameObject::Create("Badge", gameUI());
    auto* image = go->AddComponent<Image>();
    auto* badge = go->AddComponent<game::RedDotUI>();
    badge->redDot = image;
    badge->keys = {static_cast<int>(RedDotType::Shop), static_cast<int>(RedDotType::VIP)};
    rt().RunFrame();
    EXPECT_FALSE(image->enabled());
    auto& mgr = RedDotMgr::Instance();
    mgr.Set(RedDotType::VIP, 1);
    EXPECT_TRUE(image->enabled());
    mgr.Set(RedDotType::Shop, 2);
    mgr.Clear(RedDotType::VIP);
    EXPECT_TRUE(image->enabled()) << "either key lights it";
    go->SetActive(false);
    mgr.Clear(RedDotType::Shop);
    EXPECT_FALSE(image->enabled()) << "an inactive badge still follows";
    image->SetEnabled(true);
    mgr.AddInfo(RedDotType::AddIdiom, "万马奔腾");
    EXPECT_TRUE(image->enabled()) << "another kind leaves it alone";

    auto* empty = GameObject::Create("NoKeys", gameUI());
    auto* emptyImage = empty->AddComponent<Image>();
    empty->AddComponent<game::RedDotUI>()->redDot = emptyImage;
    rt().RunFrame();
    EXPECT_FALSE(emptyImage->enabled());
    Destroy(go);
    rt().RunFrame();
    mgr.Set(RedDotType::VIP, 1); // the destroyed badge has unsubscribed
}

TEST_F(EnergyFeedbackTest, TheMembershipButtonAsksForTheMembershipPanel) {
    EnergyBar* bar = NewBar();
    bar->btnVIP->SetActive(true);
    rt().RunFrame();
    int card = -1;
    game::UiHooks::Instance().openVipPurchasePanel.Substitute([&](int type) { card = type; });
    EXPECT_TRUE(testsupport::Tap(bar->btnVIP.Get()));
    rt().RunFor(0.2);
    EXPECT_EQ(card, static_cast<int>(game::VIPType::Life)); // the shop opens the window on it
}

} // namespace
