// Rank, house and the upgrade state under the figure: which button or hint is shown, one step per
// tap up to the cap of the player's level, each step reported to the server; the house with its
// decoration and the background skin it chooses.

#include "tests/game/home/HomeScene.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameGlobal.h"
#include "game/data/net/HttpClient.h"
#include "game/home/HomeBG.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/RuleHooks.h"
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
    // Level 8 allows rank 2 and house 2 in one row; the player has the draw of level 5 but neither.
    PlayerAt(8, 1, 1, 1);
    game::PlayerData::Instance().nextUpdateLvl = 8;
    ShowHome();
    EXPECT_EQ(home->state, HomeState::RoleUpAble);
    EXPECT_EQ(Under(), "role ");
    game::PlayerData::Instance().roleLvl = 2;
    home->UpdateBtnState();
    EXPECT_EQ(Under(), "house ");
    game::PlayerData::Instance().houseLvl = 2;
    home->UpdateBtnState();
    EXPECT_EQ(Under(), "tip ");
    EXPECT_EQ(Tip(), "还差 <size=60><color=#66cc66>2</color></size> 关可招纳门客");
    // Level 10 allows a second draw: the button, and the strip's empty slot while it stands.
    game::PlayerData::Instance().level = 10;
    strip->calls.clear();
    home->UpdateBtnState();
    EXPECT_EQ(Under(), "wife ");
    EXPECT_EQ(strip->calls, std::vector<std::string>{"SetLastOne(true)"});
    game::PlayerData::Instance().marryCnt = 2;
    strip->calls.clear();
    home->UpdateBtnState();
    EXPECT_EQ(Under(), "tip ");
    EXPECT_EQ(Tip(), "还差 <size=60><color=#66cc66>2</color></size> 关可升官");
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
    // The top level lowered by the server hides the hint; raised again, the hint comes back.
    auto* conf = game::ConfigMgr::Instance().GetOnlineConf();
    conf->topLvl = 15;
    home->RefreshAll();
    EXPECT_EQ(Under(), "");
    conf->topLvl = 7200;
    home->RefreshAll();
    EXPECT_EQ(Under(), "tip ");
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
    // The first row with something left decides: the steps alternate as the rows raise them.
    std::string steps;
    for (int taps = 0; taps < 20; ++taps) {
        const bool role = Shown("Upgrade/btnRoleUp"), house = Shown("Upgrade/btnHouseUp");
        if (!role && !house) break;
        EXPECT_NE(role, house) << "one button at a time";
        const int roleBefore = player.roleLvl, houseBefore = player.houseLvl;
        ASSERT_TRUE(testsupport::Tap(Find(role ? "Upgrade/btnRoleUp" : "Upgrade/btnHouseUp")));
        rt().RunFor(0.9); // the effect, the new title after 0.4 s or house after 0.7 s, the guard
        EXPECT_EQ(player.roleLvl, roleBefore + (role ? 1 : 0));
        EXPECT_EQ(player.houseLvl, houseBefore + (house ? 1 : 0));
        EXPECT_EQ(Title(), game::ConfigMgr::Instance().GetRoleNameByLvl(player.roleLvl));
        steps += role ? 'R' : 'H';
    }
    EXPECT_EQ(steps, "RHRRHRRH");
    EXPECT_EQ(player.roleLvl, 6);
    EXPECT_EQ(player.houseLvl, 4);
    EXPECT_TRUE(Shown("groupBtnLeft/btnRank")) << "the leaderboard from rank 2 on";
    EXPECT_EQ(Reports("game/player/uRole"), 5u);
    for (auto& r : server.Received("game/player/uRole"))
        EXPECT_EQ(r.Field("uid"), "777");

    // A tap at the cap changes nothing and reports nothing.
    rt().RunFor(2);
    auto tap = home->OnClickRoleUpBtn();
    ASSERT_TRUE(Finish(tap));
    EXPECT_EQ(player.roleLvl, 6);
    home->OnClickHouseUpBtn();
    EXPECT_EQ(player.houseLvl, 4);
    rt().RunFrames(2);
    EXPECT_EQ(home->gameObject()->FindChild("roleUpEffect(Clone)"), nullptr) << "no effect played";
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

TEST_F(HomeServerTest, GiftsQueuedSkipTheOtherAlertsAndEventsDoNotAskAgain) {
    int notices = 0, popups = 0;
    game::HomeModes::Instance().showNotifyPanel = [&]() -> engine::Task<bool> {
        ++notices;
        co_return false;
    };
    game::RuleHooks::Instance().showRewards.Substitute(
        [&](std::vector<game::ItemReceiveData> items, engine::Vector3) -> engine::Task<void> {
            popups += static_cast<int>(items.size());
            co_return;
        });
    server.SetGifts(nlohmann::ordered_json::array({{{"gtype", 1}, {"gid", -1}, {"count", 3}}}));
    PlayerAt(5, 2, 1, 1);
    game::PlayerData::Instance().hasGift = true;
    auto shown = game::Home::Show(false);
    ASSERT_TRUE(Finish(shown));
    home = game::Home::instance();
    EXPECT_TRUE(home->alertRunning()) << "the gift request is on its way";
    // A retainer joins meanwhile: the screen redraws and asks the server nothing more.
    game::GameGlobal::Instance().EventManager().OnUserDataChange.Invoke();
    rt().RunUntil([&] { return !home->alertRunning(); }, 3000);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(notices, 0) << "no notice board over the gift popups";
    EXPECT_EQ(server.Received("game/gift/take").size(), 1u);
    EXPECT_FALSE(game::PlayerData::Instance().hasGift);
    // The next show has no gift flagged: the notice board is tried.
    auto again = game::Home::Show(false);
    ASSERT_TRUE(Finish(again));
    rt().RunFrames(3);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(server.Received("game/gift/take").size(), 1u);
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
