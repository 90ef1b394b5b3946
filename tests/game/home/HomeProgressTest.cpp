// Rank, house and the upgrade state under the figure: which button or hint is shown, one step per
// tap up to the cap of the player's level, each step reported to the server; the house with its
// decoration and the background skin it chooses.

#include "tests/game/home/HomeScene.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameGlobal.h"
#include "game/data/net/HttpClient.h"
#include "game/data/player/InitMark.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/LoopbackServer.h"

using namespace hometest;

namespace {

using game::HomeState;

class HomeProgressTest : public HomeScene {
protected:
    std::string Tip() const { return Find("Upgrade/TipLabel")->GetComponent<engine::Text>()->text(); }
    std::string Title() const { return Find("Role/TitleBg/Title")->GetComponent<engine::Text>()->text(); }
    // Which of the four stands under the figure.
    std::string Under() const {
        std::string s;
        if (Shown("Upgrade/btnRoleUp")) s += "role ";
        if (Shown("Upgrade/btnHouseUp")) s += "house ";
        if (Shown("Upgrade/btnWifeUp")) s += "wife ";
        if (Shown("Upgrade/TipLabel")) s += "tip ";
        return s;
    }
};

class HomeServerTest : public HomeProgressTest {
protected:
    HomeServerTest() {
        testsupport::UseLoopbackServer(game::HttpClient::Instance(), server.port());
        game::InitMark::Instance().hasNetwork = true;
        game::InitMark::Instance().userId = "777";
    }
    size_t Reports(const std::string& path) {
        rt().RunUntil([&] { return false; }, 20);
        return server.Received(path).size();
    }
    testsupport::FakeGameServer server;
};

TEST(HomeTipText, LevelsLeftAndTheFirstGainOfTheRow) {
    game::ConfLvl row;
    row.levelup = 15;
    row.id = 6; // our rows count in level order: the level is what counts
    row.hero = 3;
    row.house = 2;
    row.Wife_number = 4;
    const std::string three = "还差 <size=60><color=#66cc66>3</color></size> 关可";
    EXPECT_EQ(game::Home::TipText(&row, 12, 2, 2, 4), three + "升官");
    EXPECT_EQ(game::Home::TipText(&row, 12, 3, 1, 4), three + "换房");
    EXPECT_EQ(game::Home::TipText(&row, 12, 3, 2, 3), three + "招纳门客");
    EXPECT_EQ(game::Home::TipText(&row, 14, 2, 2, 4), "还差 <size=60><color=#66cc66>1</color></size> 关可升官");
    EXPECT_FALSE(game::Home::TipText(&row, 15, 2, 2, 4)) << "no levels left";
    EXPECT_FALSE(game::Home::TipText(&row, 12, 3, 2, 4)) << "nothing to gain";
    EXPECT_FALSE(game::Home::TipText(nullptr, 12, 2, 2, 4));
}

TEST(HomeSkins, ByHouseLevel) {
    const std::pair<int, int> cases[] = {{1, 1}, {3, 1}, {4, 2}, {11, 2}, {12, 3}, {23, 3}, {24, 4}, {40, 4}};
    for (auto [house, skin] : cases)
        EXPECT_EQ(game::Home::SkinOf(house), skin) << "house " << house;
}

TEST_F(HomeProgressTest, RankBeforeHouseBeforeDrawThenTheHint) {
    // Level 8 allows rank 2, house 2 and one draw; the player has none of them.
    PlayerAt(8, 1, 1, 0);
    ShowHome();
    EXPECT_EQ(home->state, HomeState::RoleUpAble);
    EXPECT_EQ(Under(), "role ");
    game::PlayerData::Instance().roleLvl = 2;
    home->UpdateBtnState();
    EXPECT_EQ(Under(), "house ");
    game::PlayerData::Instance().houseLvl = 2;
    strip->calls.clear();
    home->UpdateBtnState();
    EXPECT_EQ(Under(), "wife ");
    EXPECT_EQ(strip->calls, std::vector<std::string>{"SetLastOne(true)"}) << "the empty slot waits for the draw";
    // The draw taken: the hint names the next gain, two levels on (level 10 allows a second draw).
    game::PlayerData::Instance().marryCnt = 1;
    strip->calls.clear();
    home->UpdateBtnState();
    EXPECT_EQ(Under(), "tip ");
    EXPECT_EQ(Tip(), "还差 <size=60><color=#66cc66>2</color></size> 关可招纳门客");
    EXPECT_EQ(strip->calls, std::vector<std::string>{"SetLastOne(false)"});

    // The same outcome again changes nothing and says so.
    log.clear();
    home->UpdateBtnState();
    EXPECT_TRUE(Logged("Re-enter the same state, state=NothingUpAble"));
    EXPECT_EQ(Under(), "tip ");
}

TEST_F(HomeProgressTest, HintAtLevelTwelveAndNoHintPastTheLastGain) {
    PlayerAt(12, 3, 2, 2); // everything of level 12 taken; level 16 allows a third draw
    ShowHome();
    EXPECT_EQ(Tip(), "还差 <size=60><color=#66cc66>4</color></size> 关可招纳门客");
    PlayerAt(390, 14, 9, 31); // the top row taken: nothing is ahead
    home->RefreshAll();
    EXPECT_EQ(home->state, HomeState::NothingUpAble);
    EXPECT_EQ(Under(), "");
}

TEST_F(HomeServerTest, RankAndHouseTapsOneStepEachUpToTheCapEachReported) {
    // Level 60 allows rank 6 and house 4.
    PlayerAt(60, 1, 1, 8);
    ShowHome();
    auto& player = game::PlayerData::Instance();
    int roleUps = 0;
    for (; Shown("Upgrade/btnRoleUp") && roleUps < 10; ++roleUps) {
        const int before = player.roleLvl;
        ASSERT_TRUE(testsupport::Tap(Find("Upgrade/btnRoleUp")));
        rt().RunFor(0.6); // the effect, the new title after 0.4 s, the button's guard
        EXPECT_EQ(player.roleLvl, before + 1);
        EXPECT_EQ(Title(), game::ConfigMgr::Instance().GetRoleNameByLvl(before + 1));
    }
    EXPECT_EQ(roleUps, 5);
    EXPECT_EQ(player.roleLvl, 6);
    EXPECT_TRUE(Shown("groupBtnLeft/btnRank")) << "the leaderboard from rank 2 on";
    EXPECT_EQ(Reports("game/player/uRole"), 5u);
    for (auto& r : server.Received("game/player/uRole"))
        EXPECT_EQ(r.Field("uid"), "777");

    // A tap at the cap changes nothing, plays nothing and reports nothing.
    auto tap = home->OnClickRoleUpBtn();
    ASSERT_TRUE(Finish(tap));
    EXPECT_EQ(player.roleLvl, 6);
    EXPECT_EQ(home->gameObject()->FindChild("roleUpEffect(Clone)"), nullptr);

    int houseUps = 0;
    auto* house = Find("House/HouseImg")->GetComponent<engine::Image>();
    for (; Shown("Upgrade/btnHouseUp") && houseUps < 10; ++houseUps) {
        ASSERT_TRUE(testsupport::Tap(Find("Upgrade/btnHouseUp")));
        rt().RunFor(0.9); // the new house after 0.7 s
        EXPECT_NE(house->sprite, nullptr);
    }
    EXPECT_EQ(houseUps, 3);
    EXPECT_EQ(player.houseLvl, 4);
    EXPECT_EQ(Reports("game/player/uHouse"), 3u);
    EXPECT_EQ(Reports("game/player/uRole"), 5u);
    EXPECT_EQ(home->state, HomeState::NothingUpAble) << "level 60 allows eight draws, all taken";

    // The skin follows the house at the next refresh, not at once.
    EXPECT_EQ(home->skinIdx, 1);
    game::GameGlobal::Instance().EventManager().OnUserDataChange.Invoke();
    rt().RunFrames(5);
    EXPECT_EQ(home->skinIdx, 2);
    ASSERT_TRUE(home->CurrentBG);
    EXPECT_EQ(home->CurrentBG->gameObject()->name(), "HomeBG2(Clone)");
    EXPECT_EQ(home->gameObject()->GetChild(0), home->CurrentBG->gameObject()) << "drawn behind all";
}

TEST_F(HomeProgressTest, OfflineStepsStayLocal) {
    PlayerAt(2, 1, 1, 0);
    ShowHome();
    ASSERT_TRUE(testsupport::Tap(Find("Upgrade/btnRoleUp")));
    rt().RunFor(0.6);
    EXPECT_EQ(game::PlayerData::Instance().roleLvl, 2);
    EXPECT_EQ(Title(), "秀才");
    EXPECT_TRUE(Logged("SetState:NothingUpAble"));
}

TEST_F(HomeProgressTest, DecorationFollowsTheHouseAndComesBack) {
    auto decoration = [&]() -> std::string {
        auto* img = Find("House/HouseImg");
        for (int i = 0; i < img->childCount(); ++i) {
            auto* child = img->GetChild(i);
            if (!child->IsDestroyPending()) return child->name();
        }
        return "";
    };
    PlayerAt(1, 1, 1, 0);
    ShowHome();
    EXPECT_EQ(decoration(), "chicken(Clone)");
    EXPECT_EQ(home->desAnim->currentAnimation(), "idle");
    // Two refreshes while the fish loads make one fish.
    game::PlayerData::Instance().houseLvl = 2;
    home->RefreshAll();
    home->RefreshAll();
    rt().RunFrames(5);
    EXPECT_EQ(decoration(), "fish(Clone)");
    EXPECT_EQ(Find("House/HouseImg")->childCount(), 1);
    game::PlayerData::Instance().houseLvl = 3;
    home->RefreshAll();
    rt().RunFrames(5);
    EXPECT_EQ(decoration(), "");
    // A house back on level 1 (a reset record) gets its chicken again.
    game::PlayerData::Instance().houseLvl = 1;
    home->RefreshAll();
    rt().RunFrames(5);
    EXPECT_EQ(decoration(), "chicken(Clone)");
}

TEST_F(HomeProgressTest, RankTitleAndFigure) {
    PlayerAt(300, 13, 8, 26);
    ShowHome();
    EXPECT_EQ(Title(), "尚书");
    auto* bg = Find("Role/TitleBg")->transform();
    EXPECT_FLOAT_EQ(bg->sizeDelta.x, 32 * 2 + 70);
    ASSERT_TRUE(home->roleAnim);
    EXPECT_EQ(home->roleAnim->name(), "hero_13(Clone)");
    auto* skeleton = home->roleAnim->GetComponentInChildren<engine::SkeletonAnimation>();
    EXPECT_EQ(skeleton->currentAnimation(), "idle");
    // A rank without a name shows an empty title on a backing 70 wide; a rank without a figure
    // keeps the figure shown.
    game::PlayerData::Instance().roleLvl = 15;
    home->RefresRole();
    EXPECT_EQ(Title(), "");
    EXPECT_FLOAT_EQ(bg->sizeDelta.x, 70);
    EXPECT_TRUE(Logged("Error: Can't load the hero prefab, path=Assets/Res/UI/Home/Heroes/hero_15.prefab"));
    EXPECT_EQ(home->roleAnim->name(), "hero_13(Clone)");
}

} // namespace
