#include "game/shop/AdvertiserController.h"

#include "game/core/GameGlobal.h"

#include "engine/PlayerPrefs.h"

#include "tests/game/shop/ShopScene.h"

#include <gtest/gtest.h>

namespace {

using game::AdvertiserController;

class AdvertiserControllerTest : public shoptest::ShopScene {
protected:
    AdvertiserControllerTest() {
        ad = AdvertiserController::instance();
        EXPECT_NE(ad, nullptr) << "the UI root carries the controller";
        if (!ad) return;
        ad->openers.showBox = [this](game::BoxPanelData data) -> engine::Task<void> {
            offers.push_back(data.node.type == game::ItemType::Energy ? "energy box" : "tip box");
            boxes.push_back(data);
            co_return;
        };
        ad->openers.showPrompt = [this] { offers.push_back("prompt"); };
        ad->openers.playFullVideo = [this] { offers.push_back("video"); };
        rt().RunFrames(2);
    }
    // One finished level as the level-complete screen reports it; what it offered.
    std::vector<std::string> Finish() {
        offers.clear();
        game::GameGlobal::Instance().EventManager().OnFinishOneLevel.Invoke();
        rt().RunFrames(2);
        return offers;
    }

    AdvertiserController* ad = nullptr;
    std::vector<std::string> offers;
    std::vector<game::BoxPanelData> boxes;
};

TEST_F(AdvertiserControllerTest, AtMostOneOfferALevelByTheRules) {
    struct Case {
        const char* name;
        bool energyBox, tipBox, vipSales, vip, online;
        int energy, tips, level, levelsBefore, fullStepBefore;
        bool hintVideo;
        const char* offer; // "" for none
        int fullStepAfter;
    };
    const std::vector<Case> cases = {
        {"defaults: the sixth counted level plays the video", false, false, false, false, true, 5, 3, 24, 0, 5, false, "video", 0},
        {"below the step nothing", false, false, false, false, true, 5, 3, 24, 0, 3, false, "", 4},
        {"with membership on sale the prompt comes first", false, false, true, false, true, 5, 3, 24, 0, 5, false, "prompt", 0},
        {"a member counts no level", false, false, true, true, true, 5, 3, 24, 0, 5, false, "", 5},
        {"no energy counts no level", false, false, false, false, true, 0, 3, 24, 0, 5, false, "", 5},
        {"early levels count none", false, false, false, false, true, 5, 3, 3, 0, 5, false, "", 5},
        {"the energy box at exactly one energy, counting the level", true, false, false, false, true, 1, 3, 24, 0, 5, false, "energy box", 6},
        {"no energy box at two energy", true, false, false, false, true, 2, 3, 24, 0, 2, false, "", 3},
        {"the energy box wins over the tip box", true, true, false, false, true, 1, 0, 24, 9, 0, false, "energy box", 1},
        {"the tip box after five levels without hints", false, true, false, false, true, 5, 0, 24, 4, 0, false, "tip box", 1},
        {"no tip box before five levels", false, true, false, false, true, 5, 0, 24, 3, 0, false, "", 1},
        {"no tip box with hints left", false, true, false, false, true, 5, 2, 24, 9, 0, false, "", 1},
        {"no tip box after a hint video", false, true, false, false, true, 5, 0, 24, 9, 0, true, "", 1},
        {"offline nothing, not even the count", true, true, true, false, false, 1, 0, 24, 9, 5, false, "", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteKey(AdvertiserController::kLastEnergyBoxKey);
        engine::PlayerPrefs::DeleteKey(AdvertiserController::kLastTipBoxKey);
        conf().openEnergyBox = c.energyBox ? "true" : "false";
        conf().openTipBox = c.tipBox ? "true" : "false";
        conf().openMemberIAP = c.vipSales ? "true" : "false";
        game::InitMark::Instance().hasNetwork = c.online;
        me().isForeverMember = c.vip;
        me().energy = c.energy;
        me().tipCnt = c.tips;
        me().level = c.level;
        ad->levelPass = c.levelsBefore;
        ad->FullStep = c.fullStepBefore;
        ad->adTipShowed = false;
        if (c.hintVideo) game::GameGlobal::Instance().EventManager().OnTipAdvertisementShowed.Invoke();
        const auto got = Finish();
        EXPECT_EQ(got, c.offer[0] ? std::vector<std::string>{c.offer} : std::vector<std::string>{});
        EXPECT_EQ(ad->FullStep, c.fullStepAfter);
        EXPECT_EQ(ad->levelPass, c.levelsBefore + 1);
    }
}

TEST_F(AdvertiserControllerTest, EachBoxComesOnceALocalDayAndItsRequestIsRight) {
    conf().openEnergyBox = "true";
    conf().openTipBox = "true";
    me().energy = 1;
    me().tipCnt = 0;
    ad->levelPass = 4;
    EXPECT_EQ(Finish(), std::vector<std::string>{"energy box"});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].node.count, 2);
    EXPECT_EQ(boxes[0].videoType, "DoubleEnergyReward");
    EXPECT_EQ(Finish(), std::vector<std::string>{"tip box"}) << "the energy box was offered today";
    EXPECT_EQ(boxes[1].node.count, 1);
    EXPECT_EQ(boxes[1].videoType, "DoubleTipReward");
    EXPECT_EQ(Finish(), std::vector<std::string>{});
    NewProcess();
    ad = AdvertiserController::instance();
    ad->openers.showBox = [this](game::BoxPanelData) -> engine::Task<void> {
        offers.push_back("box");
        co_return;
    };
    rt().RunFrames(2);
    conf().openEnergyBox = "true";
    me().energy = 1;
    me().level = 24;
    EXPECT_EQ(Finish(), std::vector<std::string>{}) << "the day is kept across a restart";
    WallAdvance(86400);
    EXPECT_EQ(Finish(), std::vector<std::string>{"box"});
    std::vector<std::string> kinds;
    for (auto& r : events->records)
        if (r["event"] == "box") kinds.push_back(r["properties"]["kind"].get<std::string>());
    EXPECT_EQ(kinds, (std::vector<std::string>{"energy", "tip", "energy"}));
}

} // namespace
