#include "game/shop/ads/MediationAdManager.h"
#include "game/shop/ads/VideoManager.h"
#include "game/shop/ads/VideoType.h"

#include "host/MediationSdk.h"

#include "engine/Component.h"
#include "engine/GameObject.h"

#include "tests/game/shop/ads/VideoScene.h"

#include <gtest/gtest.h>

namespace {

using game::MediationAdManager;

class MediationAdManagerTest : public videotest::VideoScene {
protected:
    MediationAdManagerTest() { channel().adType = -1; }
    void Script(const std::string& text) {
        std::string error;
        ASSERT_TRUE(MediationAdManager::sdk().LoadScript(text, error)) << error;
    }
    std::string Run(engine::Task<std::string> task) {
        EXPECT_TRUE(Finish(task, 2000));
        return task.IsCompleted() ? task.Result() : "(still waiting)";
    }
    int Count(const std::string& call) const {
        int n = 0;
        for (auto& c : MediationAdManager::sdk().calls())
            n += c == call;
        return n;
    }
};

// Reads the init answer in its Update, which runs before the frame's main-thread queue.
class InitWatcher : public engine::Component {
public:
    void Update() override { doneInUpdate = MediationAdManager::initState().done; }
    bool doneInUpdate = false;
};

TEST_F(MediationAdManagerTest, TheInitAnswerIsAppliedFromTheMainThreadQueue) {
    auto* watcher = engine::GameObject::Create("Watcher", gameUI())->AddComponent<InitWatcher>();
    Script(R"({"init": [{"event": "success", "delay": 0.5}]})");
    MediationAdManager::init("mediation-app", "key");
    EXPECT_FALSE(MediationAdManager::initState().done);
    ASSERT_TRUE(rt().RunUntil([] { return MediationAdManager::initState().done; }, 120));
    EXPECT_TRUE(MediationAdManager::initState().suc);
    EXPECT_FALSE(watcher->doneInUpdate) << "the answer was applied inside the SDK's own callback";
}

TEST_F(MediationAdManagerTest, ARewardedVideoCountsAsWatchedOnlyWhenItsPlaybackEndedBeforeTheClose) {
    struct Case {
        const char* show;
        const char* result;
    };
    const std::vector<Case> cases = {
        {R"([{"event": "playStart"}, {"event": "playEnd", "delay": 2}, {"event": "closed", "delay": 2.5}])", "true"},
        {R"([{"event": "playStart"}, {"event": "closed", "delay": 1, "reward": true}])", "0"},
        {R"([{"event": "playFailed", "code": "5002"}])", "5002"},
    };
    for (const auto& c : cases) {
        Script(std::string(R"({"videoLoad": [{"event": "loaded", "delay": 0.2}], "videoShow": )") + c.show + "}");
        EXPECT_EQ(Run(MediationAdManager::showVideo("reward-1")), c.result) << c.show;
    }
    EXPECT_EQ(MediationAdManager::sdk().listenerRegistrations(), 1) << "the listener is registered once";
    EXPECT_EQ(MediationAdManager::sdk().lastLoadExtras().at("channel"), "test");
}

TEST_F(MediationAdManagerTest, AVideoThatFailsToLoadIsNeverShown) {
    Script(R"({"videoLoad": [{"event": "loadFailed", "code": "204", "delay": 0.1}]})");
    EXPECT_EQ(Run(MediationAdManager::showVideo("reward-1")), "204");
    EXPECT_EQ(Count("videoShow reward-1"), 0);
}

TEST_F(MediationAdManagerTest, ALoadFinishingDuringAShowIsNoWatchedVideo) {
    // The first load is ready at once; the preload of the next answers 1 s into the show, which
    // the player closes early.
    Script(R"({"videoLoad": [[{"event": "loaded"}], [{"event": "loaded", "delay": 1}]],
               "videoShow": [{"event": "playStart"}, {"event": "closed", "delay": 3}]})");
    EXPECT_EQ(Run(MediationAdManager::loadVideo("reward-1")), "true");
    MediationAdManager::loadVideo("reward-1").Forget();
    EXPECT_TRUE(MediationAdManager::sdk().IsRewardVideoReady("reward-1"));
    EXPECT_EQ(Run(MediationAdManager::showVideo("reward-1")), "0");
}

TEST_F(MediationAdManagerTest, InterstitialsLoadBeforeEveryShow) {
    Script(R"({"interstitialLoad": [{"event": "loaded", "delay": 0.1}],
               "interstitialShow": [[{"event": "showFailed", "code": "3"}],
                                    [{"event": "shown"}, {"event": "closed", "delay": 2}]]})");
    EXPECT_EQ(Run(MediationAdManager::showInterstitialAd("inter-1")), "false");
    EXPECT_EQ(Run(MediationAdManager::showInterstitialAd("inter-1")), "true");
    rt().RunFrames(20);
    EXPECT_EQ(Count("interstitialLoad inter-1"), 4) << "a load before each show, a preload after each";
    EXPECT_EQ(Count("interstitialShow inter-1"), 2);
}

TEST_F(MediationAdManagerTest, TheVideoManagerGrantsThroughTheMediationBackEnd) {
    Script(R"({"videoLoad": [{"event": "loaded"}],
               "videoShow": [[{"event": "playEnd", "delay": 1}, {"event": "closed", "delay": 1.5}],
                             [{"event": "closed", "delay": 1}]]})");
    auto watched = game::VideoManager::playRewardVideo(game::VideoType::Tip, {}, true);
    ASSERT_TRUE(Finish(watched, 2000));
    EXPECT_TRUE(watched.Result());
    auto skipped = game::VideoManager::playRewardVideo(game::VideoType::Tip, {}, true);
    ASSERT_TRUE(Finish(skipped, 2000));
    EXPECT_FALSE(skipped.Result());
    EXPECT_EQ(Toast(), "");
    EXPECT_TRUE(TakeCalls().empty()) << "the host's own ads are not touched";
}

} // namespace
