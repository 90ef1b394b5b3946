// A player's round from the home screen: start, the level played to its end, the level-complete
// screen, home again, and the rank raised there, with the server told of each step.

#include "tests/game/home/HomeScene.h"

#include "engine/ui/Text.h"
#include "game/data/net/HttpClient.h"
#include "game/data/player/InitMark.h"
#include "game/puzzle/AnswerTile.h"
#include "game/puzzle/FinishLayer.h"
#include "game/puzzle/InGame.h"
#include "game/puzzle/TileActor.h"
#include "game/puzzle/TileData.h"
#include "game/puzzle/TilesManager.h"
#include "tests/support/BoardDriver.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/LoopbackServer.h"

using namespace hometest;

namespace {

class HomePlayTest : public HomeScene {
protected:
    HomePlayTest() {
        testsupport::UseLoopbackServer(game::HttpClient::Instance(), server.port());
        game::InitMark::Instance().hasNetwork = true;
    }
    testsupport::FakeGameServer server;
};

TEST_F(HomePlayTest, StartLevelFinishHomeRankUp) {
    auto& player = game::PlayerData::Instance();
    ShowHome();
    EXPECT_EQ(home->state, game::HomeState::NothingUpAble) << "level 1 offers nothing yet";
    const int energy = player.energy;

    ASSERT_TRUE(testsupport::Tap(Find("btnStart")));
    rt().RunFor(2);
    auto* game = game::InGame::Instance();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->gameObject()->activeSelf());
    EXPECT_FALSE(home->gameObject()->activeSelf());
    EXPECT_EQ(player.energy, energy - 1);
    auto* board = game->gameObject()->GetComponentInChildren<game::TilesManager>();
    ASSERT_NE(board, nullptr);
    testsupport::PlayToTheEnd(board);
    rt().RunFor(3);
    EXPECT_EQ(player.level, 2);
    auto* finish = gameUI()->GetComponentInChildren<game::FinishLayer>();
    ASSERT_NE(finish, nullptr);

    ASSERT_TRUE(testsupport::Tap(finish->gameObject()->FindChild("btnHome")));
    rt().RunFor(1);
    EXPECT_TRUE(home->gameObject()->activeSelf());
    EXPECT_EQ(gameUI()->GetComponentInChildren<game::FinishLayer>(), nullptr);
    EXPECT_EQ(home->state, game::HomeState::RoleUpAble) << "level 2 allows the second rank";

    ASSERT_TRUE(testsupport::Tap(Find("Upgrade/btnRoleUp")));
    rt().RunFor(1);
    EXPECT_EQ(player.roleLvl, 2);
    EXPECT_EQ(Find("Role/TitleBg/Title")->GetComponent<engine::Text>()->text(), "秀才");
    EXPECT_FALSE(Shown("Upgrade/btnRoleUp"));
    EXPECT_TRUE(Shown("groupBtnLeft/btnRank"));
    rt().RunUntil([&] { return server.Received("game/player/uRole").size() == 1; }, 600);
    EXPECT_EQ(server.Received("game/player/uRole").size(), 1u);
}

} // namespace
